// The state folder as the base-directory rules choose it.
#include "common/files/state_folder.h"

#include <gtest/gtest.h>

#include <QtGlobal>

namespace common {
namespace {

TEST(StateFolder, FollowsStateHomeOnlyWhenItIsAbsolute) {
    struct Case {
        const char* state_home;
        const char* home;
        const char* folder;
    };
    const Case cases[] = {
        {"/var/state", "/home/me", "/var/state/mazeplot"},
        {"/var/state/", "/home/me", "/var/state/mazeplot"},
        // Unset or empty: the folder under the home.
        {"", "/home/me", "/home/me/.local/state/mazeplot"},
        // A relative XDG_STATE_HOME is no place at all, never one under the working folder.
        {"state", "/home/me", "/home/me/.local/state/mazeplot"},
        {"./state", "/home/me", "/home/me/.local/state/mazeplot"},
        // An unset HOME comes as the root: one slash, as a message shows the path.
        {"", "/", "/.local/state/mazeplot"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.state_home) + " | " + c.home);
        EXPECT_EQ(state_folder_for(QString::fromUtf8(c.state_home), QString::fromUtf8(c.home),
                                   QStringLiteral("mazeplot")),
                  QString::fromUtf8(c.folder));
    }
}

TEST(StateFolder, TheUsersComesFromTheEnvironment) {
    const bool was_set = qEnvironmentVariableIsSet("XDG_STATE_HOME");
    const QByteArray saved = qgetenv("XDG_STATE_HOME");
    qputenv("XDG_STATE_HOME", "/srv/someone/state");
    EXPECT_EQ(user_state_folder(QStringLiteral("pixdeck")),
              QStringLiteral("/srv/someone/state/pixdeck"));
    qunsetenv("XDG_STATE_HOME");
    EXPECT_TRUE(user_state_folder(QStringLiteral("pixdeck")).endsWith("/.local/state/pixdeck"));
    if (was_set) {
        qputenv("XDG_STATE_HOME", saved);
    }
}

}  // namespace
}  // namespace common
