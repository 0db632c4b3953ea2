#pragma once
// Qt keys as the Windows virtual-key codes the game's handlers and the
// settings speak: the match window's controls and the settings page's key
// dialog read keys through this one table.
//
// A key is taken by its physical position: on Linux the window system's scan
// code is the X/xkb key code, the Linux input key code plus 8, and the core
// table maps that position. Events without a scan code (synthesised ones, and
// window systems that report none) fall back to the Qt key, read as the key
// that carries it on a US layout; the keypad flag tells the numeric keypad
// from the main keys there.

namespace kf {

// 0 for keys the game has no code for.
int virtualKeyFromQt(int qtKey, bool keypad = false, unsigned nativeScanCode = 0);

// The fallback alone: the Qt key as the key of a US layout that produces it.
int virtualKeyFromQtKey(int qtKey, bool keypad);

}  // namespace kf
