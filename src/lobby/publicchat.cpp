/*
 * Runs the public chat page. Enter sends the typed line through sendPublicLine and clears the box
 * only when the line was sent. Incoming lines are added with the time and sender, and while the
 * page is hidden each one raises unread_. showCount writes unread_ onto the attached button, and
 * opening the page through that button resets the count to 0.
 */
#include "lobby/publicchat.h"

#include <QLineEdit>
#include <QPushButton>
#include <QTextBrowser>

#include "chat/lobbychat.h"
#include "lobby/chattext.h"

namespace kf {

TPublicChatPage::TPublicChatPage(QWidget* parent) : TLobbyPage(QStringLiteral("Public chat"), parent) {
    box = new QTextBrowser(this);
    box->setObjectName(QStringLiteral("publicChatBox"));
    box->setGeometry(16, 40, 992, 464);
    box->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    openLinksInBrowser(box);
    input = new QLineEdit(this);
    input->setObjectName(QStringLiteral("publicChatText"));
    input->setMaxLength(kMaxText);
    input->setGeometry(16, 512, 992, 24);
    connect(input, &QLineEdit::returnPressed, this, [this] {
        const TSendOutcome out = sendPublicLine(wireText(input->text()));
        // A line that was not sent stays in the box so the player can try again.
        if (out == TSendOutcome::sent) input->clear();
    });
}

void TPublicChatPage::attachButton(QPushButton* button, std::function<void()> open) {
    button_ = button;
    connect(button, &QPushButton::clicked, this, [this, open = std::move(open)] {
        // The owner's open() runs first, then opened() clears the count and puts the cursor in the
        // line box.
        if (open) open();
        opened();
    });
}

void TPublicChatPage::addLine(const std::string& sender, const std::string& text) {
    const QString head = chatTimeNow() + ' ' + shownText(sender) + QStringLiteral(" -- ");
    // Links in the box's own text colour (the skin's), underlined.
    const QString colour = box->palette().color(QPalette::Text).name();
    // The time-and-sender head is escaped here as plain text, while the message goes through
    // linkedHtml to get its links.
    appendChatParagraph(box, head.toHtmlEscaped() + linkedHtml(shownText(text), colour));
    // Lines that arrive while the page is visible are read at once. Three lines while hidden give
    // "Public chat (3)", and the next one while shown resets the count to 0.
    if (isHidden()) ++unread_;
    else unread_ = 0;
    showCount();
}

void TPublicChatPage::opened() {
    unread_ = 0;
    showCount();
    input->setFocus();
}

void TPublicChatPage::showCount() {
    if (!button_) return;
    if (unread_ == 0) {
        button_->setText(QStringLiteral("Public chat"));
        // An empty style sheet returns the button to the skin's look.
        button_->setStyleSheet({});
        return;
    }
    button_->setText(QStringLiteral("Public chat (%1)").arg(unread_));
    button_->setStyleSheet(QStringLiteral("font-weight: bold;"));
}

}  // namespace kf
