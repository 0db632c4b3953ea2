/*
 * Connects the lobby chat bar's widgets to the chat and favourites code. The kind selector drives
 * the target box: User or Team clears it and refills its drop-down from that favourites list,
 * while Ownteam hides it. Editing the target relabels the favourites button according to whether
 * the name is listed, and Enter sends kind, target and text converted to the wire encoding.
 * Favourites errors are caught at each entry point and shown in a warning box.
 */
#include "lobby/chatinput.h"

#include <QComboBox>
#include <QLineEdit>
#include <QMessageBox>
#include <QPushButton>

#include "chat/ingamechat.h"
#include "chat/lobbychat.h"
#include "lobby/chatbar.h"
#include "lobby/chattext.h"
#include "lobby/favourites.h"

namespace kf {

namespace {

constexpr const char* kAdd = "Add to favourites";
constexpr const char* kRemove = "Remove from favourites";

}  // namespace

TChatInput::TChatInput(TChatBar& bar) : QObject(&bar), bar_(bar) {
    // The lambdas capture this; the connections are made with this object, a child of the bar, as
    // context, so they end when it is destroyed.
    connect(bar.kind, &QComboBox::currentIndexChanged, this, [this](int i) { kindChanged(i); });
    connect(bar.target, &QComboBox::editTextChanged, this, [this](const QString& t) { targetChanged(t); });
    connect(bar.favourites, &QPushButton::clicked, this, [this] { favouritesPressed(); });
    connect(bar.text, &QLineEdit::returnPressed, this, [this] { send(); });
    connect(bar.reply, &QPushButton::clicked, this, [this] { prepare(chatUser, ingameChat.replyTo); });
}

// Index -1 (nothing chosen) gives 0.
int TChatInput::kind() const { return bar_.kind->currentIndex() + 1; }

void TChatInput::prepare(int k, const std::string& target) {
    if (k < chatUser || k > chatOwnTeam) return;
    // Setting the current index to its present value emits no change signal, so the handler is
    // called directly.
    if (kind() == k) kindChanged(k - 1);  // chosen again: the box is emptied and refilled all the same
    else bar_.kind->setCurrentIndex(k - 1);
    // Ownteam needs no target, so its hidden box is left as it is.
    if (k != chatOwnTeam) bar_.target->setEditText(shownText(target));
    bar_.text->setFocus();
}

void TChatInput::replyAvailable() { bar_.reply->setEnabled(true); }

void TChatInput::kindChanged(int index) {
    const int k = index + 1;
    if (k < chatUser || k > chatOwnTeam) return;
    if (k == chatOwnTeam) {
        bar_.target->hide();
        bar_.favourites->setEnabled(false);
        return;
    }
    // The favourites button stays disabled until a name is typed.
    bar_.target->clearEditText();
    bar_.target->show();
    bar_.favourites->setEnabled(false);
    loadFriends(k == chatUser ? favouriteKind::players : favouriteKind::teams);
}

// The players' list for "User", the teams' for any other kind.
int TChatInput::favouriteKindOfMode() const {
    return kind() == chatUser ? favouriteKind::players : favouriteKind::teams;
}

void TChatInput::targetChanged(const QString& text) {
    // Enabled for any non-empty text, even when the lookup below throws.
    bar_.favourites->setEnabled(!text.isEmpty());
    try {
        const bool known = !text.isEmpty() && isFriend(favouriteKindOfMode(), wireText(text));
        bar_.favourites->setText(QLatin1String(known ? kRemove : kAdd));
        // A successful read forgets the last error, so a later failure with the same message is
        // shown again.
        typingError_.clear();
    } catch (const TFavouritesError& e) {
        // Every typed character reads the file: the same failure is shown once.
        if (typingError_ == e.what()) return;
        typingError_ = e.what();
        report(e.what());
    }
}

void TChatInput::favouritesPressed() {
    const QString target = bar_.target->currentText();
    // Ownteam, or no kind chosen, has no favourites list.
    if (target.isEmpty() || (kind() != chatUser && kind() != chatTeam)) return;
    const int list = favouriteKindOfMode();
    try {
        // True means the name is now listed and stays in the box. Otherwise it was removed, so the
        // box is emptied and the list reloaded without it.
        if (toggleFriend(list, wireText(target))) {
            bar_.favourites->setText(QLatin1String(kRemove));
            bar_.favourites->setEnabled(true);
            return;
        }
        bar_.target->clearEditText();
        bar_.favourites->setEnabled(false);
        loadFriends(list);
    } catch (const TFavouritesError& e) {
        report(e.what());
    }
}

// The drop-down items are the list's lines, none of them chosen.
void TChatInput::loadFriends(int list) {
    try {
        const std::vector<std::string> names = readFriends(list);
        bar_.target->clear();
        for (const std::string& n : names) bar_.target->addItem(shownText(n));
        // With index -1 the edit text stays empty instead of showing the first name.
        bar_.target->setCurrentIndex(-1);
    } catch (const TFavouritesError& e) {
        report(e.what());
    }
}

void TChatInput::send() {
    const TSendOutcome out = sendLobbyLine(kind(), wireText(bar_.target->currentText()), wireText(bar_.text->text()));
    // Other outcomes keep the typed text so that it can be corrected and sent again.
    if (out == TSendOutcome::sent || out == TSendOutcome::question) bar_.text->clear();
}

void TChatInput::report(const char* what) {
    // Modal over the bar's top-level window; exec blocks until OK is pressed.
    QMessageBox box(QMessageBox::Warning, QStringLiteral("Kickfield"), QString::fromUtf8(what), QMessageBox::Ok,
                    bar_.window());
    box.exec();
}

}  // namespace kf
