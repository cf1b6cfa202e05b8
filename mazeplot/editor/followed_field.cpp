/*
 * Copies the current level's cells and mirrors each announced write into the copy until the first
 * signal that the current level or the set of levels changed; nothing turns the following on
 * again.
 */
#include "followed_field.h"

#include "editor_document.h"

namespace mazeplot {

// cells_only() leaves the listener behind, so writes to the copy are announced to nobody.
FollowedField::FollowedField(EditorDocument& document) : grid_(document.grid().cells_only()) {
    connect(&document, &EditorDocument::cellChanged, this, [this](int index, Kind, Kind after) {
        if (following_) {
            grid_.place_kind(index, after);
        }
    });
    connect(&document, &EditorDocument::levelsReplaced, this, &FollowedField::stop_following);
    connect(&document, &EditorDocument::currentLevelChanged, this, &FollowedField::stop_following);
    connect(&document, &EditorDocument::levelAdded, this, &FollowedField::stop_following);
    connect(&document, &EditorDocument::levelRemoved, this, &FollowedField::stop_following);
    connect(&document, &EditorDocument::levelMoved, this, &FollowedField::stop_following);
}

}  // namespace mazeplot
