// The save and open dialogs of level files.
#pragma once

#include <QString>
#include <functional>

class QWidget;

namespace mazeplot {

// Both show the filter "Level code (*.inc *.asm)".

enum class FileDialogMode { Save, Open };

// Asks for a level file's path, starting at `suggested` (a folder or a file name); returns the
// path chosen, or an empty text when the user cancels.
using FileDialogFunction = std::function<QString(FileDialogMode mode, const QString& suggested)>;

// The real dialog, modal over `parent`; the save dialog asks before it replaces a file and
// adds ".inc" to a name without a suffix.
QString show_file_dialog(QWidget* parent, FileDialogMode mode, const QString& suggested);

}  // namespace mazeplot
