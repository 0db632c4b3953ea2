#pragma once
// Page 9: what changed in each version of the game, newest first, in a
// read-only text box.

#include "lobby/lobbypage.h"

class QPlainTextEdit;

namespace kf {

// The log's text, as the page shows it.
const char* versionLogText();

class TVersionLogPage : public TLobbyPage {
public:
    explicit TVersionLogPage(QWidget* parent = nullptr);
    QPlainTextEdit* text() const { return text_; }

private:
    QPlainTextEdit* text_;
};

}  // namespace kf
