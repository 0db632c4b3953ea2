#pragma once
// The match window's input handlers, free of any window type: keys arrive as
// Windows virtual-key codes, the cursor in window pixels. What the buttons
// and keys do outside the input state goes through TMatchActions, which the
// match window (and, online, the game-server link) implements.

#include "engine/mousebutton.h"

namespace kf {

class TMatchActions {
public:
    virtual void leave() = 0;              // the leave button and a spectator's Esc
    virtual void stopSpectatorPing() = 0;  // Timer3
    virtual void sendChange() = 0;
    virtual void sendReady() = 0;
    virtual void tutorialBack() = 0;

protected:
    ~TMatchActions() = default;
};

void formKeyDown(int vk, TMatchActions& actions);
void formKeyUp(int vk);
void formKeyPress(char c);
void formMouseDown(MouseButton b);
void formMouseUp(MouseButton b);
void formMouseMove(int x, int y, int clientWidth, int clientHeight);
// The wheel's angle in eighths of a degree; one notch is 120.
constexpr int kWheelNotch = 120;
void formMouseWheel(int delta);
void formClick(TMatchActions& actions);
// The system may not close the match window; it is left through the leave actions.
inline bool formCloseQuery() { return false; }

// Esc: a spectator leaves at once; a player toggles the menu while playing.
void escapeAction(TMatchActions& actions);
}  // namespace kf
