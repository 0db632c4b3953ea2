#pragma once
// Sending from the lobby: the chat bar's line (kind, target, text; Enter) and
// the public chat page's line. The rules live here, free of widgets; the
// lobby hands over what its boxes hold (bytes of the game's code page) and
// clears its text box unless the line was held back or ignored.

#include <string_view>

namespace kf {

enum class TSendOutcome {
    ignored,   // nothing to send: no kind chosen, an empty text or target, no own team
    question,  // "/info " or "/team" went to the master server; the box is cleared
    held,      // the cooldown runs: nothing sent, the text stays
    notSent,   // the link is down: nothing sent (an info line says so), the text stays
    sent,      // sent and echoed; the box is cleared
};

// Enter in the chat bar's text box. kind: 1 "User", 2 "Team", 3 "Ownteam",
// 0 while no kind is chosen. The target box counts for "User" and "Team";
// "Ownteam" goes to the own team. Target and text are cut to the fields.
TSendOutcome sendLobbyLine(int kind, std::string_view target, std::string_view text);

// Enter in the public chat page's box: no commands and no echo (the line
// comes back from the service like everybody else's).
TSendOutcome sendPublicLine(std::string_view text);

}  // namespace kf
