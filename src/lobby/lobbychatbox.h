#pragma once
// The lobby chat box as the info lines need it: one coloured line per call.
// Texts are bytes of the game's code page.

#include <string>

class QTextBrowser;

namespace kf {

class TForm1;

// The current time, the sender, "(team) " when the team is set and not the
// own, "-- " and the text, in the lobby colour of the line's kind; the box
// then scrolls to its last line.
void appendLobbyLine(QTextBrowser* box, const std::string& sender, const std::string& team, const std::string& text,
                     int kind);

// Lines shown while no match window is up go to this window's chat box.
void connectLobbyChatBox(TForm1& form);

}  // namespace kf
