#include "core/vkeys.h"

namespace kf {
namespace {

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
    if (vk == vkNone) return {};
    if ((vk >= vkA && vk <= vkZ) || (vk >= vk0 && vk <= vk9))
        return std::string(1, static_cast<char>(vk));
    if (vk >= vkNumpad0 && vk <= vkNumpad9)
        return "Num " + std::to_string(vk - vkNumpad0);
    if (vk >= vkF1 && vk <= vkF24) return "F" + std::to_string(vk - vkF1 + 1);
    if (const char* name = namedKey(vk)) return name;
    return "Key " + std::to_string(vk);
}

}  // namespace kf
