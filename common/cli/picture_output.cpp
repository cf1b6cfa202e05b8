/*
 * Words the refusal of a picture name, quoting the path as given.
 */
#include "common/cli/picture_output.h"

namespace common {

QString unknown_picture_kind(const QString& path) {
    return QStringLiteral("Cannot write a picture of the kind \"%1\" names; name a .png file.")
        .arg(path);
}

}  // namespace common
