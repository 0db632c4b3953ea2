#pragma once
// The game's texts are single bytes of the Windows-1252 code page (names and
// chat lines on the wire, the tutorial's ’); drawing and Qt want UTF-8.
//
// Neither direction ever drops or stops at a character:
//  - bytes the code page leaves undefined (0x81, 0x8D, 0x8F, 0x90, 0x9D)
//    become U+FFFD, the replacement character;
//  - a character the code page cannot hold (CJK, Cyrillic, an emoji, ...)
//    becomes one '?', and so does each byte of malformed UTF-8: a chat line
//    is never cut short, and its sender sees in the echo what the others
//    receive.

#include <string>
#include <string_view>

namespace kf {

inline constexpr char kCp1252Replacement = '?';

std::string cp1252ToUtf8(std::string_view bytes);
std::string utf8ToCp1252(std::string_view utf8);

}  // namespace kf
