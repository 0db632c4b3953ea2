/*
 * Connects the lobby window to the master client: TLobbySession answers the client's UI callbacks,
 * the lobby's button requests and the result codes by switching TForm1's pages, filling its boxes
 * and writing info lines. attach must run before callbacks that use client_ or view_, since it
 * builds the user summary, the player editor and the chat input that view_ holds. Requests with no
 * page in this version go through tell, which writes to both the log and the chat box.
 */
#include "lobby/masterview.h"

#include <QCheckBox>
#include <QLabel>
#include <QLineEdit>
#include <QMessageBox>
#include <QPushButton>
#include <QTextBrowser>

#include "chat/ingamechat.h"
#include "config/settings.h"
#include "core/log.h"
#include "core/owndata.h"
#include "lobby/chatbar.h"
#include "lobby/chatinput.h"
#include "lobby/chattext.h"
#include "lobby/chatview.h"
#include "lobby/linkview.h"
#include "lobby/lobbywindow.h"
#include "lobby/loginform.h"
#include "lobby/loginpage.h"
#include "lobby/modifyplayer.h"
#include "lobby/publicchat.h"
#include "lobby/recordpages.h"
#include "lobby/sessiondialogs.h"
#include "lobby/skins.h"
#include "lobby/usersummary.h"

