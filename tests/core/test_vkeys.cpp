/*
 * Checks the names vkName gives to virtual-key codes and the mapping of Linux input key codes to
 * virtual-key codes. The mapping tests read each result back through vkName, so a physical key
 * passes when it ends up with the right name. Unknown Linux key codes must map to 0, which vkName
 * shows as an empty name. Nonzero codes without a name show as "Key" followed by their decimal
 * number, and negative codes are included in that rule.
 */
#include "core/vkeys.h"

#include <gtest/gtest.h>

namespace kf {
namespace {

// Pairs a virtual-key code with the exact text vkName must return for it.
struct NameCase {
    int vk;
    const char* name;
};

TEST(VirtualKeyNames, NamesThePlayerSees) {
    const NameCase cases[] = {
        {0x41, "A"},           {0x51, "Q"},        {0x5A, "Z"},
        {0x30, "0"},           {0x39, "9"},        {0x60, "Num 0"},
        {0x61, "Num 1"},       {0x69, "Num 9"},    {0x6A, "Num *"},
        {0x6B, "Num +"},       {0x6D, "Num -"},    {0x6E, "Num ."},
        {0x6F, "Num /"},       {0x70, "F1"},       {0x7B, "F12"},
        {0x87, "F24"},         {0x2D, "Insert"},   {0x2E, "Delete"},
        {0x24, "Home"},        {0x23, "End"},      {0x21, "Page Up"},
        {0x22, "Page Down"},   {0x20, "Space"},    {0x0D, "Enter"},
        {0x1B, "Esc"},         {0x08, "Backspace"}, {0x09, "Tab"},
        {0x25, "Left"},        {0x26, "Up"},       {0x27, "Right"},
        {0x28, "Down"},        {0xBA, ";"},        {0xBF, "/"},
        {0xDC, "\\"},          {0xDE, "'"},        {0x90, "Num Lock"},
        {0xA2, "Left Ctrl"},   {0xA5, "Right Alt"},
    };
    // The failure message streams the code in decimal, the same form vkName uses for codes it has
    // no name for.
    for (const NameCase& c : cases) EXPECT_EQ(vkName(c.vk), c.name) << "vk " << c.vk;
}

TEST(VirtualKeyNames, NoKeyIsBlankAndUnknownCodesShowTheirNumber) {
    EXPECT_EQ(vkName(0), "");
    EXPECT_EQ(vkName(0x07), "Key 7");
    // 0x40 sits between 0x39 ("9") and 0x41 ("A") and has no name, so it falls back to "Key 64".
    EXPECT_EQ(vkName(0x40), "Key 64");  // between the digits and the letters
    EXPECT_EQ(vkName(300), "Key 300");
    // The fallback keeps the sign, so -1 gives "Key -1" rather than some wrapped unsigned value.
    EXPECT_EQ(vkName(-1), "Key -1");
}

// Linux input key codes of physical keys and the code the game must see.
struct PositionCase {
    int code;
    const char* name;
};

TEST(VirtualKeysByPosition, EveryKindOfKey) {
    const PositionCase cases[] = {
        {30, "A"},          {16, "Q"},          {44, "Z"},           {50, "M"},
        {2, "1"},           {6, "5"},           {11, "0"},           {59, "F1"},
        {68, "F10"},        {87, "F11"},        {88, "F12"},         {183, "F13"},
        {194, "F24"},       {1, "Esc"},         {14, "Backspace"},   {15, "Tab"},
        {28, "Enter"},      {96, "Enter"},      {57, "Space"},       {58, "Caps Lock"},
        {42, "Shift"},      {54, "Shift"},      {29, "Ctrl"},        {97, "Ctrl"},
        {56, "Alt"},        {100, "Alt"},       {125, "Left Windows"}, {127, "Menu"},
        {110, "Insert"},    {111, "Delete"},    {102, "Home"},       {107, "End"},
        {104, "Page Up"},   {109, "Page Down"}, {103, "Up"},         {108, "Down"},
        {105, "Left"},      {106, "Right"},     {99, "Print Screen"}, {119, "Pause"},
        {70, "Scroll Lock"}, {69, "Num Lock"},  {82, "Num 0"},       {79, "Num 1"},
        {80, "Num 2"},      {81, "Num 3"},      {75, "Num 4"},       {76, "Num 5"},
        {77, "Num 6"},      {71, "Num 7"},      {72, "Num 8"},       {73, "Num 9"},
        {83, "Num ."},      {98, "Num /"},      {55, "Num *"},       {74, "Num -"},
        {78, "Num +"},      {12, "-"},          {13, "="},           {26, "["},
        {27, "]"},          {39, ";"},          {40, "'"},           {41, "`"},
        {43, "\\"},         {51, ","},          {52, "."},           {53, "/"},
        {86, "<"},          {113, "Mute"},      {115, "Volume Up"},
    };
    // Several physical keys share one name: 42 and 54 both read "Shift", and 28 and 96 both read
    // "Enter". This loop therefore checks names, and only the next test pins exact codes.
    for (const PositionCase& c : cases)
        EXPECT_EQ(vkName(vkFromLinuxKeyCode(c.code)), c.name) << "key code " << c.code;
}

TEST(VirtualKeysByPosition, CodesTheSettingsStore) {
    // The defaults of "tackle key" and "jump key", and Shift as the key
    // dialog stores it.
    EXPECT_EQ(vkFromLinuxKeyCode(30), 65);
    EXPECT_EQ(vkFromLinuxKeyCode(16), 81);
    // Left Shift (42) must give 16, which vkName names plain "Shift", not a left-hand code.
    EXPECT_EQ(vkFromLinuxKeyCode(42), 16);
    // The keypad's digits are not the digit row's: they select no camera.
    for (int code : {79, 80, 81, 75, 76}) EXPECT_GE(vkFromLinuxKeyCode(code), vkNumpad0) << code;
}

TEST(VirtualKeysByPosition, UnknownPositionsGiveNoCode) {
    // Zero, negative values, gaps such as 84 and codes far beyond any key all give 0.
    for (int code : {0, -1, 84, 240, 0x2ff, 100000}) EXPECT_EQ(vkFromLinuxKeyCode(code), 0) << code;
}

}  // namespace
}  // namespace kf
