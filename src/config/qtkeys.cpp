/*
 * Turns a Qt key event into a Windows virtual-key code. On Linux the X key code is tried first
 * through the core table. Otherwise the Qt key is looked up by ranges, then among the symbols that
 * depend on the keypad, then in the fixed table. The order matters because some Qt keys appear in
 * more than one place.
 */
#include "config/qtkeys.h"

#include <Qt>

#include "core/vkeys.h"

namespace kf {
namespace {

// One fixed pairing of a Qt key with the virtual-key code it maps to.
struct TQtKeyRow {
    int qtKey;
    int vk;
};

// Keys whose code does not depend on the keypad flag. Shifted symbols give
// the key they lie on (Qt reports '!' for Shift+1).
constexpr TQtKeyRow kMainKeys[] = {
    {Qt::Key_Escape, vkEscape},       {Qt::Key_Tab, vkTab},
    {Qt::Key_Backtab, vkTab},         {Qt::Key_Backspace, vkBack},
    {Qt::Key_Return, vkReturn},       {Qt::Key_Enter, vkReturn},
    {Qt::Key_Insert, vkInsert},       {Qt::Key_Delete, vkDelete},
    {Qt::Key_Pause, vkPause},         {Qt::Key_Print, vkSnapshot},
    {Qt::Key_SysReq, vkSnapshot},     {Qt::Key_Clear, vkClear},
    {Qt::Key_Home, vkHome},           {Qt::Key_End, vkEnd},
    {Qt::Key_Left, vkLeft},           {Qt::Key_Up, vkUp},
    {Qt::Key_Right, vkRight},         {Qt::Key_Down, vkDown},
    {Qt::Key_PageUp, vkPrior},        {Qt::Key_PageDown, vkNext},
    {Qt::Key_Shift, vkShift},         {Qt::Key_Control, vkControl},
    {Qt::Key_Alt, vkMenu},            {Qt::Key_AltGr, vkMenu},
    {Qt::Key_Meta, vkLWin},           {Qt::Key_Super_L, vkLWin},
    {Qt::Key_Super_R, vkRWin},        {Qt::Key_Menu, vkApps},
    {Qt::Key_CapsLock, vkCapital},    {Qt::Key_NumLock, vkNumLock},
    {Qt::Key_ScrollLock, vkScroll},   {Qt::Key_Space, vkSpace},
    {Qt::Key_VolumeMute, vkVolumeMute}, {Qt::Key_VolumeDown, vkVolumeDown},
    {Qt::Key_VolumeUp, vkVolumeUp},   {Qt::Key_MediaNext, vkMediaNext},
    {Qt::Key_MediaPrevious, vkMediaPrev}, {Qt::Key_MediaStop, vkMediaStop},
    {Qt::Key_MediaPlay, vkMediaPlayPause}, {Qt::Key_MediaTogglePlayPause, vkMediaPlayPause},
    {Qt::Key_Exclam, '1'},            {Qt::Key_At, '2'},
    {Qt::Key_NumberSign, '3'},        {Qt::Key_Dollar, '4'},
    {Qt::Key_Percent, '5'},           {Qt::Key_AsciiCircum, '6'},
    {Qt::Key_Ampersand, '7'},         {Qt::Key_ParenLeft, '9'},
    {Qt::Key_ParenRight, '0'},        {Qt::Key_Semicolon, vkOem1},
    {Qt::Key_Colon, vkOem1},          {Qt::Key_Equal, vkOemPlus},
    {Qt::Key_Comma, vkOemComma},      {Qt::Key_Less, vkOemComma},
    {Qt::Key_Underscore, vkOemMinus}, {Qt::Key_Greater, vkOemPeriod},
    {Qt::Key_Question, vkOem2},       {Qt::Key_QuoteLeft, vkOem3},
    {Qt::Key_AsciiTilde, vkOem3},     {Qt::Key_BracketLeft, vkOem4},
    {Qt::Key_BraceLeft, vkOem4},      {Qt::Key_Backslash, vkOem5},
    {Qt::Key_Bar, vkOem5},            {Qt::Key_BracketRight, vkOem6},
    {Qt::Key_BraceRight, vkOem6},     {Qt::Key_Apostrophe, vkOem7},
    {Qt::Key_QuoteDbl, vkOem7},
};

// Symbols that are both a main key and a keypad key: (main, keypad).
struct TSharedSymbol {
    // The Qt key; the keypad flag picks mainVk or keypadVk for it.
    int qtKey;
    int mainVk;
    int keypadVk;
};

// Searched before kMainKeys. The asterisk has no row of its own there, so on the main keyboard it
// reads as the 8 key it sits on.
constexpr TSharedSymbol kSharedSymbols[] = {
    {Qt::Key_Asterisk, '8', vkMultiply},
    {Qt::Key_Plus, vkOemPlus, vkAdd},
    {Qt::Key_Minus, vkOemMinus, vkSubtract},
    {Qt::Key_Slash, vkOem2, vkDivide},
    {Qt::Key_Period, vkOemPeriod, vkDecimal},
};

}  // namespace

int virtualKeyFromQtKey(int k, bool keypad) {
    // Letters, digits and F1 to F24 run contiguously in both code sets, so an offset maps them:
    // Qt::Key_C gives vkA + 2, and Qt::Key_F5 gives vkF1 + 4.
    if (k >= Qt::Key_A && k <= Qt::Key_Z) return vkA + (k - Qt::Key_A);
    if (k >= Qt::Key_0 && k <= Qt::Key_9) return (keypad ? vkNumpad0 : vk0) + (k - Qt::Key_0);
    if (k >= Qt::Key_F1 && k <= Qt::Key_F24) return vkF1 + (k - Qt::Key_F1);
    for (const TSharedSymbol& s : kSharedSymbols)
        if (s.qtKey == k) return keypad ? s.keypadVk : s.mainVk;
    // The keypad's comma where the locale's decimal sign is a comma.
    if (k == Qt::Key_Comma && keypad) return vkDecimal;
    // Searched only after the keypad comma check, because kMainKeys maps Qt::Key_Comma to the main
    // comma key.
    for (const TQtKeyRow& r : kMainKeys)
        if (r.qtKey == k) return r.vk;
    // Keys that fall in no range and no table give vkNone.
    return vkNone;
}

int virtualKeyFromQt(int qtKey, bool keypad, unsigned nativeScanCode) {
#if defined(Q_OS_LINUX)
    constexpr unsigned kXKeyCodeOffset = 8;
    // Codes of 8 and below, including 0 for an event without a scan code, skip the table; X key
    // code 10 is looked up as 2.
    if (nativeScanCode > kXKeyCodeOffset) {
        const int vk = vkFromLinuxKeyCode(int(nativeScanCode - kXKeyCodeOffset));
        // A code the table does not know falls back to the Qt key.
        if (vk != vkNone) return vk;
    }
#else
    (void)nativeScanCode;
#endif
    return virtualKeyFromQtKey(qtKey, keypad);
}

}  // namespace kf
