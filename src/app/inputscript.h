#pragma once
// Timed mouse and keyboard events for tests and demonstrations, played
// through the match window's real handlers. One event per line:
//
//   <frame> move <x> <y>          cursor to a point of the virtual 1024 x 768 screen
//   <frame> press left|right|middle
//   <frame> release left|right|middle
//   <frame> click                 left press and release (a button click)
//   <frame> keydown <key> / keyup <key> / key <key>   key: A..Z, 0..9, F1..F12, Esc, Enter, Backspace, Space
//   <frame> type <text>           characters to the chat line
//   <frame> screenshot <file.png> saves that frame as drawn (frame 1 or later)
//   <frame> quit                  ends the program once that frame is drawn
//
// Blank lines and lines starting with "#" are ignored. Frame 0 is the first
// frame the window draws with the script attached. The events of a frame are
// played before it is drawn, so a screenshot at frame N shows every event of
// frames up to N, whatever their order in the file, and none of frame N + 1.

#include <functional>
#include <string>
#include <vector>

namespace kf {

class TMyApp;

struct TScriptEvent {
    long frame = 0;
    std::string verb;
    std::vector<std::string> args;
};

// Parses a script; a malformed line is reported in *error with its number.
bool parseInputScript(const std::string& text, std::vector<TScriptEvent>* events, std::string* error);

// Qt key code of a key name of the script, 0 when unknown.
int scriptKey(const std::string& name);

class TInputScript {
public:
    // Events in any order; they are played by frame, and in file order within
    // a frame. `quit` is what ends the program (or the test's loop).
    TInputScript(std::vector<TScriptEvent> events, std::function<void()> quit);
    // Called as frame `frame` starts, before it is drawn: plays the events
    // due by then, and asks for the screenshots of the next frame (a grab
    // draws a frame of its own, so it has to be asked for a frame early).
    void play(TMyApp& app, long frame);

private:
    friend void attachScript(TMyApp& window, TInputScript& script);

    std::function<void(const std::string& file)> screenshot_;  // set when the script is attached
    std::function<void()> quit_;
    void apply(TMyApp& app, const TScriptEvent& e);
    std::vector<TScriptEvent> events_;       // every event but the screenshots, by frame
    std::vector<TScriptEvent> screenshots_;  // by frame
    std::size_t next_ = 0, nextShot_ = 0;
};

// Plays the script in the window from the next frame it draws (the script's
// frame 0) and saves its screenshots: each is grabbed from an event posted to
// the event loop, and the window's timer waits meanwhile, so the grab draws
// the frame asked for. A screenshot that cannot be saved is reported on stderr.
void attachScript(TMyApp& window, TInputScript& script);

}  // namespace kf
