// The converter's window, opened from its module when the program is started without options.
#include <QApplication>

#include "common/launch/windows_module.h"
#include "form1.h"

QUILL_WINDOWS_MAIN(int argc, char* argv[]) {
    QApplication app(argc, argv);
    QApplication::setApplicationName(QStringLiteral("pixdeck"));
    pixdeck::Form1 window(QCoreApplication::applicationDirPath());
    // The table file is there but unreadable: end now, so closing cannot overwrite it.
    if (window.start_failed()) return 1;
    window.show();
    return app.exec();
}
