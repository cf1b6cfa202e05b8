// Level blocks in an assembler source, a game's own source or a file of several levels: read as
// the assembler reads them and written back block by block, every other byte as it stands.
#pragma once

#include <QString>
#include <vector>

#include "level_format.h"

namespace mazeplot {

// Claims a file that holds at least one level block. Each block is a level with its label, its
// cells and its line range; a block with errors holds what Load reads of it. Writing puts each
// changed level (and each level read from a block with errors) in place of the block its line
// range names, in the file's own line ends; a level without a line range goes after the block
// of the level before it, one empty line between; an unchanged level leaves its block's bytes
// as they are.
class SourceFormat : public LevelFormat {
  public:
    bool claims(const QString& path, const QByteArray& bytes) const override;
    LevelsRead read(const QString& path, const QByteArray& bytes,
                    Warnings warnings = Warnings::Found) const override;
    LevelsWritten write(const QString& path, const QByteArray& bytes,
                        const std::vector<Level>& levels) const override;
};

// The one source format, for a new file of several levels.
const LevelFormat& source_format();

// The label that follows `label` in the same pattern: its last run of digits counted up by one
// ("LEVEL_9" after "LEVEL_8", "L09" after "L08"), or "2" appended when it holds no digit
// ("LEVEL_2" after "LEVEL_"); a label `taken` holds is passed over.
QString next_free_label(const QString& label, const std::vector<QString>& taken);

}  // namespace mazeplot
