/*
 * Keeps the version log as one raw string literal and shows it in a read-only plain-text box.
 * versionLogText hands out the same text, so the page and any other reader always see identical
 * content.
 */
#include "lobby/versionlogpage.h"

#include <QPlainTextEdit>

namespace kf {

namespace {

// The raw literal keeps the line breaks, indentation and quotes as written. The text starts right
// after the opening parenthesis and ends with a newline.
const char* const kVersionLog = R"(Version 0092
- New lobby skin "Night"; choose it under Settings.
- The start screen lists the twenty nations with the most players, with the
  totals of players and teams.
- Public chat has its own page; the button counts the lines you missed.
- Favourites: keep the players and teams you write to most in the chat's
  target list.

Version 0091
- Slow moving: a setting for players on slow connections.
- Grass quality can be set to Low for older graphics cards.
- F8 dresses both teams in plain red and blue kits.

Version 0090
- Spectator mode for challenge matches.
- Latest results of every team; match details show shots, corners, goal
  kicks and possession of both teams.

Version 0089
- Challenge matches: rating points for a win, a draw and a loss are shown
  before you challenge.
- A team needs three players online to play a match.
- Regional teams for new players in Europe and South America.

Version 0088
- The tutorial: seven steps from moving to shooting past a wall.
- Camera presets 1 to 4, key 5 turns the view round.
- /info and /team commands in the chat.

Version 0087
- Training servers can be protected by a room password.
- Player careers: appearances, goals and assists of every season.

Version 0086
- First public version.
)";

}  // namespace

// Returns the static literal, which stays valid for the whole run.
const char* versionLogText() { return kVersionLog; }

TVersionLogPage::TVersionLogPage(QWidget* parent) : TLobbyPage(QStringLiteral("Version log"), parent) {
    text_ = new QPlainTextEdit(this);
    text_->setObjectName(QStringLiteral("versionLog"));
    text_->setReadOnly(true);
    // The literal's bytes are decoded as UTF-8.
    text_->setPlainText(QString::fromUtf8(kVersionLog));
    text_->setGeometry(16, 40, 700, 470);
}

}  // namespace kf
