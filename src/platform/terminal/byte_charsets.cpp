// The single-byte sets' upper halves as Unicode, and naming a set by its locale.
#include "platform/terminal/byte_charsets.hpp"

#include <langinfo.h>

#include <cctype>
#include <cstdlib>
#include <cstring>
#include <string>

#include "platform/code_page.hpp"

namespace tukej::platform {
namespace {

// Bytes 0x80 to 0xFF; their C1 controls and unused bytes as U+FFFD.
// clang-format off
constexpr char32_t iso8859_2[128] = {
    U'\uFFFD', U'\uFFFD', U'\uFFFD', U'\uFFFD', U'\uFFFD', U'\uFFFD', U'\uFFFD', U'\uFFFD',
    U'\uFFFD', U'\uFFFD', U'\uFFFD', U'\uFFFD', U'\uFFFD', U'\uFFFD', U'\uFFFD', U'\uFFFD',
    U'\uFFFD', U'\uFFFD', U'\uFFFD', U'\uFFFD', U'\uFFFD', U'\uFFFD', U'\uFFFD', U'\uFFFD',
    U'\uFFFD', U'\uFFFD', U'\uFFFD', U'\uFFFD', U'\uFFFD', U'\uFFFD', U'\uFFFD', U'\uFFFD',
    U'\u00A0', U'\u0104', U'\u02D8', U'\u0141', U'\u00A4', U'\u013D', U'\u015A', U'\u00A7',
    U'\u00A8', U'\u0160', U'\u015E', U'\u0164', U'\u0179', U'\u00AD', U'\u017D', U'\u017B',
    U'\u00B0', U'\u0105', U'\u02DB', U'\u0142', U'\u00B4', U'\u013E', U'\u015B', U'\u02C7',
    U'\u00B8', U'\u0161', U'\u015F', U'\u0165', U'\u017A', U'\u02DD', U'\u017E', U'\u017C',
    U'\u0154', U'\u00C1', U'\u00C2', U'\u0102', U'\u00C4', U'\u0139', U'\u0106', U'\u00C7',
    U'\u010C', U'\u00C9', U'\u0118', U'\u00CB', U'\u011A', U'\u00CD', U'\u00CE', U'\u010E',
    U'\u0110', U'\u0143', U'\u0147', U'\u00D3', U'\u00D4', U'\u0150', U'\u00D6', U'\u00D7',
    U'\u0158', U'\u016E', U'\u00DA', U'\u0170', U'\u00DC', U'\u00DD', U'\u0162', U'\u00DF',
    U'\u0155', U'\u00E1', U'\u00E2', U'\u0103', U'\u00E4', U'\u013A', U'\u0107', U'\u00E7',
    U'\u010D', U'\u00E9', U'\u0119', U'\u00EB', U'\u011B', U'\u00ED', U'\u00EE', U'\u010F',
    U'\u0111', U'\u0144', U'\u0148', U'\u00F3', U'\u00F4', U'\u0151', U'\u00F6', U'\u00F7',
    U'\u0159', U'\u016F', U'\u00FA', U'\u0171', U'\u00FC', U'\u00FD', U'\u0163', U'\u02D9',
};
// Entry i stands for byte 0x80 + i, so order and count matter: a dropped entry would shift all
// later ones and leave a zero at the end, which still compiles. The two tables agree from 0xC0 up
// and differ below it: U+0160 is byte 0x8A here but 0xA9 in ISO 8859-2.
constexpr char32_t windows1250[128] = {
    U'\u20AC', U'\uFFFD', U'\u201A', U'\uFFFD', U'\u201E', U'\u2026', U'\u2020', U'\u2021',
    U'\uFFFD', U'\u2030', U'\u0160', U'\u2039', U'\u015A', U'\u0164', U'\u017D', U'\u0179',
    U'\uFFFD', U'\u2018', U'\u2019', U'\u201C', U'\u201D', U'\u2022', U'\u2013', U'\u2014',
    U'\uFFFD', U'\u2122', U'\u0161', U'\u203A', U'\u015B', U'\u0165', U'\u017E', U'\u017A',
    U'\u00A0', U'\u02C7', U'\u02D8', U'\u0141', U'\u00A4', U'\u0104', U'\u00A6', U'\u00A7',
    U'\u00A8', U'\u00A9', U'\u015E', U'\u00AB', U'\u00AC', U'\u00AD', U'\u00AE', U'\u017B',
    U'\u00B0', U'\u00B1', U'\u02DB', U'\u0142', U'\u00B4', U'\u00B5', U'\u00B6', U'\u00B7',
    U'\u00B8', U'\u0105', U'\u015F', U'\u00BB', U'\u013D', U'\u02DD', U'\u013E', U'\u017C',
    U'\u0154', U'\u00C1', U'\u00C2', U'\u0102', U'\u00C4', U'\u0139', U'\u0106', U'\u00C7',
    U'\u010C', U'\u00C9', U'\u0118', U'\u00CB', U'\u011A', U'\u00CD', U'\u00CE', U'\u010E',
    U'\u0110', U'\u0143', U'\u0147', U'\u00D3', U'\u00D4', U'\u0150', U'\u00D6', U'\u00D7',
    U'\u0158', U'\u016E', U'\u00DA', U'\u0170', U'\u00DC', U'\u00DD', U'\u0162', U'\u00DF',
    U'\u0155', U'\u00E1', U'\u00E2', U'\u0103', U'\u00E4', U'\u013A', U'\u0107', U'\u00E7',
    U'\u010D', U'\u00E9', U'\u0119', U'\u00EB', U'\u011B', U'\u00ED', U'\u00EE', U'\u010F',
    U'\u0111', U'\u0144', U'\u0148', U'\u00F3', U'\u00F4', U'\u0151', U'\u00F6', U'\u00F7',
    U'\u0159', U'\u016F', U'\u00FA', U'\u0171', U'\u00FC', U'\u00FD', U'\u0163', U'\u02D9',
};
// clang-format on

// A set's name in lower case without its separators: "ISO-8859-2" and "iso88592" alike.
std::string folded(const char* name) {
  std::string result;
  // Stopping at '@' drops a locale modifier, since localeByteCharset passes on all that follows
  // the dot. The name must not be null; an empty one folds to an empty string, which matches no
  // set.
  for (const char* p = name; *p != '\0' && *p != '@'; ++p) {
    // The casts matter where char is signed: a byte from 0x80 up would otherwise reach isalnum as
    // a negative value, which is undefined.
    if (std::isalnum(static_cast<unsigned char>(*p)))
      result.push_back(static_cast<char>(std::tolower(static_cast<unsigned char>(*p))));
  }
  return result;
}

// The C locale's codeset in glibc, "ANSI_X3.4-1968", folds to the first of these spellings.
bool isAscii(const char* codeset) {
  const std::string name = folded(codeset);
  return name == "ansix341968" || name == "ascii" || name == "usascii";
}

}  // namespace

// Folded names are compared whole, not by prefix: "ISO-8859-2" becomes "iso88592" and matches,
// while "ISO-8859-1" and "UTF-8" fall through to none.
ByteCharset byteCharsetNamed(const char* codeset) {
  const std::string name = folded(codeset);
  if (name == "iso88592" || name == "latin2" || name == "l2") return ByteCharset::iso8859_2;
  if (name == "cp1250" || name == "windows1250") return ByteCharset::windows1250;
  if (name == "cp852" || name == "ibm852" || name == "852") return ByteCharset::cp852;
  return ByteCharset::none;
}

// nl_langinfo describes the locale the process has set, so setlocale has to run first; until then
// the C locale is in force and the variables decide.
ByteCharset localeByteCharset() {
  const char* codeset = nl_langinfo(CODESET);
  // A codeset other than ASCII settles the matter even when it yields none, so a UTF-8 locale
  // never reaches the variables.
  if (!isAscii(codeset)) return byteCharsetNamed(codeset);
  for (const char* variable : {"LC_ALL", "LC_CTYPE", "LANG"}) {
    const char* value = std::getenv(variable);
    // An empty variable counts as unset and passes the choice to the next one.
    if (value == nullptr || *value == '\0') continue;
    const char* dot = std::strchr(value, '.');
    // The first variable with a value decides, even without a codeset: LC_ALL=C gives none
    // although LANG may be cs_CZ.ISO-8859-2.
    return dot != nullptr ? byteCharsetNamed(dot + 1) : ByteCharset::none;
  }
  return ByteCharset::none;
}

char32_t fromByteCharset(ByteCharset charset, std::uint8_t byte) {
  // ASCII is the same in each set, so it passes through even for none; this also keeps the table
  // indexes below from going negative.
  if (byte < 0x80) return byte;
  switch (charset) {
    // Byte 0xB9 reads entry 57: U+0161 here, but U+0105 in the Windows table.
    case ByteCharset::iso8859_2: return iso8859_2[byte - 0x80];
    case ByteCharset::windows1250: return windows1250[byte - 0x80];
    case ByteCharset::cp852: return toUnicode(byte);
    case ByteCharset::none: break;
  }
  return U'\uFFFD';
}

}  // namespace tukej::platform
