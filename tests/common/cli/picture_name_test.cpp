// A picture output's name told with Qt Core alone, against what Qt Gui's writers answer.
#include "common/cli/picture_name.h"

#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QFileInfo>
#include <QImageWriter>

#include "common/images/picture_format.h"

namespace common {
namespace {

const char* shown(PictureName name) {
    switch (name) {
        case PictureName::Written:
            return "written";
        case PictureName::Plugin:
            return "plugin";
        case PictureName::Refused:
            break;
    }
    return "refused";
}

// What Qt Gui writes without a plugin is told Written, and nothing else is.
TEST(PictureName, WrittenIsWhatQtGuiWritesWithoutAPlugin) {
    int argc = 1;
    char name[] = "picture_name_test";
    char* argv[] = {name, nullptr};
    const QCoreApplication app(argc, argv);
    const QStringList paths = QCoreApplication::libraryPaths();
    QCoreApplication::setLibraryPaths({});
    const QList<QByteArray> built_in = QImageWriter::supportedImageFormats();
    QCoreApplication::setLibraryPaths(paths);
    for (const QByteArray& format : built_in) {
        SCOPED_TRACE(format.toStdString());
        EXPECT_EQ(shown(picture_name(QStringLiteral("out.") + QString::fromLatin1(format))),
                  std::string("written"));
    }
    // The names a usage check meets: each told Written only when Qt Gui writes it, Refused only
    // when no writer does, the plugins deciding the rest.
    const char* names[] = {"-",           "out.png",   "OUT.PNG", "out.bmp", "out.jpg",
                           "out.gif",     "out.qqq",   "out",     "png",     "./-",
                           "out.png.txt", "a.b/field", "out.ico"};
    for (const char* path : names) {
        SCOPED_TRACE(path);
        const QString name_of = QString::fromUtf8(path);
        const bool writable = can_write_picture(name_of);
        switch (picture_name(name_of)) {
            case PictureName::Written:
                EXPECT_TRUE(writable);
                EXPECT_TRUE(built_in.contains(picture_format(name_of)) ||
                            name_of == QLatin1String("-"));
                break;
            case PictureName::Refused:
                EXPECT_FALSE(writable);
                break;
            case PictureName::Plugin:
                EXPECT_FALSE(built_in.contains(QFileInfo(name_of).suffix().toLower().toLatin1()));
                break;
        }
    }
    EXPECT_EQ(shown(picture_name(QStringLiteral("out.qqq"))), std::string("refused"));
    EXPECT_EQ(shown(picture_name(QStringLiteral("out"))), std::string("refused"));
}

}  // namespace
}  // namespace common
