#pragma once
// The `result` record's codes as the client shows them: a message box or an
// info line with the code's fixed text, then the code's further effect. The
// effects belong to the pages and links that own them; each is a named
// handler here that its owner fills. An unfilled effect, a code without text
// and an unknown code change nothing.

#include <functional>
#include <string_view>

namespace kf {

struct TResultEffects {
    std::function<void()> trainingServerGone;   // 4: empty the training lists, ask again from index 1
    std::function<void()> serverFull;           // 5: close the game-server link and the UDP socket
    std::function<void()> invited;              // 10: the profile's "Invite" button goes off
    std::function<void()> invitationsChanged;   // 12: reload the own pending invitations
    std::function<void()> hidePages;            // 13: hide every lobby page
    std::function<void()> challengeServerGone;  // 15: empty the challenge lists, ask again from index 1
    std::function<void()> teamChanged;          // 16: reload the own team's page
    std::function<void()> spectatorsOff;        // 18: close the game-server link
    std::function<void()> playerChanged;        // 20: reload the own player's page
};

// Where a code's text goes.
struct TResultOutput {
    std::function<void(std::string_view text)> messageBox;
    std::function<void(std::string_view text)> infoLine;
};

// The effect of a code, or nullptr for a code that has none.
std::function<void()> TResultEffects::*resultEffect(int code);

// Shows the code's text, then runs its effect.
void applyResult(int code, const TResultEffects& effects, const TResultOutput& out);

}  // namespace kf
