// UTF-8 test texts as the code page 852 bytes the exam's parts take.
#pragma once

#include <string>
#include <string_view>

#include "platform/code_page.hpp"
#include "platform/utf8_text.hpp"

namespace tukej::fixtures {

// Steps through the text by the length the decoder reports for each code point. Codes below 0x20,
// such as line ends, pass through unchanged as one byte.
inline std::string cp852(std::string_view utf8) {
  std::string out;
  const auto* bytes = reinterpret_cast<const unsigned char*>(utf8.data());
  for (std::size_t i = 0; i < utf8.size();) {
    const platform::Utf8Step step = platform::decodeUtf8(bytes + i, utf8.size() - i);
    char converted[platform::maxCp852Bytes];
    // Either branch fills the buffer while the count is evaluated, before append reads it.
    out.append(converted, step.codePoint < 0x20 ? (converted[0] = static_cast<char>(step.codePoint), 1)
                                                : platform::toCp852(step.codePoint, converted));
    i += step.length;
  }
  return out;
}

}  // namespace tukej::fixtures
