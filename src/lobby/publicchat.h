#pragma once
// Page 33, the public chat: the lines everybody sees, and a line to send with
// Enter. While the page is hidden, lines that come in are counted on the chat
// bar's button: "Public chat (n)" in a bold face; opening the page with that
// button restores "Public chat".

#include <functional>
#include <string>

#include "lobby/lobbypage.h"

class QLineEdit;
class QPushButton;
class QTextBrowser;

namespace kf {

class TPublicChatPage : public TLobbyPage {
public:
    static constexpr int kMaxText = 120;

    explicit TPublicChatPage(QWidget* parent = nullptr);

    // The chat bar's "Public chat" button: it opens this page (through
    // `open`) and carries the unread count.
    void attachButton(QPushButton* button, std::function<void()> open);
    // A line from the service (bytes of the game's code page): the time,
    // the sender, " -- " and the text; counted while the page is hidden.
    void addLine(const std::string& sender, const std::string& text);
    int unread() const { return unread_; }

    QTextBrowser* box;
    QLineEdit* input;

private:
    void opened();
    void showCount();

    QPushButton* button_ = nullptr;
    int unread_ = 0;
};

}  // namespace kf
