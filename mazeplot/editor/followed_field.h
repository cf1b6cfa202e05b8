// A copy of the field being edited for long work that reads it across yields.
#pragma once

#include <QObject>

#include "level_grid.h"

namespace mazeplot {

class EditorDocument;

// The current level's field, copied when it is made, taking every later write to that level's
// cells until another level becomes current or the set of levels changes; from then on it keeps
// the level as it was. Work that reads it across yields (the generator) sees a cell painted
// meanwhile, and no level added, opened or dropped meanwhile can move or free what it reads.
class FollowedField : public QObject {
  public:
    explicit FollowedField(EditorDocument& document);

    const LevelGrid& grid() const { return grid_; }
    // Whether the copy still follows the level it was made of.
    bool following() const { return following_; }

  private:
    void stop_following() { following_ = false; }

    LevelGrid grid_;
    bool following_ = true;
};

}  // namespace mazeplot
