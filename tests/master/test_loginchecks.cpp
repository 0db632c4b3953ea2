// The local checks of the login and registration forms, row by row, with the
// message each refusal shows.

#include <gtest/gtest.h>

#include <string>

#include "master/loginchecks.h"

using namespace kf;

namespace {

// The messages are compared as exact strings, so any change to their wording must be made here as
// well.
const char* const kCharsMessage = "Only following characters are allowed for username: a-z 0-9 '_@.-!";
const char* const kLoginBlanks = "Username and password can't start or end to space";
const char* const kRegisterBlanks = "Username, password and email can't start or end to space";

// Each row holds the inputs, the expected verdict and the message formCheckMessage gives for that
// verdict on the login form.
struct LoginRow {
    const char* user;
    const char* password;
    TFormCheck check;
    const char* message;
};

// An empty field gives incomplete with no message. Bad username characters win over blanks at the
// ends, and the password's characters are never checked.
const LoginRow kLoginRows[] = {
    {"Striker", "secret", TFormCheck::pass, ""},
    {"Big.Joe_99!", "pw", TFormCheck::pass, ""},        // capitals and the extra characters pass
    {"o'neil-@x y", "pw", TFormCheck::pass, ""},         // apostrophe, hyphen, at sign, inner blank
    {"", "secret", TFormCheck::incomplete, ""},
    {"Striker", "", TFormCheck::incomplete, ""},
    {" Striker", "secret", TFormCheck::blanks, kLoginBlanks},
    {"Striker ", "secret", TFormCheck::blanks, kLoginBlanks},
    {"Striker", " secret", TFormCheck::blanks, kLoginBlanks},
    {"Striker", "secret ", TFormCheck::blanks, kLoginBlanks},
    {"Strik#er", "secret", TFormCheck::badChars, kCharsMessage},
    {"Ren\xe9", "secret", TFormCheck::badChars, kCharsMessage},  // an accented letter of the code page
    {" Strik#er", "secret", TFormCheck::badChars, kCharsMessage}, // the characters win over the blank
    {"Striker", "s#cret", TFormCheck::pass, ""},                  // the password's characters are free
};

TEST(LoginChecks, LoginForm) {
    for (const LoginRow& row : kLoginRows) {
        const TFormCheck c = checkLogin(row.user, row.password);
        EXPECT_EQ(c, row.check) << "'" << row.user << "' / '" << row.password << "'";
        // The false argument selects the login wording; the registration wording also names the
        // email.
        EXPECT_EQ(formCheckMessage(c, false), row.message) << row.user;
    }
}

// These rows are the registration counterpart of LoginRow, adding the email to the inputs.
struct RegisterRow {
    const char* user;
    const char* password;
    const char* email;
    TFormCheck check;
    const char* message;
};

// An empty password beside an empty email still gives incomplete, so incomplete is checked before
// noEmail. An address like striker@localhost is refused.
const RegisterRow kRegisterRows[] = {
    {"Striker", "secret", "striker@example.com", TFormCheck::pass, ""},
    {"", "secret", "striker@example.com", TFormCheck::incomplete, ""},
    {"Striker", "", "", TFormCheck::incomplete, ""},
    {"Striker", "secret", "", TFormCheck::noEmail, "Enter valid email"},
    {"Striker", "secret", "striker@localhost", TFormCheck::badEmail, "Email is invalid"},
    {"Striker", "secret", " striker@example.com", TFormCheck::badEmail, "Email is invalid"},  // a blank is no atom
    {" Striker", "secret", "striker@example.com", TFormCheck::blanks, kRegisterBlanks},
    {"Striker", "secret ", "striker@example.com", TFormCheck::blanks, kRegisterBlanks},
    {"Str#iker", "secret", "striker@example.com", TFormCheck::badChars, kCharsMessage},
    {"Str#iker", "secret", "striker-at-example", TFormCheck::badEmail, "Email is invalid"},  // only the address shows
    {" Str#iker", "secret", "striker@example.com", TFormCheck::badChars, kCharsMessage},
};

TEST(LoginChecks, RegistrationForm) {
    for (const RegisterRow& row : kRegisterRows) {
        const TFormCheck c = checkRegistration(row.user, row.password, row.email);
        EXPECT_EQ(c, row.check) << "'" << row.user << "' / '" << row.email << "'";
        EXPECT_EQ(formCheckMessage(c, true), row.message) << row.user << " " << row.email;
    }
}

// Inner blanks are allowed, while empty names, blanks at either end and the # character are
// refused.
TEST(LoginChecks, NewUsername) {
    const struct {
        const char* name;
        bool allowed;
    } rows[] = {{"NewName", true}, {"New Name", true}, {"", false}, {" NewName", false}, {"NewName ", false},
                {"New#Name", false}};
    for (const auto& row : rows) EXPECT_EQ(newUsernameAllowed(row.name), row.allowed) << "'" << row.name << "'";
}

}  // namespace
