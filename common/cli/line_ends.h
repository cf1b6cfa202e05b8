// The line ends of the text a command line writes with -o: CR LF, as both programs write their
// code and their table, or LF with --eol lf, for a project whose sources end their lines so.
#pragma once

#include <QString>
#include <string>
#include <string_view>

#include "common/cli/option_table.h"

namespace common {

// How the lines of a text output end.
enum class LineEnds { CrLf, Lf };

// The option's name, for the row of a program's option table: --eol STYLE.
inline constexpr char kLineEndsOption[] = "eol";

// The check of --eol: "--eol cr: the line ends are crlf or lf." for a value that names no line
// ends; nothing when it names some or was not given.
ModeCheck line_ends_check();

// The line ends that --eol asks for; CR LF when it was not given.
LineEnds line_ends_of(const OptionsRead& options);

// `text`, whose lines end in CR LF, with its lines ended in `ends`: each CR LF an LF for Lf,
// every other byte kept.
std::string in_line_ends(std::string_view text, LineEnds ends);

}  // namespace common
