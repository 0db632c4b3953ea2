#pragma once
// The checks the client's forms make before sending, made again by the
// service on what arrives: a client that skips them gets nothing stored that
// the real client could not have sent. Fields are the code-page bytes of the
// wire (the decoder has already cut them to their capacity).

#include <string_view>

namespace kf {

// 1..15 characters of the name set, no blank at either end.
bool validUserNameField(std::string_view name);
// 1..15 characters, no blank at either end.
bool validPasswordField(std::string_view password);
// 1..100 characters, no blank at either end, and the registration's e-mail syntax.
bool validEmailField(std::string_view email);

// A chat line worth passing on: at least one character that is not a blank,
// and no control character (below 32, or 127), which the client's text
// boxes never produce and which could break the lines of the receivers'
// chat boxes. Bytes 128-255 are Windows-1252 characters and pass.
bool validChatText(std::string_view text);

}  // namespace kf
