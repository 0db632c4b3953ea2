#pragma once
// Page 32: the questions players ask most, with their answers, as a
// read-only rich text built by the client (at start-up and on every press of
// "FAQ").

#include <QColor>
#include <QStringList>

#include <vector>

#include "lobby/lobbypage.h"

class QTextBrowser;

namespace kf {

struct TFaqEntry {
    QString question;
    // Answer lines; an empty line separates two blocks of the answer.
    QStringList answer;
};

// The sixteen questions and their answers, in the page's order.
const std::vector<TFaqEntry>& faqEntries();

namespace faqLook {
inline constexpr int titleSize = 16;  // points
inline constexpr int textSize = 8;
inline const QColor question{32, 192, 252};
inline const QColor answer{185, 183, 174};
}  // namespace faqLook

class TFaqPage : public TLobbyPage {
public:
    explicit TFaqPage(QWidget* parent = nullptr);
    // Writes the text anew and scrolls to its top.
    void rebuild();
    QTextBrowser* text() const { return text_; }

private:
    QTextBrowser* text_;
};

}  // namespace kf
