/*
 * Maps Linux input key codes to Windows virtual-key codes, and virtual-key codes to the names
 * shown to the player. A table of key positions covers most keys, and a computed range covers F13
 * to F24. Names come first from ranges for letters, digits, keypad digits and function keys, then
 * from a switch, and otherwise from a generic "Key <n>".
 */
#include "core/vkeys.h"

namespace kf {
namespace {

// One table row: a Linux input key code and the virtual-key code it gives.
struct TKeyPosition {
    int code;  // Linux input key code
    int vk;
};

// One row per key of a PC keyboard (with the keypad, the media keys and
// F13-F24). Left and right modifiers give the plain Shift, Ctrl and Alt
// codes, as the key messages of the original platform do.
constexpr TKeyPosition kKeyPositions[] = {
    {1, vkEscape},     {2, '1'},         {3, '2'},          {4, '3'},
    {5, '4'},          {6, '5'},         {7, '6'},          {8, '7'},
    {9, '8'},          {10, '9'},        {11, '0'},         {12, vkOemMinus},
    {13, vkOemPlus},   {14, vkBack},     {15, vkTab},       {16, 'Q'},
    {17, 'W'},         {18, 'E'},        {19, 'R'},         {20, 'T'},
    {21, 'Y'},         {22, 'U'},        {23, 'I'},         {24, 'O'},
    {25, 'P'},         {26, vkOem4},     {27, vkOem6},      {28, vkReturn},
    {29, vkControl},   {30, 'A'},        {31, 'S'},         {32, 'D'},
    {33, 'F'},         {34, 'G'},        {35, 'H'},         {36, 'J'},
    {37, 'K'},         {38, 'L'},        {39, vkOem1},      {40, vkOem7},
    {41, vkOem3},      {42, vkShift},    {43, vkOem5},      {44, 'Z'},
    {45, 'X'},         {46, 'C'},        {47, 'V'},         {48, 'B'},
    {49, 'N'},         {50, 'M'},        {51, vkOemComma},  {52, vkOemPeriod},
    {53, vkOem2},      {54, vkShift},    {55, vkMultiply},  {56, vkMenu},
    {57, vkSpace},     {58, vkCapital},  {59, vkF1},        {60, vkF2},
    {61, vkF3},        {62, vkF4},       {63, vkF5},        {64, vkF6},
    {65, vkF7},        {66, vkF8},       {67, vkF9},        {68, vkF10},
    {69, vkNumLock},   {70, vkScroll},   {71, vkNumpad0 + 7}, {72, vkNumpad0 + 8},
    {73, vkNumpad0 + 9}, {74, vkSubtract}, {75, vkNumpad0 + 4}, {76, vkNumpad0 + 5},
    {77, vkNumpad0 + 6}, {78, vkAdd},    {79, vkNumpad0 + 1}, {80, vkNumpad0 + 2},
    {81, vkNumpad0 + 3}, {82, vkNumpad0}, {83, vkDecimal},  {86, vkOem102},
    {87, vkF11},       {88, vkF12},      {96, vkReturn},    {97, vkControl},
    {98, vkDivide},    {99, vkSnapshot}, {100, vkMenu},     {102, vkHome},
    {103, vkUp},       {104, vkPrior},   {105, vkLeft},     {106, vkRight},
    {107, vkEnd},      {108, vkDown},    {109, vkNext},     {110, vkInsert},
    {111, vkDelete},   {113, vkVolumeMute}, {114, vkVolumeDown}, {115, vkVolumeUp},
    {119, vkPause},    {121, vkSeparator}, {125, vkLWin},   {126, vkRWin},
    {127, vkApps},     {163, vkMediaNext}, {164, vkMediaPlayPause}, {165, vkMediaPrev},
    {166, vkMediaStop},
};

// F13 to F24 follow each other in both numberings.
constexpr int kLinuxF13 = 183, kLinuxF24 = 194;

// Names for codes outside the letter, digit, keypad-digit and F-key ranges; nullptr when a code
// has none, which vkName turns into "Key <n>". Punctuation keys are named by their unshifted US
// character. The left and right Shift, Ctrl and Alt codes have names here, although the key table
// only produces the plain modifier codes, so these names serve codes that reach vkName by other
// routes.
const char* namedKey(int vk) {
    switch (vk) {
    case vkBack: return "Backspace";
    case vkTab: return "Tab";
    case vkClear: return "Clear";
    case vkReturn: return "Enter";
    case vkShift: return "Shift";
    case vkControl: return "Ctrl";
    case vkMenu: return "Alt";
    case vkPause: return "Pause";
    case vkCapital: return "Caps Lock";
    case vkEscape: return "Esc";
    case vkSpace: return "Space";
    case vkPrior: return "Page Up";
    case vkNext: return "Page Down";
    case vkEnd: return "End";
    case vkHome: return "Home";
    case vkLeft: return "Left";
    case vkUp: return "Up";
    case vkRight: return "Right";
    case vkDown: return "Down";
    case vkSnapshot: return "Print Screen";
    case vkInsert: return "Insert";
    case vkDelete: return "Delete";
    case vkLWin: return "Left Windows";
    case vkRWin: return "Right Windows";
    case vkApps: return "Menu";
    case vkMultiply: return "Num *";
    case vkAdd: return "Num +";
    case vkSeparator: return "Num ,";
    case vkSubtract: return "Num -";
    case vkDecimal: return "Num .";
    case vkDivide: return "Num /";
    case vkNumLock: return "Num Lock";
    case vkScroll: return "Scroll Lock";
    case vkLShift: return "Left Shift";
    case vkRShift: return "Right Shift";
    case vkLControl: return "Left Ctrl";
    case vkRControl: return "Right Ctrl";
    case vkLMenu: return "Left Alt";
    case vkRMenu: return "Right Alt";
    case vkVolumeMute: return "Mute";
    case vkVolumeDown: return "Volume Down";
    case vkVolumeUp: return "Volume Up";
    case vkMediaNext: return "Next Track";
    case vkMediaPrev: return "Previous Track";
    case vkMediaStop: return "Stop";
    case vkMediaPlayPause: return "Play/Pause";
    case vkOem1: return ";";
    case vkOemPlus: return "=";
    case vkOemComma: return ",";
    case vkOemMinus: return "-";
    case vkOemPeriod: return ".";
    case vkOem2: return "/";
    case vkOem3: return "`";
    case vkOem4: return "[";
    case vkOem5: return "\\";
    case vkOem6: return "]";
    case vkOem7: return "'";
    case vkOem102: return "<";
    default: return nullptr;
    }
}

}  // namespace

std::string vkName(int vk) {
    // 0 means no key and shows as empty text.
    if (vk == vkNone) return {};
    // Letters and top-row digits are their own ASCII characters, so 0x41 prints as "A" and 0x31 as
    // "1".
    if ((vk >= vkA && vk <= vkZ) || (vk >= vk0 && vk <= vk9))
        return std::string(1, static_cast<char>(vk));
    // Example: 0x63 gives "Num 3".
    if (vk >= vkNumpad0 && vk <= vkNumpad9)
        return "Num " + std::to_string(vk - vkNumpad0);
    // vkF1..vkF24 are consecutive, so 0x7B gives "F12" and 0x87 gives "F24".
    if (vk >= vkF1 && vk <= vkF24) return "F" + std::to_string(vk - vkF1 + 1);
    if (const char* name = namedKey(vk)) return name;
    // Fallback for codes with no name, for example 0xFF gives "Key 255".
    return "Key " + std::to_string(vk);
}

int vkFromLinuxKeyCode(int code) {
    // F13..F24 are computed rather than tabled: Linux 183 gives vkF1 + 12 = 0x7C (F13), and 194
    // gives 0x87 (F24).
    if (code >= kLinuxF13 && code <= kLinuxF24) return vkF1 + 12 + (code - kLinuxF13);
    // Linear search in which the first matching row wins. Several Linux codes share a result: both
    // Shifts give vkShift and both Enters give vkReturn.
    for (const TKeyPosition& k : kKeyPositions)
        if (k.code == code) return k.vk;
    // Codes with no row, such as 84 or 85, give vkNone.
    return vkNone;
}

}  // namespace kf