namespace kf {

namespace {

// Copies the reply's totals and its per-nation player and index lists unchanged into the start
// screen's counts.
TNationCounts nationCounts(const TLoginReplyToClient& m) {
    TNationCounts c;
    c.totalPlayers = m.totalPlayers;
    c.totalTeams = m.totalTeams;
    c.players = m.nationPlayers;
    c.nations = m.nationIndex;
    return c;
}

TLobbySessionView addSessionControls(TForm1& form, TMasterClient& client) {
    TLobbySessionView v;
    // The summary becomes a child of the user page and the editor fills the whole modifyPlayer
    // sub-page, so that sub-page must already exist.
    v.userSummary = new TUserSummary(form.page(lobbyPage::user));
    QWidget* sub = form.subpage(lobbyPage::user, userSubpage::modifyPlayer);
    v.modifyPlayer = new TModifyPlayer(client, sub);
    v.modifyPlayer->setGeometry(sub->rect());
    TModifyPlayer* editor = v.modifyPlayer;
    TUserSummary* summary = v.userSummary;
    // The summary's button opens the editor, and a saved looking-for-team choice comes back to the
    // summary through onLookingSaved.
    QObject::connect(summary->modifyPlayer, &QPushButton::clicked, editor, [editor] { editor->open(); });
    editor->onLookingSaved = [summary](bool looking) { summary->setLookingForTeam(looking); };
    return v;
}

// What the player is told, in the chat box and the log, where this version
// has no page or link for what happened.
void tell(std::string_view text) {
    logLine(std::string(text));
    showChatLine(kInfoSender, "", text, chatInfo);
}

}  // namespace

// The link view exists from construction, so showLinkStatus works even before attach.
TLobbySession::TLobbySession(TForm1& form) : form_(form), linkView_(std::make_unique<TLinkView>(form)) {}

TLobbySession::~TLobbySession() = default;

void TLobbySession::attach(TMasterClient& client) {
    client_ = &client;
    // view_ is replaced as a whole by addSessionControls, so the chat input and link view are
    // stored only after that assignment.
    connectLoginPage(*form_.loginPage(), client);
    view_ = addSessionControls(form_, client);
    view_.chatInput = connectChatToMaster(form_);
    view_.linkView = linkView_.get();
}

// The own profile as far as the session knows it; another player's page
// comes with the web profile.
void TLobbySession::showPlayer(const std::string& name) {
    // An empty name, another player's name or a session without a client only switches to the user
    // page.
    if (name.empty() || name != ownData.username || !client_) {
        form_.showPage(lobbyPage::user);
        return;
    }
    view_.userSummary->setName(shownText(name));
    form_.showPage(lobbyPage::user);
    // Sub-page 0 hides every user sub-page, the editor included, before the online status is asked
    // for by the own player id.
    form_.showUserSubpage(0);
    client_->askOnlineStatus(ownData.playerId);
}

void TLobbySession::showTeam(const std::string&) {
    form_.showPage(lobbyPage::team);
    tell(kTeamPageUnavailable);
}

void TLobbySession::training() { tell(kTrainingUnavailable); }

void TLobbySession::matches() { tell(kMatchesUnavailable); }

void TLobbySession::quickSearch(const QString&) { tell(kSearchUnavailable); }

// --- TMasterUi -------------------------------------------------------------------

void TLobbySession::messageBox(std::string_view text) {
    QMessageBox box(QMessageBox::NoIcon, QStringLiteral("Kickfield"), shownText(text), QMessageBox::Ok, &form_);
    box.exec();
}

void TLobbySession::setUsersOnline(const std::string& text) {
    form_.chatBar()->usersOnline->setText(shownText(text));
}

void TLobbySession::fillLoginBoxes(const TSavedLogin& saved, bool ticked) {
    kf::fillLoginBoxes(*form_.loginPage(), saved, ticked);
}

void TLobbySession::showLoginPage() { form_.showPage(lobbyPage::login); }

TSavedLogin TLobbySession::loginBoxes() { return kf::loginBoxes(*form_.loginPage()); }

void TLobbySession::fillStartScreen(const TLoginReplyToClient& m) { form_.fillStartScreen(nationCounts(m)); }

int TLobbySession::askNationality() { return TNationalityDialog(&form_).exec(); }

// The login answer's step 8: the bars, the start screen, the skin, the chat box.
void TLobbySession::showLobby() {
    // The order matters: the first call shows the bars and hides every page, the second shows the
    // start page; swapped, the start page would end up hidden.
    form_.showPage(lobbyPage::bars);
    form_.showPage(lobbyPage::startScreen);
    applySkin(settings.skin);
    form_.chatBar()->chatBox->show();
    view_.userSummary->setName(shownText(ownData.username));
}

int TLobbySession::offerTeam() { return TTeamOfferDialog(&form_).exec(); }

void TLobbySession::updateNotice(const std::string& url) { TUpdateNotice(QString::fromStdString(url), &form_).exec(); }

void TLobbySession::showAppearance(const TAppearanceToClient& a) {
    // The editor is filled before its sub-page is shown.
    view_.modifyPlayer->fill(a);
    form_.showUserSubpage(userSubpage::modifyPlayer);
}

// The silent login after a lost connection sends the boxes: they follow the new name.
void TLobbySession::usernameChanged(const std::string& name) {
    view_.userSummary->setName(shownText(name));
    form_.loginPage()->userName->setText(shownText(name));
}

void TLobbySession::onlineStatus(bool online) { view_.userSummary->setOnline(online); }

void TLobbySession::showLinkStatus(const TLinkStatus& status) { linkView_->show(status); }

// --- result codes ------------------------------------------------------------------
// Codes 4, 5, 15 and 18 show their own info line; what they would also close
// or reload does not exist in this version, so the log says what happened.

void TLobbySession::trainingServerGone() { logLine("Result 4: the training server is gone; no training list is shown"); }

void TLobbySession::serverFull() { logLine("Result 5: the game server is full; no game-server link is open"); }

void TLobbySession::invited() { tell(kInvitationSent); }

void TLobbySession::invitationsChanged() { tell(kInvitationsChanged); }

// 0 is no page number, so every page is hidden while the bars keep their state.
void TLobbySession::hidePages() { form_.showPage(0); }

void TLobbySession::challengeServerGone() {
    logLine("Result 15: the challenge server is gone; no challenge list is shown");
}

void TLobbySession::teamChanged() { tell(kTeamChanged); }

void TLobbySession::spectatorsOff() { logLine("Result 18: spectator mode is off; no game-server link is open"); }

// Re-shows the own profile, which also asks for the online status again.
void TLobbySession::playerChanged() { showPlayer(ownData.username); }

// --- chat --------------------------------------------------------------------------

void TLobbySession::replyAvailable() { view_.chatInput->replyAvailable(); }

void TLobbySession::publicLine(const std::string& sender, const std::string& text) {
    form_.publicChatPage()->addLine(sender, text);
}

// Cancel or closing the box returns false without calling the client; after Yes the result is
// deleteCareer's.
bool deleteCareerAsked(QWidget* parent, TMasterClient& client, std::int32_t careerId) {
    QMessageBox box(QMessageBox::Warning, QStringLiteral("Kickfield"), QStringLiteral("Are you sure?"),
                    QMessageBox::Yes | QMessageBox::Cancel, parent);
    if (box.exec() != QMessageBox::Yes) return false;
    return client.deleteCareer(careerId);
}

}  // namespace kf
