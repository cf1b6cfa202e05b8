/*
 * Chooses between the two bases on plain strings in state_folder_for, which user_state_folder
 * feeds from the environment; neither creates the folder.
 */
#include "state_folder.h"

#include <QDir>
#include <QStandardPaths>
#include <QtGlobal>

namespace common {

QString state_folder_for(const QString& state_home, const QString& home, const QString& program) {
    if (!state_home.isEmpty() && QDir::isAbsolutePath(state_home)) {
        // cleanPath folds a doubled slash: "/data/" and "prog" give "/data/prog", not
        // "/data//prog".
        return QDir::cleanPath(state_home + QLatin1Char('/') + program);
    }
    return QDir::cleanPath(home + QStringLiteral("/.local/state/") + program);
}

QString user_state_folder(const QString& program) {
    if (QStandardPaths::isTestModeEnabled()) {
        return QDir::cleanPath(QDir::homePath() + QStringLiteral("/.qttest/state/") + program);
    }
    return state_folder_for(qEnvironmentVariable("XDG_STATE_HOME"), QDir::homePath(), program);
}

}  // namespace common
