/*
 * Checks the value given for the line end option and rewrites finished text to match it. A fault
 * is expected to be caught by the check first, since line_ends_of() takes every value but "lf" as
 * CR LF.
 */
#include "common/cli/line_ends.h"

namespace common {

namespace {

const QString kOption = QString::fromLatin1(kLineEndsOption);

}  // namespace

ModeCheck line_ends_check() {
    return ModeCheck::custom([](const OptionsRead& options) {
        const QString value = options.value(kOption);
        // Without the option the value is empty, so is_set() keeps the default from being refused;
        // an empty value given outright is still a fault.
        if (!options.is_set(kOption) || value == QLatin1String("crlf") ||
            value == QLatin1String("lf")) {
            return QString();
        }
        return QStringLiteral("--eol %1: the line ends are crlf or lf.").arg(value);
    });
}

LineEnds line_ends_of(const OptionsRead& options) {
    return options.value(kOption) == QLatin1String("lf") ? LineEnds::Lf : LineEnds::CrLf;
}

std::string in_line_ends(std::string_view text, LineEnds ends) {
    if (ends == LineEnds::CrLf) return std::string(text);
    std::string result;
    result.reserve(text.size());
    for (std::size_t pos = 0; pos < text.size(); ++pos) {
        // Only a CR right before an LF is dropped: "a\r\nb" gives "a\nb", while a lone CR, even as
        // the last byte, stays.
        if (text[pos] == '\r' && pos + 1 < text.size() && text[pos + 1] == '\n') continue;
        result += text[pos];
    }
    return result;
}

}  // namespace common
