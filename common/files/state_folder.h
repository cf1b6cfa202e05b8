// Where a program keeps its state: what outlives a run but is no document of the user's.
#pragma once

#include <QString>

namespace common {

// The state folder of `program` under the base-directory rules: `state_home`/`program` when
// `state_home` is an absolute path, else `home`/.local/state/`program` (an empty or relative
// XDG_STATE_HOME is ignored, as the rules ask).
QString state_folder_for(const QString& state_home, const QString& home, const QString& program);

// The user's state folder of `program`, from XDG_STATE_HOME and HOME; under the toolkit's test
// mode for the user's folders, ~/.qttest/state/`program`, as its other folders move there.
QString user_state_folder(const QString& program);

}  // namespace common
