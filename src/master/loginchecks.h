#pragma once
// The local checks of the login and registration forms and of the new user
// name, made before anything is sent. Texts are bytes of the game's code page.

#include <string_view>

namespace kf {

enum class TFormCheck {
    pass,       // send it
    incomplete, // a required box is empty: nothing happens, no message
    noEmail,    // registration without an address
    badChars,   // the user name has a character outside the name set
    blanks,     // a blank at the start or end of a box
    badEmail,   // the address fails the e-mail syntax
};

// Login: later checks override earlier ones, so a name with a leading blank
// and a "#" reports the characters.
TFormCheck checkLogin(std::string_view user, std::string_view password);
// Registration: blanks, then the name's characters, then the address.
TFormCheck checkRegistration(std::string_view user, std::string_view password, std::string_view email);
// The message box of a refused form; empty for pass and incomplete.
std::string_view formCheckMessage(TFormCheck check, bool registering);

// "Save username": nothing is sent for an empty name, a name with a blank at
// either end or one outside the name set.
bool newUsernameAllowed(std::string_view name);

}  // namespace kf
