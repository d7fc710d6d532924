// Key decoding: typed characters to code page 852 bytes, escape sequences taken whole (known keys to
// their scan codes, the rest to no key, a lone Esc after the escape time), and UTF-8 assembly.
#include "platform/terminal/terminal_keys.hpp"

#include <gtest/gtest.h>

#include <deque>
#include <string>
#include <utility>
#include <vector>

#include "platform/code_page.hpp"

namespace tukej::platform {
namespace {

// Feeds characters, bytes and arrival times to the key decoding and compares the whole list of key
// codes that comes out. Single characters go straight to decodeCharacter; byte streams go through
// a KeyDecoder by way of decoded, which feeds each byte with its time and then lets the last wait
// run out. The decoder keeps a partial sequence or character between calls, so each case gets a
// fresh one. Times are plain numbers passed in, which lets the tests stand one millisecond either
// side of the escape time without sleeping.
struct CharacterCase {
  const char* name;
  // May be no character at all: surrogates and values past 0x10FFFF are to give unmappableByte,
  // like a character without a byte.
  std::uint32_t value;
  // Empty means no key, which is not the same as unmappableByte: that one is a key, for a
  // character the code page lacks.
  std::optional<KeyCode> expected;
};

class DecodeCharacter : public testing::TestWithParam<CharacterCase> {};

TEST_P(DecodeCharacter, GivesTheProgramsKeyCode) {
  const CharacterCase& c = GetParam();
  EXPECT_EQ(decodeCharacter(c.value), c.expected) << c.name;
}

constexpr std::optional<KeyCode> none = std::nullopt;

// clang-format off
INSTANTIATE_TEST_SUITE_P(TypedCharacters, DecodeCharacter, testing::Values(
    CharacterCase{"letter", 'a', KeyCode{'a'}},
    CharacterCase{"space", ' ', KeyCode{' '}},
    CharacterCase{"tilde", '~', KeyCode{'~'}},
    CharacterCase{"r caron", U'ř', KeyCode{0xFD}},
    CharacterCase{"R caron", U'Ř', KeyCode{0xFC}},
    CharacterCase{"u ring", U'ů', KeyCode{0x85}},
    CharacterCase{"a acute", U'á', KeyCode{0xA0}},
    CharacterCase{"C caron", U'Č', KeyCode{0xAC}},
    CharacterCase{"dot above", U'˙', KeyCode{0xFA}},
    CharacterCase{"euro sign has no byte", U'€', KeyCode{unmappableByte}},
    CharacterCase{"control glyph is not a control byte", U'►', KeyCode{unmappableByte}},
    CharacterCase{"emoji", U'\U0001F600', KeyCode{unmappableByte}},
    CharacterCase{"lone surrogate", 0xD800, KeyCode{unmappableByte}},
    CharacterCase{"past the last code point", 0x110000, KeyCode{unmappableByte}},
    CharacterCase{"all bits set", 0xFFFFFFFF, KeyCode{unmappableByte}}));
// clang-format on

// clang-format off
INSTANTIATE_TEST_SUITE_P(ControlBytes, DecodeCharacter, testing::Values(
    CharacterCase{"delete byte is Backspace", 0x7F, keys::backspace},
    CharacterCase{"Ctrl-H is Backspace", 8, keys::backspace},
    CharacterCase{"carriage return is Enter", '\r', keys::enter},
    CharacterCase{"line feed is Enter", '\n', keys::enter},
    CharacterCase{"Ctrl-C", 3, keys::ctrlC},
    CharacterCase{"Ctrl-Q", 17, keys::ctrlQ},
    CharacterCase{"Ctrl-X", 24, keys::ctrlX},
    CharacterCase{"Ctrl-Z", 26, KeyCode{26}},
    CharacterCase{"Esc", 27, keys::esc},
    CharacterCase{"Tab", '\t', keys::tab},
    CharacterCase{"zero byte would start an extended key", 0, none}));
// clang-format on

// Every letter and sign of the upper half typed as its Unicode character gives its own byte back.
TEST(DecodeCharacterRoundTrip, EveryUpperHalfGlyphTypesItsByte) {
  // Starts at 0x80 because the lower half does not go both ways: ►, the glyph of byte 0x10, gives
  // unmappableByte when typed, not the control byte.
  for (int byte = 0x80; byte < 0x100; ++byte) {
    EXPECT_EQ(decodeCharacter(cp852ToUnicode[static_cast<std::size_t>(byte)]), KeyCode(byte)) << "byte " << byte;
  }
}

// Bytes fed with their arrival times; the keys the decoder gives, with every wait over at the end.
std::vector<KeyCode> decoded(KeyDecoder& decoder, const std::vector<std::pair<std::string, std::int64_t>>& arrivals) {
  std::deque<KeyCode> keys;
  std::int64_t last = 0;
  for (const auto& [bytes, atMs] : arrivals) {
    // No expire call comes between arrivals, so feed itself must end a wait that ran out before
    // the new byte: Esc at 100 and a at 125 give two keys.
    for (const char byte : bytes) decoder.feed(static_cast<std::uint8_t>(byte), atMs, keys);
    last = atMs;
  }
  // Without this an Esc or a cut character at the end would stay inside the decoder and be missing
  // from the result.
  decoder.expire(last + KeyDecoder::escapeTimeMs, keys);
  return {keys.begin(), keys.end()};
}

// All bytes get time 0, so no wait can run out between them and the closing expire alone ends one.
std::vector<KeyCode> decodedTogether(const std::string& bytes, ByteCharset charset = ByteCharset::none) {
  KeyDecoder decoder(charset);
  return decoded(decoder, {{bytes, 0}});
}

struct SequenceCase {
  const char* name;
  // In the tables a hex escape takes every hex digit that follows it, so after one a letter such
  // as a stands in a literal of its own, as in "\x1b" "a".
  std::string bytes;  // arriving together
  // Empty where the sequence is to be swallowed without a key.
  std::vector<KeyCode> expected;
};

class DecodeSequences : public testing::TestWithParam<SequenceCase> {};

TEST_P(DecodeSequences, TakeEachSequenceWhole) {
  const SequenceCase& c = GetParam();
  // Comparing whole lists also catches a sequence whose tail leaks out as typed characters:
  // "\x1b[99~" must not give 9, 9 and ~.
  EXPECT_EQ(decodedTogether(c.bytes), c.expected) << c.name;
}

// clang-format off
INSTANTIATE_TEST_SUITE_P(KnownKeys, DecodeSequences, testing::Values(
    SequenceCase{"F1 as SS3", "\x1bOP", {keys::f1}},
    SequenceCase{"F1 as CSI", "\x1b[11~", {keys::f1}},
    SequenceCase{"F1 of the Linux console", "\x1b[[A", {keys::f1}},
    SequenceCase{"F4 as SS3", "\x1bOS", {KeyCode{0x3E00}}},
    SequenceCase{"F5", "\x1b[15~", {KeyCode{0x3F00}}},
    SequenceCase{"F6", "\x1b[17~", {keys::f6}},
    SequenceCase{"F7", "\x1b[18~", {keys::f7}},
    SequenceCase{"F8", "\x1b[19~", {keys::f8}},
    SequenceCase{"F9", "\x1b[20~", {KeyCode{0x4300}}},
    SequenceCase{"F10", "\x1b[21~", {keys::f10}},
    SequenceCase{"F11", "\x1b[23~", {keys::f11}},
    SequenceCase{"F12", "\x1b[24~", {keys::f12}},
    SequenceCase{"Up in either cursor mode", "\x1b[A\x1bOA", {keys::up, keys::up}},
    SequenceCase{"Down, Left, Right", "\x1b[B\x1bOD\x1b[C", {keys::down, keys::left, keys::right}},
    SequenceCase{"Home in four forms", "\x1b[H\x1bOH\x1b[1~\x1b[7~", {keys::home, keys::home, keys::home, keys::home}},
    SequenceCase{"End in four forms", "\x1b[F\x1bOF\x1b[4~\x1b[8~", {keys::end, keys::end, keys::end, keys::end}},
    SequenceCase{"PgUp and PgDn", "\x1b[5~\x1b[6~", {keys::pageUp, keys::pageDown}},
    SequenceCase{"Ins and Del", "\x1b[2~\x1b[3~", {keys::insert, keys::del}},
    SequenceCase{"the keypad's Enter, digits and signs", "\x1bOM\x1bOp\x1bOy\x1bOk\x1bOn",
                 {keys::enter, '0', '9', '+', '.'}},
    SequenceCase{"a lone Esc", "\x1b", {keys::esc}},
    SequenceCase{"letters around a key", "a\x1b[Ab", {'a', keys::up, 'b'}}));
// clang-format on

// clang-format off
INSTANTIATE_TEST_SUITE_P(UnknownSequencesAreNoKey, DecodeSequences, testing::Values(
    SequenceCase{"SGR mouse press and release", "\x1b[<0;12;5M\x1b[<0;12;5m", {}},
    SequenceCase{"X10 mouse report", "\x1b[M !!", {}},
    SequenceCase{"X10 mouse report with bytes above 0x7F", "\x1b[M\xe0\xa5\x30" "a", {'a'}},
    SequenceCase{"X10 mouse report holding Esc bytes", "\x1b[M\x1b\x1b\x1b" "a", {'a'}},
    SequenceCase{"bracketed paste keeps what is pasted", "\x1b[200~fj\x1b[201~", {'f', 'j'}},
    SequenceCase{"focus in and out", "\x1b[I\x1b[O", {}},
    SequenceCase{"a key no terminal sends", "\x1b[99~", {}},
    SequenceCase{"Shift+Up and Shift+Tab", "\x1b[1;2A\x1b[Z", {}},
    SequenceCase{"Alt with a letter", "\x1b" "a", {}},
    SequenceCase{"Alt with a Czech letter", "\x1b\xc5\x99", {}},
    SequenceCase{"Alt with Enter", "\x1b\r", {}},
    SequenceCase{"Alt with Up", "\x1b\x1b[A", {}},
    SequenceCase{"Alt with the SS3 lead alone", "\x1bO", {}},
    SequenceCase{"the keypad's 5 and other SS3 keys no table holds, each taken whole", "f\x1bOEj\x1bO~\x1bOa",
                 {'f', 'j'}},
    SequenceCase{"Esc twice together", "\x1b\x1b", {}},
    SequenceCase{"a CSI cut short by a control byte gives that byte", "\x1b[1\x03", {keys::ctrlC}},
    SequenceCase{"an SS3 cut short by a control byte gives that byte", "\x1bO\x03\x1bO\r", {keys::ctrlC, keys::enter}},
    SequenceCase{"a CSI cut short by a new sequence", "\x1b[1\x1b[B", {keys::down}},
    SequenceCase{"an Esc that breaks a character", "\xc5\x1b[A", {unmappableByte, keys::up}},
    SequenceCase{"a partial CSI that never ends", "\x1b[1;", {}}));
// clang-format on

// The escape time is the boundary between a lone Esc and one that begins a sequence.
TEST(DecodeSequenceTimes, AnEscWaitsTheEscapeTimeForTheRest) {
  // The escape time is 25 ms, and at its very end it counts as over: after an Esc at 100 a byte at
  // 124 still belongs to it, one at 125 does not. A CSI that runs out is dropped without a key, so
  // the late A is a plain letter, while a lone Esc comes out as keys::esc.
  const struct {
    const char* name;
    // Each pair is one read: the bytes that share an arrival time, in milliseconds.
    std::vector<std::pair<std::string, std::int64_t>> arrivals;
    std::vector<KeyCode> expected;
  } cases[] = {
      {"a letter 24 ms after Esc is Alt with it", {{"\x1b", 100}, {"a", 124}}, {}},
      {"a letter 25 ms after Esc is a key of its own", {{"\x1b", 100}, {"a", 125}}, {keys::esc, 'a'}},
      {"a sequence in two reads", {{"\x1b[1", 100}, {"5~", 110}}, {KeyCode{0x3F00}}},
      {"a sequence whose rest came too late", {{"\x1b[", 100}, {"A", 130}}, {'A'}},
      {"two lone Escs a keystroke apart", {{"\x1b", 100}, {"\x1b", 300}}, {keys::esc, keys::esc}},
  };
  for (const auto& c : cases) {
    KeyDecoder decoder;
    EXPECT_EQ(decoded(decoder, c.arrivals), c.expected) << c.name;
  }
}

TEST(DecodeSequenceTimes, OnlyAPartialSequenceHasADeadline) {
  KeyDecoder decoder;
  std::deque<KeyCode> keys;
  decoder.feed('a', 100, keys);
  // A finished key leaves nothing to wait for, so there is no time at which expire would have work
  // to do.
  EXPECT_EQ(decoder.deadline(), std::nullopt);
  decoder.feed(0x1B, 200, keys);
  EXPECT_EQ(decoder.deadline(), 200 + KeyDecoder::escapeTimeMs);
  // One millisecond before the deadline of 225 the Esc must stay back; at 225 itself it comes out.
  decoder.expire(224, keys);
  EXPECT_EQ(keys, std::deque<KeyCode>{'a'});
  decoder.expire(225, keys);
  // The outer parentheses keep the macro from splitting its argument at the comma inside the
  // braces.
  EXPECT_EQ(keys, (std::deque<KeyCode>{'a', keys::esc}));
  EXPECT_EQ(decoder.deadline(), std::nullopt);
}

// Sequences from terminfo are known besides the xterm ones, even where they would look complete
// early; one without an Esc is left to the single bytes.
TEST(DecodeSequences, TheTerminalsOwnSequencesAreKnownToo) {
  KeyDecoder decoder;
  // Where no known sequence goes on, ESC [ [ ends at its second [, so the x in the fed bytes is a
  // letter of its own. With this one added, the Z must still be taken in and give F12.
  decoder.addSequence("\x1b[[Z", keys::f12);
  decoder.addSequence("\x1b[25~", keys::f11);
  // Holds no Esc and is therefore not taken up: 0x7F stays Backspace, as the last key of the
  // result shows.
  decoder.addSequence("\x7f", keys::del);
  EXPECT_EQ(decoded(decoder, {{"\x1b[[Z\x1b[25~\x1b[[x\x7f", 0}}),
            (std::vector<KeyCode>{keys::f12, keys::f11, 'x', keys::backspace}));
}

// What the terminal sends as text, by the locale's single-byte set: UTF-8 wherever it is valid, and
// no byte lost after a fault.
struct TextCase {
  const char* name;
  std::string bytes;  // arriving together
  // A sequence that cannot be a character counts as one fault however many bytes it has, as the
  // three of "\xed\xa0\x80" do. But \xc0 can begin no sequence, so "\xc0\xaf" gives two.
  std::vector<KeyCode> withoutSet;
  // Here the bytes of a fault are read again one by one in the set, so "\xed\xa0\x80" gives three
  // keys. Being valid UTF-8 does not settle it alone: "\xc8\xb9" comes out as Č and š, while
  // "\xe2\x82\xac" stays one unmappable character.
  std::vector<KeyCode> inLatin2;
};

class DecodeText : public testing::TestWithParam<TextCase> {};

TEST_P(DecodeText, GivesTheCharactersAndLosesNoByteAfterAFault) {
  const TextCase& c = GetParam();
  EXPECT_EQ(decodedTogether(c.bytes), c.withoutSet) << c.name << ", without a single-byte set";
  EXPECT_EQ(decodedTogether(c.bytes, ByteCharset::iso8859_2), c.inLatin2) << c.name << ", in ISO 8859-2";
}

// Stands both for a character code page 852 lacks and for bytes that form none; neither may vanish
// without a key.
constexpr KeyCode unmappable = unmappableByte;
constexpr KeyCode rCaron = 0xFD;       // ř in code page 852
constexpr KeyCode aAcute = 0xA0;       // á
constexpr KeyCode cCaron = 0x9F;       // č
constexpr KeyCode sCaron = 0xE7;       // š
constexpr KeyCode upperCCaron = 0xAC;  // Č

// clang-format off
INSTANTIATE_TEST_SUITE_P(Bytes, DecodeText, testing::Values(
    TextCase{"ASCII", "az", {'a', 'z'}, {'a', 'z'}},
    TextCase{"a Czech letter in UTF-8", "\xc5\x99", {rCaron}, {rCaron}},
    TextCase{"letters around it", "ab\xc5\x99" "c", {'a', 'b', rCaron, 'c'}, {'a', 'b', rCaron, 'c'}},
    TextCase{"a character code page 852 lacks", "\xe2\x82\xac", {unmappable}, {unmappable}},
    TextCase{"four bytes", "\xf0\x9f\x98\x80", {unmappable}, {unmappable}},
    TextCase{"a Latin-2 letter, then a key", "\xe1" "a", {unmappable, 'a'}, {aAcute, 'a'}},
    TextCase{"a Latin-2 letter alone, cut short", "\xe8", {unmappable}, {cCaron}},
    TextCase{"Latin-2 letters that look like a cut sequence", "\xe8\xb9" "e", {unmappable, 'e'}, {cCaron, sCaron, 'e'}},
    TextCase{"Latin-2 letters that are valid UTF-8 by chance", "\xc8\xb9", {unmappable}, {upperCCaron, sCaron}},
    TextCase{"a byte UTF-8 never uses, then a key", "\xffz", {unmappable, 'z'}, {0xFA, 'z'}},  // Latin-2's ˙
    TextCase{"a lead cut short by another lead", "\xc5\xc5\x99", {unmappable, rCaron}, {0x91, rCaron}},  // Ĺ
    TextCase{"a lone continuation byte", "\x80", {unmappable}, {unmappable}},
    TextCase{"an overlong slash", "\xc0\xaf", {unmappable, unmappable}, {0xE8, 0xBD}},  // Ŕ Ż
    TextCase{"an overlong three-byte form", "\xe0\x80\xaf" "a", {unmappable, 'a'}, {0xEA, unmappable, 0xBD, 'a'}},
    TextCase{"past the last code point", "\xf4\x90\x80\x80", {unmappable}, {0x93, unmappable, unmappable, unmappable}},
    TextCase{"a surrogate", "\xed\xa0\x80", {unmappable},
             {0xA1, 0xFF, unmappable}},  // í, a no-break space and a C1 control
    TextCase{"an Esc ends a letter cut short", "\xc5\x1b[A", {unmappable, keys::up}, {0x91, keys::up}}));
// clang-format on

// A character cut short waits the escape time for its rest, as an Esc does: Latin-2's é (0xE9) is
// a lead byte of UTF-8, and it comes out once that time passes.
TEST(DecodeText, ACharacterCutShortWaitsTheEscapeTime) {
  KeyDecoder decoder(ByteCharset::iso8859_2);
  std::deque<KeyCode> keys;
  // As a UTF-8 lead 0xE9 announces two more bytes, so the decoder cannot yet tell é from the start
  // of a longer character.
  decoder.feed(0xE9, 100, keys);
  EXPECT_EQ(decoder.deadline(), 100 + KeyDecoder::escapeTimeMs);
  decoder.expire(124, keys);
  // Giving é this early would break a character whose bytes arrive in two reads.
  EXPECT_TRUE(keys.empty());
  decoder.expire(125, keys);
  EXPECT_EQ(keys, std::deque<KeyCode>{0x82});  // é
  EXPECT_EQ(decoder.deadline(), std::nullopt);
}

// Every Czech letter can be typed in each single-byte set a Czech locale may name.
TEST(DecodeText, EveryCzechLetterTypesInEverySet) {
  const char32_t letters[] = U"áčďéěíňóřšťúůýžÁČĎÉĚÍŇÓŘŠŤÚŮÝŽ";
  const struct {
    ByteCharset charset;
    const char* codec;  // Python's name, only for the message
  } sets[] = {
      {ByteCharset::iso8859_2, "iso8859_2"}, {ByteCharset::windows1250, "cp1250"}, {ByteCharset::cp852, "cp852"}};
  for (const auto& set : sets) {
    // The view ends at the literal's terminating zero, which a loop over the array itself would
    // take for a letter.
    for (const char32_t letter : std::u32string_view(letters)) {
      // fromByteCharset goes from byte to character, so the letter's byte is found by trying the
      // upper half; -1 means the set has no byte for it.
      int found = -1;
      for (int byte = 0x80; byte < 0x100 && found < 0; ++byte) {
        if (fromByteCharset(set.charset, static_cast<std::uint8_t>(byte)) == letter) found = byte;
      }
      // Ends the test before a found of -1 could be turned into a byte below.
      ASSERT_GE(found, 0) << set.codec << " lacks U+" << std::hex << static_cast<unsigned>(letter);
      // The a after the letter settles a possible UTF-8 sequence: Latin-2's č, 0xE8, could lead
      // one, but a is no continuation byte. So č must come out by the set at once, and the a as a
      // key of its own.
      EXPECT_EQ(decodedTogether(std::string(1, static_cast<char>(found)) + "a", set.charset),
                (std::vector<KeyCode>{static_cast<KeyCode>(fromUnicode(letter)), 'a'}))
          << set.codec << " byte 0x" << std::hex << found;
    }
  }
}

TEST(ByteCharsetNamed, KnowsTheCzechSetsByTheirSpellings) {
  // Case, hyphens and prefix may vary. Names outside the three sets, UTF-8 and plain ASCII among
  // them, give none, with which a byte that is not valid UTF-8 turns into unmappableByte.
  const std::pair<const char*, ByteCharset> names[] = {
      {"ISO-8859-2", ByteCharset::iso8859_2}, {"iso88592", ByteCharset::iso8859_2},
      {"CP1250", ByteCharset::windows1250},   {"windows-1250", ByteCharset::windows1250},
      {"IBM852", ByteCharset::cp852},         {"cp852", ByteCharset::cp852},
      {"UTF-8", ByteCharset::none},           {"ANSI_X3.4-1968", ByteCharset::none},
      {"ISO-8859-1", ByteCharset::none}};
  for (const auto& [name, charset] : names) EXPECT_EQ(byteCharsetNamed(name), charset) << name;
}

}  // namespace
}  // namespace tukej::platform
