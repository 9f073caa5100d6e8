#pragma once
#include <string>
#include <string_view>

// Windows-1252, the 8-bit code page of the text files. Characters outside it become '?'.
std::string Utf8ToCp1252(std::string_view utf8);
std::string Cp1252ToUtf8(std::string_view bytes);

// UTF-16LE code units, zero-terminated within `units` code units (the fixed name fields).
std::string Utf16LeToUtf8(const unsigned char* data, size_t units);
// Encodes into exactly `units` code units, zero-filled, always leaving room for the terminator.
std::string Utf8ToUtf16LeFixed(std::string_view utf8, size_t units);

// Number of Unicode code points in a UTF-8 text.
size_t Utf8Length(std::string_view utf8);
// The text cut to at most `max_chars` code points, never inside a character.
std::string Utf8Truncate(std::string_view utf8, size_t max_chars);

// Bytes of the well-formed UTF-8 sequence starting at `at` (1 to 4), or 0 when the bytes there
// are not one (a stray continuation byte, an overlong form, a surrogate, beyond U+10FFFF, cut).
size_t Utf8SequenceLength(std::string_view text, size_t at);
bool IsValidUtf8(std::string_view text);
