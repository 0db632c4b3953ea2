#include "service/master/fields.h"

#include "core/reftables.h"

namespace kf {

namespace {

constexpr std::size_t kMaxUserName = 15;
constexpr std::size_t kMaxPassword = 15;
constexpr std::size_t kMaxEmail = 100;

bool filledWithoutOuterBlanks(std::string_view text, std::size_t maxLength) {
    return !text.empty() && text.size() <= maxLength && text.front() != ' ' && text.back() != ' ';
}

}  // namespace

bool validUserNameField(std::string_view name) {
    return filledWithoutOuterBlanks(name, kMaxUserName) && allowedName(name);
}

bool validPasswordField(std::string_view password) { return filledWithoutOuterBlanks(password, kMaxPassword); }

bool validEmailField(std::string_view email) {
    return filledWithoutOuterBlanks(email, kMaxEmail) && validEmail(email);
}

bool validChatText(std::string_view text) {
    bool visible = false;
    for (const char ch : text) {
        const auto c = static_cast<unsigned char>(ch);
        if (c < 32 || c == 127) return false;
        visible = visible || c != ' ';
    }
    return visible;
}

}  // namespace kf
