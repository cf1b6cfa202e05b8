// A file's text updated where it stands: written only when its bytes change, and never over what
// another program wrote into it since it was read.
#pragma once

#include <QByteArray>
#include <QString>
#include <QStringView>
#include <string_view>

namespace common {

// Saves `updated` as the new text of the file `target`, which held `old_bytes` when it was read:
// nothing is written when the bytes stay the same, and nothing when another program changed the
// file since, up to the moment the new text would take its place. Returns an empty text, or the
// message: "TARGET: error: the file changed while PROGRAM updated it; nothing was written, run the
// update again" for a file changed meanwhile, else save_message() naming `what`.
QString save_update(const QString& target, const QByteArray& old_bytes, std::string_view updated,
                    QStringView what);

}  // namespace common
