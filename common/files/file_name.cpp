#include "common/files/file_name.h"

#include <unistd.h>

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <cerrno>
#include <string>

#include "common/text/utf8.h"

namespace common {

namespace {

// A byte that is no part of valid UTF-8 becomes one of the 128 low surrogates U+DC80..U+DCFF,
// which valid UTF-8 can never give, so that the way back is unambiguous.
constexpr char16_t kKeptByteBase = 0xDC00;

bool is_continuation(unsigned char byte) { return (byte & 0xC0) == 0x80; }

// The length of the valid UTF-8 sequence at the start of `rest`, 0 when there is none, and its
// code point in `code`: no overlong form, no surrogate, nothing above U+10FFFF.
std::size_t utf8_sequence(std::string_view rest, char32_t& code) {
    const auto lead = static_cast<unsigned char>(rest[0]);
    std::size_t length = 0;
    char32_t least = 0;
    if (lead < 0x80) {
        code = lead;
        return 1;
    }
    if ((lead & 0xE0) == 0xC0) {
        length = 2;
        least = 0x80;
        code = lead & 0x1F;
    } else if ((lead & 0xF0) == 0xE0) {
        length = 3;
        least = 0x800;
        code = lead & 0x0F;
    } else if ((lead & 0xF8) == 0xF0) {
        length = 4;
        least = 0x10000;
        code = lead & 0x07;
    } else {
        return 0;
    }
    if (rest.size() < length) return 0;
    for (std::size_t i = 1; i < length; ++i) {
        const auto byte = static_cast<unsigned char>(rest[i]);
        if (!is_continuation(byte)) return 0;
        code = (code << 6) | (byte & 0x3F);
    }
    if (code < least || code > 0x10FFFF || (code >= 0xD800 && code <= 0xDFFF)) return 0;
    return length;
}

// The working folder as a file name, whatever bytes it holds.
QString working_folder() {
    std::string folder(256, '\0');
    while (::getcwd(folder.data(), folder.size()) == nullptr) {
        if (errno != ERANGE) return QDir::currentPath();
        folder.resize(folder.size() * 2);
    }
    folder.resize(folder.find('\0'));
    return path_from_bytes(folder);
}

}  // namespace

QString path_from_bytes(std::string_view raw) {
    QString path;
    path.reserve(static_cast<qsizetype>(raw.size()));
    while (!raw.empty()) {
        char32_t code = 0;
        const std::size_t length = utf8_sequence(raw, code);
        if (length == 0) {
            path +=
                QChar(static_cast<char16_t>(kKeptByteBase + static_cast<unsigned char>(raw[0])));
            raw.remove_prefix(1);
            continue;
        }
        if (code < 0x10000) {
            path += QChar(static_cast<char16_t>(code));
        } else {
            path += QChar(QChar::highSurrogate(code));
            path += QChar(QChar::lowSurrogate(code));
        }
        raw.remove_prefix(length);
    }
    return path;
}

QStringList arguments_from_bytes(int argc, char* argv[]) {
    QStringList arguments;
    arguments.reserve(argc);
    for (int i = 0; i < argc; ++i) arguments += path_from_bytes(argv[i]);
    return arguments;
}

QByteArray path_bytes(const QString& path) {
    QByteArray bytes;
    bytes.reserve(path.size());
    for (qsizetype i = 0; i < path.size(); ++i) {
        const char16_t unit = path[i].unicode();
        if (unit >= kKeptByteBase + 0x80 && unit <= kKeptByteBase + 0xFF) {
            bytes += static_cast<char>(unit - kKeptByteBase);
        } else if (QChar::isHighSurrogate(unit) && i + 1 < path.size() &&
                   QChar::isLowSurrogate(path[i + 1].unicode())) {
            append_utf8(bytes, QChar::surrogateToUcs4(unit, path[i + 1].unicode()));
            ++i;
        } else if (QChar::isSurrogate(unit)) {
            append_utf8(bytes, QChar::ReplacementCharacter);
        } else {
            append_utf8(bytes, unit);
        }
    }
    return bytes;
}

QString shown_path(const QString& path) {
    const QString whole =
        QDir::isAbsolutePath(path) ? path : working_folder() + QLatin1Char('/') + path;
    // ".." stays as it was typed: past a link it leads elsewhere than the text before it says.
    QStringList steps = whole.split(QLatin1Char('/'), Qt::SkipEmptyParts);
    steps.removeAll(QStringLiteral("."));
    return QDir::toNativeSeparators(QLatin1Char('/') + steps.join(QLatin1Char('/')));
}

QString file_message(QStringView doing, const QString& path, const QString& cause) {
    if (path == QStringLiteral("-")) {
        return QStringLiteral("Cannot %1 from standard input: %2.").arg(doing, cause);
    }
    return QStringLiteral("Cannot %1 \"%2\": %3.").arg(doing, shown_path(path), cause);
}

QString reserve_new_file(const QString& folder, const QString& stem, const QString& suffix) {
    const QDir dir(folder);
    for (int n = 1; n < 1000; ++n) {
        QFile file(
            dir.filePath(stem + (n == 1 ? QString() : QStringLiteral("-%1").arg(n)) + suffix));
        // O_EXCL: a name that is there, a dangling link included, is never taken.
        if (file.open(QIODevice::WriteOnly | QIODevice::NewOnly)) {
            return file.fileName();
        }
        if (!file.exists() && !QFileInfo(file.fileName()).isSymLink()) {
            return file.fileName();
        }
    }
    return {};
}

}  // namespace common
