/*
 * Turns server counts and codes into display text (position codes, region, role and field-size
 * names, experience levels) and checks names and email addresses character by character. The
 * position bands and the email state machine hold most of the logic. The other lookups return an
 * empty string, or -1 for regionIndex, on unknown input.
 */
#include "core/reftables.h"

#include <cmath>

namespace kf {

namespace {

// Half-open bands, each bound exclusive at the top: 34.9 gives D, 35 gives DM, 50 and above gives
// F.
const char* verticalCode(double v) {
    if (v < 35) return "D";
    if (v < 39) return "DM";
    if (v < 46) return "M";
    if (v < 50) return "AM";
    return "F";
}

// The same scheme for the horizontal share: 36.9 gives R, 50 falls in C, and 63 or more gives L.
const char* horizontalCode(double h) {
    if (h < 37) return "R";
    if (h < 47) return "RC";
    if (h < 53) return "C";
    if (h < 63) return "LC";
    return "L";
}

// Share of `part` in `part + other`, in percent, evaluated in exactly this
// order so that the band edges fall where the web pages put them (7 of 20 is
// 35 exactly). The sum is taken in double: two large counts must not overflow.
double percentOf(std::int32_t part, std::int32_t other) {
    return 100.0 / (static_cast<double>(part) + static_cast<double>(other)) * part;
}

bool isLetter(unsigned char c) { return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z'); }
bool isDigit(unsigned char c) { return c >= '0' && c <= '9'; }

// Bytes allowed unquoted in the local part of an address: every byte from 128 up, and printable
// ASCII except space, DEL and the listed specials.
bool isAtom(unsigned char c) {
    if (c >= 128) return true;
    if (c < 33 || c == 127) return false;
    switch (c) {
    case '"': case '(': case ')': case ',': case '.': case '/': case ':': case ';':
    case '<': case '>': case '@': case '[': case '\\': case ']':
        return false;
    default:
        return true;
    }
}

}  // namespace

// Returns "" when either pair sums to zero or less, which also keeps percentOf from dividing by
// zero.
std::string positionText(std::int32_t up, std::int32_t down, std::int32_t left, std::int32_t right) {
    // Compared in 64 bits for the same reason as percentOf.
    if (std::int64_t{up} + down <= 0 || std::int64_t{left} + right <= 0) return {};
    // Example: up 7, down 13, left 30, right 10 gives 35 and 75 percent, so "DM L".
    return std::string(verticalCode(percentOf(up, down))) + " " + horizontalCode(percentOf(left, right));
}

std::string regionName(int index) {
    switch (index) {
    case 0: return "Europe";
    case 1: return "South America";
    default: return {};
    }
}

// Exact, case-sensitive inverse of regionName; -1 for any other text.
int regionIndex(std::string_view name) {
    if (name == "Europe") return 0;
    if (name == "South America") return 1;
    return -1;
}

std::string roleName(int role) {
    switch (role) {
    case 0: return "Player";
    case 1: return "Admin";
    case 2: return "Master";
    default: return {};
    }
}

std::string fieldSizeName(int size) {
    switch (size) {
    case 1: return "Small";
    case 2: return "Normal";
    case 3: return "Large";
    default: return {};
    }
}

// Letters and digits are ASCII only, and bytes above 127 fall to the default, so accented
// code-page letters are refused.
bool allowedChar(char c) {
    unsigned char b = static_cast<unsigned char>(c);
    if (isLetter(b) || isDigit(b)) return true;
    switch (b) {
    case '\'': case '_': case '@': case '.': case '-': case '!': case ' ':
        return true;
    default:
        return false;
    }
}

// An empty name passes, and no length limit is applied here.
bool allowedName(std::string_view name) {
    for (char c : name)
        if (!allowedChar(c)) return false;
    return true;
}

std::string experienceLevel(std::int32_t experience) {
    // sqrt of a negative count has no level; such a count can only be a
    // server fault, and the lowest level is the harmless thing to show.
    if (experience <= 0) return "0";
    // Level is floor(sqrt(experience) / 7): 48 gives 0, 49 gives 1, 195 gives 1 (sqrt 13.96) and
    // 196 gives 2.
    return std::to_string(static_cast<std::int64_t>(std::trunc(std::sqrt(static_cast<double>(experience)) / 7.0)));
}

bool validEmail(std::string_view text) {
    // The local part is atom words joined by single dots, or quoted strings. The domain is
    // dot-separated labels that start with a letter and hold letters, digits and inner hyphens.
    enum State { LocalStart, LocalWord, Quoted, QuotedEscape, AfterQuote, AfterDot, LabelStart, Label, AfterHyphen };
    State state = LocalStart;
    // Starts at 1 and grows at each dot after a label, so the domain needs at least one dot.
    int labels = 1;
    for (char ch : text) {
        unsigned char c = static_cast<unsigned char>(ch);
        switch (state) {
        case LocalStart:
        case AfterDot:
            if (isAtom(c)) state = LocalWord;
            else if (c == '"') state = Quoted;
            else return false;
            break;
        case LocalWord:
            if (isAtom(c)) state = LocalWord;
            else if (c == '@') state = LabelStart;
            else if (c == '.') state = AfterDot;
            else return false;
            break;
        case Quoted:
            // Inside quotes every byte is taken except a closing quote, a backslash (which escapes
            // any one following byte) and CR.
            if (c == '"') state = AfterQuote;
            else if (c == '\\') state = QuotedEscape;
            else if (c == '\r') return false;
            break;
        case QuotedEscape:
            state = Quoted;
            break;
        case AfterQuote:
            if (c == '@') state = LabelStart;
            else if (c == '.') state = AfterDot;
            else return false;
            break;
        case LabelStart:
            if (isLetter(c)) state = Label;
            else return false;
            break;
        case Label:
            if (isLetter(c) || isDigit(c)) state = Label;
            else if (c == '-') state = AfterHyphen;
            else if (c == '.') { state = LabelStart; ++labels; }
            else return false;
            break;
        // Hyphens may repeat, but a label cannot end on one, since only Label is accepted at the
        // end.
        case AfterHyphen:
            if (c == '-') state = AfterHyphen;
            else if (isLetter(c) || isDigit(c)) state = Label;
            else return false;
            break;
        }
    }
    return state == Label && labels >= 2;
}

}  // namespace kf
