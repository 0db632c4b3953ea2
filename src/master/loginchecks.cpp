/*
 * Checks the login and registration forms and a new user name locally, and maps each refusal to
 * the text of its message box.
 */
#include "master/loginchecks.h"

#include "core/reftables.h"

namespace kf {

namespace {

// An empty string has no ends, so it never counts as blank at the ends.
bool blankAtEnds(std::string_view s) { return !s.empty() && (s.front() == ' ' || s.back() == ' '); }

}  // namespace

TFormCheck checkLogin(std::string_view user, std::string_view password) {
    if (user.empty() || password.empty()) return TFormCheck::incomplete;
    TFormCheck code = TFormCheck::pass;
    if (blankAtEnds(user) || blankAtEnds(password)) code = TFormCheck::blanks;
    if (!allowedName(user)) code = TFormCheck::badChars;
    return code;
}

TFormCheck checkRegistration(std::string_view user, std::string_view password, std::string_view email) {
    if (user.empty() || password.empty()) return TFormCheck::incomplete;
    // An empty address is reported before the blank and character checks, so noEmail takes
    // precedence over every later code.
    if (email.empty()) return TFormCheck::noEmail;
    TFormCheck code = TFormCheck::pass;
    if (blankAtEnds(user) || blankAtEnds(password) || blankAtEnds(email)) code = TFormCheck::blanks;
    if (!allowedName(user)) code = TFormCheck::badChars;
    // Checked last, so a bad address hides a blank or character fault in the same form.
    if (!validEmail(email)) code = TFormCheck::badEmail;
    return code;
}

std::string_view formCheckMessage(TFormCheck check, bool registering) {
    switch (check) {
    case TFormCheck::noEmail: return "Enter valid email";
    case TFormCheck::badChars: return "Only following characters are allowed for username: a-z 0-9 '_@.-!";
    case TFormCheck::blanks:
        return registering ? "Username, password and email can't start or end to space"
                           : "Username and password can't start or end to space";
    case TFormCheck::badEmail: return "Email is invalid";
    case TFormCheck::pass:
    case TFormCheck::incomplete: break;
    }
    return {};
}

// Applies the same rules as the form's name checks, without a message: an empty name, one with a
// blank at either end, or one outside the name set gives false.
bool newUsernameAllowed(std::string_view name) { return !name.empty() && !blankAtEnds(name) && allowedName(name); }

}  // namespace kf
