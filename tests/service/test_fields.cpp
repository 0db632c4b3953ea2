/*
 * Table tests for the field checks. User names take 1 to 15 characters, inner blanks and
 * punctuation, but no '#', tab, NUL or byte above 0x7f. Passwords take 1 to 15 characters,
 * including '#' and high bytes. E-mail addresses need a dotted domain whose label does not start
 * with a digit, allow a quoted local part, and take at most 100 characters. Chat texts need
 * something other than blanks, refuse control bytes and 0x7f, and keep high bytes. No field may
 * begin or end with a blank, except chat text.
 */
#include <gtest/gtest.h>

#include <string>

#include "service/master/fields.h"

using namespace kf;

TEST(MasterFields, UserNames) {
    const struct {
        std::string name;
        bool valid;
    } rows[] = {
        {"Alice", true},          {"o'neil_@.-!", true},   {"two words", true},     {"123456789012345", true},
        {"", false},              {" lead", false},        {"trail ", false},       {"1234567890123456", false},
        {"hash#", false},         {"J\xe9r\xf4me", false}, {"tab\tname", false},    {std::string("nul\0x", 5), false},
    };
    // Streaming the name labels the failing row, so one broken case does not hide the others.
    for (const auto& row : rows) EXPECT_EQ(validUserNameField(row.name), row.valid) << row.name;
}

TEST(MasterFields, Passwords) {
    const struct {
        std::string password;
        bool valid;
    } rows[] = {
        {"secret", true}, {"1234567890123456", false}, {"in ner", true},  {"\xe9t\xe9#%", true},
        {"", false},      {" lead", false},            {"trail ", false}, {"123456789012345", true},
    };
    // The rows show that 15 characters is the limit: "123456789012345" passes and the 16-character
    // row fails.
    for (const auto& row : rows) EXPECT_EQ(validPasswordField(row.password), row.valid) << row.password;
}

TEST(MasterFields, EmailAddresses) {
    const struct {
        std::string email;
        bool valid;
    } rows[] = {
        {"a@example.com", true},
        {"first.last@sub.example.org", true},
        {"\"quoted blank\"@example.com", true},
        {"", false},
        {"a@example", false},
        {" a@example.com", false},
        {"a@example.com ", false},
        {"a@1example.com", false},
        {"a..b@example.com", false},
        {std::string(88, 'x') + "@example.com", true},
        {std::string(89, 'x') + "@example.com", false},
    };
    for (const auto& row : rows) EXPECT_EQ(validEmailField(row.email), row.valid) << row.email;
}

TEST(MasterFields, ChatTexts) {
    const struct {
        std::string text;
        bool valid;
    } rows[] = {
        {"hello", true},         {" a ", true},           {"caf\xe9 \x80\xff", true}, {std::string(120, 'x'), true},
        {"", false},             {"   ", false},          {"a\tb", false},            {"a\nb", false},
        {"\x1f", false},         {"a\x7f", false},       {std::string("a\0b", 3), false},
    };
    // The explicit length in std::string("a\0b", 3) keeps the embedded NUL, which a plain literal
    // would cut off.
    for (const auto& row : rows) EXPECT_EQ(validChatText(row.text), row.valid) << row.text;
}
