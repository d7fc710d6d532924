// The single-byte character sets a Czech terminal may send in place of UTF-8: ISO 8859-2,
// Windows-1250 and code page 852, and which of them a locale names.
#pragma once

#include <cstdint>

namespace tukej::platform {

enum class ByteCharset : std::uint8_t { none, iso8859_2, windows1250, cp852 };

// The set a locale's character set names ("ISO-8859-2", "CP1250", "IBM852" and their spellings);
// none for UTF-8, ASCII and any other.
ByteCharset byteCharsetNamed(const char* codeset);

// The set of the locale in force: its character set, or where that is plain ASCII (the C locale,
// or a locale asked for but not installed) the set the locale variables' names ask for
// (LC_ALL, else LC_CTYPE, else LANG: "cs_CZ.ISO-8859-2").
ByteCharset localeByteCharset();

// The character a byte from 0x80 up stands for in the set; U+FFFD where it holds none (and for
// every byte without a set).
char32_t fromByteCharset(ByteCharset charset, std::uint8_t byte);

}  // namespace tukej::platform
