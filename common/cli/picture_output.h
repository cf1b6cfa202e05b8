// What both command lines say of a picture output they cannot write.
#pragma once

#include <QString>

namespace common {

// The usage fault for a picture output `path` whose name names no kind of picture we write.
QString unknown_picture_kind(const QString& path);

}  // namespace common
