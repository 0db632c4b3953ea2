#pragma once
// The lobby chat box: one coloured line per chat line shown while no match
// window is up. Texts are bytes of the game's code page.

#include <QString>

#include <string>

class QTextBrowser;

namespace kf {

class TForm1;

// Which of the four lobby colours ("lobbyColor1" .. 4) a chat kind uses.
int lobbyColourOf(int kind);

// The time, the sender, "(team) " when the team is set and not the own,
// "-- " and the text.
QString lobbyLineText(const QString& time, const std::string& sender, const std::string& team,
                      const std::string& text);

// Appends the line in the lobby colour of its kind, its web links clickable,
// with the current time in the locale's long format; the box then scrolls to
// its last line.
void appendLobbyLine(QTextBrowser* box, const std::string& sender, const std::string& team, const std::string& text,
                     int kind);

// Lines shown while no match window is up go to this window's chat box; its
// links open in the system's browser.
void connectLobbyChatBox(TForm1& form);

}  // namespace kf
