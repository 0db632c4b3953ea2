#pragma once
// Windows virtual-key codes, the key numbers the settings store and the
// match window's handlers speak ("tackle key" 65 is A). Letters and top-row
// digits are their upper-case ASCII codes ('A' == 0x41, '1' == 0x31).
#include <string>

namespace kf {

enum TVirtualKey : int {
    vkNone = 0,
    vkBack = 0x08,
    vkTab = 0x09,
    vkClear = 0x0C,
    vkReturn = 0x0D,
    vkShift = 0x10,
    vkControl = 0x11,
    vkMenu = 0x12,  // Alt
    vkPause = 0x13,
    vkCapital = 0x14,  // Caps Lock
    vkEscape = 0x1B,
    vkSpace = 0x20,
    vkPrior = 0x21,  // Page Up
    vkNext = 0x22,   // Page Down
    vkEnd = 0x23,
    vkHome = 0x24,
    vkLeft = 0x25,
    vkUp = 0x26,
    vkRight = 0x27,
    vkDown = 0x28,
    vkSnapshot = 0x2C,  // Print Screen
    vkInsert = 0x2D,
    vkDelete = 0x2E,
    vk0 = 0x30,
    vk9 = 0x39,
    vkA = 0x41,
    vkZ = 0x5A,
    vkLWin = 0x5B,
    vkRWin = 0x5C,
    vkApps = 0x5D,  // context-menu key
    vkNumpad0 = 0x60,
    vkNumpad9 = 0x69,
    vkMultiply = 0x6A,
    vkAdd = 0x6B,
    vkSeparator = 0x6C,
    vkSubtract = 0x6D,
    vkDecimal = 0x6E,
    vkDivide = 0x6F,
    vkF1 = 0x70,
    vkF2 = 0x71,
    vkF3 = 0x72,
    vkF4 = 0x73,
    vkF5 = 0x74,
    vkF6 = 0x75,
    vkF7 = 0x76,
    vkF8 = 0x77,
    vkF9 = 0x78,
    vkF10 = 0x79,
    vkF11 = 0x7A,
    vkF12 = 0x7B,
    vkF24 = 0x87,
    vkNumLock = 0x90,
    vkScroll = 0x91,
    vkLShift = 0xA0,
    vkRShift = 0xA1,
    vkLControl = 0xA2,
    vkRControl = 0xA3,
    vkLMenu = 0xA4,
    vkRMenu = 0xA5,
    vkVolumeMute = 0xAD,
    vkVolumeDown = 0xAE,
    vkVolumeUp = 0xAF,
    vkMediaNext = 0xB0,
    vkMediaPrev = 0xB1,
    vkMediaStop = 0xB2,
    vkMediaPlayPause = 0xB3,
    // Punctuation keys, named after what they carry on a US layout.
    vkOem1 = 0xBA,       // ; :
    vkOemPlus = 0xBB,    // = +
    vkOemComma = 0xBC,   // , <
    vkOemMinus = 0xBD,   // - _
    vkOemPeriod = 0xBE,  // . >
    vkOem2 = 0xBF,       // / ?
    vkOem3 = 0xC0,       // ` ~
    vkOem4 = 0xDB,       // [ {
    vkOem5 = 0xDC,       // \ |
    vkOem6 = 0xDD,       // ] }
    vkOem7 = 0xDE,       // ' "
    vkOem102 = 0xE2,     // the extra key left of Z on ISO keyboards
};

// The key's name as shown to the player ("A", "1", "Num 1", "Page Up",
// "F5"); "" for 0 and "Key <n>" for a code no keyboard key produces.
std::string vkName(int vk);

// The key of a PC keyboard at a physical position, given as a Linux input
// key code (KEY_A is 30), as the virtual-key code of that position on a US
// layout; 0 for keys the game has no code for. Letters, digits and
// punctuation follow the position, not the layout's characters, so the
// digit row selects cameras and a stored key stays the same key whatever
// layout is active. The numeric keypad gives its own codes whether Num Lock
// is on or off.
int vkFromLinuxKeyCode(int code);

}  // namespace kf
