/*
 * Sorts a picture output's name into written, perhaps written by a plugin, or refused, going by
 * its suffix alone and never opening the picture. The cheap tests run first, and the plugin
 * folders are read only for a suffix the fixed list lacks.
 */
#include "common/cli/picture_name.h"

#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>
#include <QJsonArray>
#include <QJsonObject>
#include <QPluginLoader>

#include "common/files/safe_save.h"

namespace common {

namespace {

// Whether an image format plugin installed for the application names `suffix` among its keys.
bool plugin_names(const QString& suffix) {
    for (const QString& folder : QCoreApplication::libraryPaths()) {
        const QDir plugins(folder + QStringLiteral("/imageformats"));
        for (const QString& file : plugins.entryList(QDir::Files)) {
            // Reading a plugin's metadata leaves the plugin and Qt Gui unloaded.
            const QPluginLoader plugin(plugins.filePath(file));
            // A file that is no plugin, or one without these entries, gives empty JSON values all
            // the way down, hence no keys and no match.
            const QJsonArray keys = plugin.metaData()
                                        .value(QStringLiteral("MetaData"))
                                        .toObject()
                                        .value(QStringLiteral("Keys"))
                                        .toArray();
            for (const auto& key : keys) {
                if (key.toString().compare(suffix, Qt::CaseInsensitive) == 0) return true;
            }
        }
    }
    return false;
}

}  // namespace

PictureName picture_name(const QString& path) {
    // Standard output has no suffix to judge, so it must be settled before the suffix is taken.
    if (is_standard_output(path)) return PictureName::Written;
    // Only the part after the last dot counts: "maze.v2.PNG" gives "png".
    const QString suffix = QFileInfo(path).suffix().toLower();
    static const QStringList written{
        QStringLiteral("bmp"), QStringLiteral("pbm"), QStringLiteral("pgm"), QStringLiteral("png"),
        QStringLiteral("ppm"), QStringLiteral("xbm"), QStringLiteral("xpm")};
    if (written.contains(suffix)) return PictureName::Written;
    // A name without a suffix is refused without searching the plugin folders.
    if (!suffix.isEmpty() && plugin_names(suffix)) return PictureName::Plugin;
    return PictureName::Refused;
}

}  // namespace common
