// How the bytes of a table text are shown to the user and how a typed text becomes bytes.
#pragma once

#include <cstddef>
#include <string>
#include <string_view>

namespace pixdeck {

// Whether bytes are well-formed UTF-8: no stray continuation byte, no overlong form, no
// surrogate and nothing above U+10FFFF.
bool is_utf8(std::string_view bytes);

// The text as shown, in UTF-8. A text that is valid UTF-8 is shown as it is; any other text is
// read whole as Windows-1252, the code page such tables come from. The five bytes that code
// page leaves undefined (0x81, 0x8D, 0x8F, 0x90, 0x9D) show as the control characters of the
// same number, as Windows itself reads them, so that no byte is lost from the text shown.
std::string shown_text(std::string_view bytes);

// The size in bytes of shown_text(bytes), without building it.
std::size_t shown_size(std::string_view bytes);

// The number of characters (code points) shown_text(bytes) shows.
std::size_t shown_length(std::string_view bytes);

// The bytes without the UTF-8 byte order mark that an editor may put at the start of a file.
std::string_view without_byte_order_mark(std::string_view bytes);

// The bytes stored for a text the user typed, given in UTF-8: its UTF-8 bytes, which
// shown_text shows unchanged. A malformed sequence, which no text box gives, becomes U+FFFD.
std::string stored_text(std::string_view typed);

}  // namespace pixdeck
