/*
 * Tests how Qt key events become the virtual key codes of core/vkeys.h. Without a scan code the Qt
 * key decides, read as the US-layout key that carries it; with a scan code the physical key
 * position decides, and the Qt key is used only when the position is unknown or the code is below
 * the X key code offset of 8.
 */
#include "config/qtkeys.h"

#include <gtest/gtest.h>

#include <Qt>

#include "core/vkeys.h"

namespace kf {
namespace {

// One expected mapping: the Qt key, whether the event came from the keypad, and the wanted virtual
// key, 0 where none fits.
struct QtKeyCase {
    int qtKey;
    bool keypad;
    int vk;
};

// Events without a scan code: the Qt key read as the US key that carries it.
TEST(QtKeys, WithoutScanCodeTheQtKeyDecides) {
    // Shifted symbols map to the key carrying them, for example Exclam to '1' and Asterisk to '8';
    // the keypad flag turns digits and operators into their keypad codes, while keypad Insert and
    // Down stay the plain keys.
    const QtKeyCase cases[] = {
        {Qt::Key_A, false, 'A'},           {Qt::Key_Q, false, 'Q'},
        {Qt::Key_1, false, '1'},           {Qt::Key_5, false, '5'},
        {Qt::Key_1, true, vkNumpad0 + 1},  {Qt::Key_0, true, vkNumpad0},
        {Qt::Key_9, true, vkNumpad9},      {Qt::Key_Exclam, false, '1'},
        {Qt::Key_ParenRight, false, '0'},  {Qt::Key_Asterisk, false, '8'},
        {Qt::Key_Asterisk, true, vkMultiply}, {Qt::Key_Plus, true, vkAdd},
        {Qt::Key_Plus, false, vkOemPlus},  {Qt::Key_Minus, true, vkSubtract},
        {Qt::Key_Minus, false, vkOemMinus}, {Qt::Key_Slash, true, vkDivide},
        {Qt::Key_Slash, false, vkOem2},    {Qt::Key_Period, true, vkDecimal},
        {Qt::Key_Comma, true, vkDecimal},  {Qt::Key_Comma, false, vkOemComma},
        {Qt::Key_Enter, true, vkReturn},   {Qt::Key_Return, false, vkReturn},
        {Qt::Key_Insert, false, vkInsert}, {Qt::Key_Insert, true, vkInsert},
        {Qt::Key_Home, false, vkHome},     {Qt::Key_End, false, vkEnd},
        {Qt::Key_PageUp, false, vkPrior},  {Qt::Key_PageDown, false, vkNext},
        {Qt::Key_Delete, false, vkDelete}, {Qt::Key_Left, false, vkLeft},
        {Qt::Key_Down, true, vkDown},      {Qt::Key_F1, false, vkF1},
        {Qt::Key_F12, false, vkF12},       {Qt::Key_F24, false, vkF24},
        {Qt::Key_Escape, false, vkEscape}, {Qt::Key_Backspace, false, vkBack},
        {Qt::Key_Tab, false, vkTab},       {Qt::Key_Space, false, vkSpace},
        {Qt::Key_Shift, false, vkShift},   {Qt::Key_Control, false, vkControl},
        {Qt::Key_Alt, false, vkMenu},      {Qt::Key_CapsLock, false, vkCapital},
        {Qt::Key_Semicolon, false, vkOem1}, {Qt::Key_Colon, false, vkOem1},
        {Qt::Key_Equal, false, vkOemPlus}, {Qt::Key_BracketLeft, false, vkOem4},
        {Qt::Key_BracketRight, false, vkOem6}, {Qt::Key_Backslash, false, vkOem5},
        {Qt::Key_Apostrophe, false, vkOem7}, {Qt::Key_QuoteLeft, false, vkOem3},
        {Qt::Key_Question, false, vkOem2}, {Qt::Key_Pause, false, vkPause},
        {Qt::Key_Print, false, vkSnapshot}, {Qt::Key_NumLock, false, vkNumLock},
        {Qt::Key_unknown, false, 0},       {0, false, 0},
        {Qt::Key_Eacute, false, 0},
    };
    for (const QtKeyCase& c : cases) {
        // Both entry points must agree when the scan code is 0.
        EXPECT_EQ(virtualKeyFromQtKey(c.qtKey, c.keypad), c.vk) << std::hex << "Qt key 0x" << c.qtKey;
        EXPECT_EQ(virtualKeyFromQt(c.qtKey, c.keypad, 0), c.vk) << std::hex << "Qt key 0x" << c.qtKey;
    }
}

// One event with its X scan code and the key expected whatever the layout or Num Lock produced.
struct ScanCase {
    int qtKey;
    bool keypad;
    unsigned scanCode;  // X key code: Linux input key code + 8
    int vk;
    const char* why;
};

// With a scan code the key's position decides, whatever the layout made of it.
TEST(QtKeys, ScanCodeGivesThePosition) {
    // Scan code 87 gives keypad 1 whether Num Lock made End or 1 of it; codes 7 and 248 fall back
    // to F5.
    const ScanCase cases[] = {
        {Qt::Key_Ampersand, false, 10, '1', "a layout with symbols on the digit row"},
        {Qt::Key_Exclam, false, 10, '1', "Shift held on the digit row"},
        {Qt::Key_Q, false, 38, 'A', "the A position of an AZERTY layout"},
        {Qt::Key_A, false, 24, 'Q', "the Q position of an AZERTY layout"},
        {Qt::Key_End, true, 87, vkNumpad0 + 1, "keypad 1 with Num Lock off"},
        {Qt::Key_1, true, 87, vkNumpad0 + 1, "keypad 1 with Num Lock on"},
        {Qt::Key_Insert, false, 118, vkInsert, "Insert"},
        {Qt::Key_PageUp, false, 112, vkPrior, "Page Up"},
        {Qt::Key_Odiaeresis, false, 47, vkOem1, "a national letter beside L"},
        {Qt::Key_Dead_Circumflex, false, 49, vkOem3, "a dead key left of 1"},
        {Qt::Key_Enter, true, 104, vkReturn, "the keypad's Enter"},
        {Qt::Key_Shift, false, 62, vkShift, "right Shift"},
        {Qt::Key_Eacute, false, 0, 0, "no scan code and a key no US layout has"},
        {Qt::Key_F5, false, 7, vkF5, "a code below the key code offset is no position"},
        {Qt::Key_F5, false, 8 + 240, vkF5, "an unknown position falls back to the Qt key"},
    };
    for (const ScanCase& c : cases) EXPECT_EQ(virtualKeyFromQt(c.qtKey, c.keypad, c.scanCode), c.vk) << c.why;
}

}  // namespace
}  // namespace kf
