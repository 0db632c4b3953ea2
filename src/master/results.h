#pragma once
// The `result` record's codes as the client shows them: a message box or an
// info line with the code's fixed text, then the code's further effect. The
// effects belong to the pages and links that own them, which implement
// TResultEffects; a code without text or effect and an unknown code change
// nothing.

#include <string_view>

namespace kf {

class TResultEffects {
public:
    virtual void trainingServerGone() = 0;   // 4: empty the training lists, ask again from index 1
    virtual void serverFull() = 0;           // 5: close the game-server link and the UDP socket
    virtual void invited() = 0;              // 10: the profile's "Invite" button goes off
    virtual void invitationsChanged() = 0;   // 12: reload the own pending invitations
    virtual void hidePages() = 0;            // 13: hide every lobby page
    virtual void challengeServerGone() = 0;  // 15: empty the challenge lists, ask again from index 1
    virtual void teamChanged() = 0;          // 16: reload the own team's page
    virtual void spectatorsOff() = 0;        // 18: close the game-server link
    virtual void playerChanged() = 0;        // 20: reload the own player's page

protected:
    ~TResultEffects() = default;
};

// Where a code's text goes.
class TResultOutput {
public:
    virtual void resultBox(std::string_view text) = 0;
    virtual void resultLine(std::string_view text) = 0;

protected:
    ~TResultOutput() = default;
};

using TResultEffect = void (TResultEffects::*)();

// The effect of a code, or nullptr for a code that has none.
TResultEffect resultEffect(int code);

// Shows the code's text, then runs its effect.
void applyResult(int code, TResultEffects& effects, TResultOutput& out);

}  // namespace kf
