/*
 * Turns message and data text into bytes for the two standard streams and the outcome into an exit
 * code. Text for standard error has its control characters escaped first; text for standard output
 * goes out unescaped, since it is data.
 */
#include "common/cli/messages.h"

#include <cstdio>
#include <string_view>

#include "common/files/file_name.h"
#include "common/files/safe_save.h"

namespace common {

QString escaped_controls(QStringView text) {
    QString shown;
    shown.reserve(text.size());
    for (const QChar c : text) {
        const char16_t code = c.unicode();
        // Tab and line feed count as controls here too: a tab becomes "\x09", an escape character
        // "\x1b".
        if (code < 0x20 || (code >= 0x7F && code <= 0x9F)) {
            shown +=
                QStringLiteral("\\x%1").arg(static_cast<unsigned>(code), 2, 16, QLatin1Char('0'));
        } else {
            shown += c;
        }
    }
    return shown;
}

void print_message(const QString& text) {
    QString shown;
    shown.reserve(text.size());
    // The text is split before escaping because escaped_controls() would turn the line breaks
    // themselves into "\x0a".
    const QList<QStringView> lines = QStringView(text).split(u'\n');
    for (qsizetype i = 0; i < lines.size(); ++i) {
        if (i > 0) shown += u'\n';
        shown += escaped_controls(lines[i]);
    }
    const QByteArray bytes = path_bytes(shown) + '\n';
    std::fwrite(bytes.constData(), 1, static_cast<std::size_t>(bytes.size()), stderr);
    std::fflush(stderr);
}

QString write_standard_output(const QString& text) {
    const QByteArray bytes = path_bytes(text);
    // The view overload from the file layer does the writing; `bytes` has to outlive the call, as
    // the view only points into it.
    const FileSave written = common::write_standard_output(
        std::string_view(bytes.constData(), static_cast<std::size_t>(bytes.size())));
    if (written.ok()) return {};
    return save_message(written, QStringLiteral("-"), u"");
}

int report(const QString& message) {
    // An empty message means success, so nothing is printed, not even a line break.
    if (message.isEmpty()) return kExitDone;
    print_message(message);
    return kExitInputFault;
}

}  // namespace common
