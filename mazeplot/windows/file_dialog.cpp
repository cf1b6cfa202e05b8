#include "file_dialog.h"

#include <QFileDialog>
#include <QFileInfo>

#include "common/widgets/end_signals.h"
#include "level_format.h"
#include "level_map.h"

namespace mazeplot {

QString show_file_dialog(QWidget* parent, FileDialogMode mode, const QString& suggested) {
    // Nobody answers a dialog while the program ends on a signal.
    if (common::ending_by_signal()) {
        return {};
    }
    const bool save = mode == FileDialogMode::Save;
    QFileDialog dialog(
        parent, save ? QStringLiteral("Save the level code") : QStringLiteral("Open level code"));
    // Qt's own dialog: the same on every desktop, and driven by keys alike everywhere.
    dialog.setOption(QFileDialog::DontUseNativeDialog);
    const QString level_code = QStringLiteral("Level code (*.%1 *.asm)").arg(kLevelFileSuffix);
    if (save) {
        dialog.setNameFilter(level_code);
    } else {
        // Tiled maps open as level files too; a new map comes from the command line.
        QStringList maps;
        for (std::string_view suffix : kMapSuffixes) {
            maps << QStringLiteral("*.") +
                        QString::fromLatin1(suffix.data(), static_cast<qsizetype>(suffix.size()));
        }
        dialog.setNameFilters({level_code, QStringLiteral("Tiled maps (%1)").arg(maps.join(' '))});
    }
    dialog.setAcceptMode(save ? QFileDialog::AcceptSave : QFileDialog::AcceptOpen);
    dialog.setFileMode(save ? QFileDialog::AnyFile : QFileDialog::ExistingFile);
    if (save) {
        dialog.setDefaultSuffix(kLevelFileSuffix);
    }
    const QFileInfo start(suggested);
    if (start.isDir()) {
        dialog.setDirectory(start.absoluteFilePath());
    } else {
        dialog.setDirectory(start.absolutePath());
        dialog.selectFile(start.fileName());
    }
    if (dialog.exec() != QDialog::Accepted || dialog.selectedFiles().isEmpty()) {
        return {};
    }
    return dialog.selectedFiles().constFirst();
}

}  // namespace mazeplot
