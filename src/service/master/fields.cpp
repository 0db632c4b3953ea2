/*
 * Repeats the client's form checks on received fields: each must be non-empty, within its length
 * limit and without a blank at either end. Names and e-mail addresses must also pass their own
 * syntax checks.
 */
#include "service/master/fields.h"

#include "core/reftables.h"
#include "proto/wirevalues.h"

namespace kf {

namespace {

bool filledWithoutOuterBlanks(std::string_view text, std::size_t maxLength) {
    return !text.empty() && text.size() <= maxLength && text.front() != ' ' && text.back() != ' ';
}

}  // namespace

bool validUserNameField(std::string_view name) {
    return filledWithoutOuterBlanks(name, kUserNameChars) && allowedName(name);
}

bool validPasswordField(std::string_view password) { return filledWithoutOuterBlanks(password, kPasswordChars); }

bool validEmailField(std::string_view email) {
    return filledWithoutOuterBlanks(email, kEmailChars) && validEmail(email);
}

bool validChatText(std::string_view text) {
    bool visible = false;
    for (const char ch : text) {
        const auto c = static_cast<unsigned char>(ch);
        // One control byte rejects the whole line. An empty line, or one of blanks only, fails
        // too, because visible stays false.
        if (c < 32 || c == 127) return false;
        visible = visible || c != ' ';
    }
    return visible;
}

}  // namespace kf
