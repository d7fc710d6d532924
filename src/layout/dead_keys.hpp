// The dead keys of the Czech layout: the accent each puts on the key pressed after it, how the
// map shows it, its Czech name and what it composes, as the Czech locale composes it (only what
// code page 852 holds).
#pragma once

#include <cstddef>
#include <cstdint>
#include <iterator>

#include "platform/code_page.hpp"

namespace tukej {

enum class DeadAccent : std::uint8_t {
  none,
  ring,  // before the caron, which composes Ů as well: Ů comes with its ring
  acute,
  caron,
  diaeresis,
  circumflex,
  breve,
  aboveDot,
  doubleAcute,
  cedilla,
  ogonek,
  tilde,
  grave,
  macron,
};

struct DeadKey {
  DeadAccent accent;
  std::uint8_t shown;  // the accent's own code page 852 byte, 0 where the code page has none
  const char* name;    // code page 852
  std::uint8_t twice;  // what the dead key pressed twice gives, 0 for nothing
  // What the dead key followed by a character gives: after bases[i], results[i] (code page 852).
  const char* bases;
  const char* results;
};

namespace detail {

using platform::operator""_cp;

// clang-format off
inline constexpr DeadKey deadKeys[] = {
    {DeadAccent::none,        0,    "",                 0,    "",           ""},
    {DeadAccent::ring,        0xF8, "kroužek"_cp,       0xF8, " Uu"_cp,                       "°Ůů"_cp},
    {DeadAccent::acute,       0xEF, "čárka"_cp,         0xEF, " AEIOUYaeiouyCcLlNnRrSsZz"_cp, "'ÁÉÍÓÚÝáéíóúýĆćĹĺŃńŔŕŚśŹź"_cp},
    {DeadAccent::caron,       0xF3, "háček"_cp,         0xF3, " CcDdEeLlNnRrSsTtZzUu"_cp,     "ˇČčĎďĚěĽľŇňŘřŠšŤťŽžŮů"_cp},
    {DeadAccent::diaeresis,   0xF9, "přehláska"_cp,     0xF9, " AEOUaeou"_cp,                 "\"ÄËÖÜäëöü"_cp},
    {DeadAccent::circumflex,  '^',  "stříška"_cp,       '^',  " AIOaio"_cp,                   "^ÂÎÔâîô"_cp},
    {DeadAccent::breve,       0xF4, "oblouček"_cp,      0xF4, " Aa"_cp,                       "˘Ăă"_cp},
    {DeadAccent::aboveDot,    0xFA, "tečka"_cp,         0xFA, " Zz"_cp,                       "˙Żż"_cp},
    {DeadAccent::doubleAcute, 0xF1, "dvojitá čárka"_cp, 0xF1, " OoUu"_cp,                     "˝ŐőŰű"_cp},
    {DeadAccent::cedilla,     0xF7, "cedilla"_cp,       0xF7, " CcSsTt"_cp,                   "¸ÇçŞşŢţ"_cp},
    {DeadAccent::ogonek,      0xF2, "ogonek"_cp,        0xF2, " AaEe"_cp,                     "˛ĄąĘę"_cp},
    {DeadAccent::tilde,       '~',  "vlnovka"_cp,       '~',  " "_cp,                         "~"_cp},
    {DeadAccent::grave,       '`',  "obrácená čárka"_cp,'`',  " "_cp,                         "`"_cp},
    {DeadAccent::macron,      0,    "vodorovná čárka"_cp, 0,  ""_cp,                          ""_cp},
};
// clang-format on

constexpr bool inAccentOrder() {
  for (std::size_t i = 0; i < std::size(deadKeys); ++i) {
    if (static_cast<std::size_t>(deadKeys[i].accent) != i) return false;
  }
  return true;
}
static_assert(inAccentOrder(), "deadKeyOf finds a dead key at its accent's place");

}  // namespace detail

constexpr const DeadKey& deadKeyOf(DeadAccent accent) { return detail::deadKeys[static_cast<int>(accent)]; }

}  // namespace tukej
