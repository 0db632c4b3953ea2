#include "lobby/masterview.h"

#include <QCheckBox>
#include <QLabel>
#include <QLineEdit>
#include <QMessageBox>
#include <QPushButton>
#include <QTextBrowser>

#include "config/settings.h"
#include "core/owndata.h"
#include "lobby/chatbar.h"
#include "lobby/chattext.h"
#include "lobby/chatview.h"
#include "lobby/lobbywindow.h"
#include "lobby/loginform.h"
#include "lobby/loginpage.h"
#include "lobby/modifyplayer.h"
#include "lobby/recordpages.h"
#include "lobby/sessiondialogs.h"
#include "lobby/skins.h"
#include "lobby/usersummary.h"

namespace kf {

namespace {

void messageBox(TForm1& form, std::string_view text) {
    QMessageBox box(QMessageBox::NoIcon, QStringLiteral("Kickfield"), shownText(text), QMessageBox::Ok, &form);
    box.exec();
}

TNationCounts nationCounts(const TLoginReplyToClient& m) {
    TNationCounts c;
    c.totalPlayers = m.totalPlayers;
    c.totalTeams = m.totalTeams;
    c.players = m.nationPlayers;
    c.nations = m.nationIndex;
    return c;
}

// The login answer's step 8: the bars, the start screen, the skin, the chat box.
void showLobby(TForm1& form, TUserSummary* summary) {
    form.showPage(lobbyPage::bars);
    form.showPage(lobbyPage::startScreen);
    applySkin(settings.skin);
    form.chatBar()->chatBox->show();
    summary->setName(shownText(ownData.username));
}

TLobbySessionView addSessionControls(TForm1& form, TMasterClient& client) {
    TLobbySessionView v;
    v.userSummary = new TUserSummary(form.page(lobbyPage::user));
    QWidget* sub = form.subpage(lobbyPage::user, userSubpage::modifyPlayer);
    v.modifyPlayer = new TModifyPlayer(client, sub);
    v.modifyPlayer->setGeometry(sub->rect());
    TModifyPlayer* editor = v.modifyPlayer;
    TUserSummary* summary = v.userSummary;
    QObject::connect(summary->modifyPlayer, &QPushButton::clicked, editor, [editor] { editor->open(); });
    editor->onLookingSaved = [summary](bool looking) { summary->setLookingForTeam(looking); };
    return v;
}

// The own profile as far as the session knows it. The web profile replaces
// this loader with one that fills every page from the service's records.
void showOwnProfile(TForm1& form, TMasterClient& client, TUserSummary* summary, const std::string& name) {
    if (name.empty() || name != ownData.username) return;
    summary->setName(shownText(name));
    form.showPage(lobbyPage::user);
    form.showUserSubpage(0);
    client.askOnlineStatus(ownData.playerId);
}

void fillWindowHooks(TForm1& form, TMasterClient& client, const TLobbySessionView& v) {
    TMasterUi& ui = client.ui;
    TLoginPage& login = *form.loginPage();
    ui.messageBox = [&form](std::string_view text) { messageBox(form, text); };
    ui.setUsersOnline = [&form](const std::string& text) { form.chatBar()->usersOnline->setText(shownText(text)); };
    ui.fillLoginBoxes = [&login](const TSavedLogin& s, bool ticked) { fillLoginBoxes(login, s, ticked); };
    ui.showLoginPage = [&form] { form.showPage(lobbyPage::login); };
    ui.loginBoxes = [&login] { return loginBoxes(login); };
    ui.fillStartScreen = [&form](const TLoginReplyToClient& m) { form.fillStartScreen(nationCounts(m)); };
    ui.askNationality = [&form] { return TNationalityDialog(&form).exec(); };
    ui.showLobby = [&form, summary = v.userSummary] { showLobby(form, summary); };
    ui.offerTeam = [&form] { return TTeamOfferDialog(&form).exec(); };
    ui.updateNotice = [&form](const std::string& url) { TUpdateNotice(QString::fromStdString(url), &form).exec(); };
    ui.showAppearance = [&form, editor = v.modifyPlayer](const TAppearanceToClient& a) {
        editor->fill(a);
        form.showUserSubpage(userSubpage::modifyPlayer);
    };
    // The silent login after a lost connection sends the boxes: they follow the new name.
    ui.usernameChanged = [&login, summary = v.userSummary](const std::string& name) {
        summary->setName(shownText(name));
        login.userName->setText(shownText(name));
    };
    ui.onlineStatus = [summary = v.userSummary](bool online) { summary->setOnline(online); };
}

// The result codes whose effect is this window's.
void fillResultEffects(TForm1& form, TMasterClient& client) {
    TResultEffects& e = client.resultEffects;
    e.hidePages = [&form] { form.showPage(0); };
    e.teamChanged = [&form] {
        if (form.loadTeamData) form.loadTeamData(ownData.teamName);
    };
    e.playerChanged = [&form] {
        if (form.loadPlayerData) form.loadPlayerData(ownData.username);
    };
}

}  // namespace

bool deleteCareerAsked(QWidget* parent, TMasterClient& client, std::int32_t careerId) {
    QMessageBox box(QMessageBox::Warning, QStringLiteral("Kickfield"), QStringLiteral("Are you sure?"),
                    QMessageBox::Yes | QMessageBox::Cancel, parent);
    if (box.exec() != QMessageBox::Yes) return false;
    client.deleteCareer(careerId);
    return true;
}

TLobbySessionView connectLobbyToMaster(TForm1& form, TMasterClient& client) {
    connectLoginPage(*form.loginPage(), client);
    TLobbySessionView v = addSessionControls(form, client);
    v.chatInput = connectChatToMaster(form, client);
    fillWindowHooks(form, client, v);
    fillResultEffects(form, client);
    if (!form.loadPlayerData)
        form.loadPlayerData = [&form, &client, summary = v.userSummary](const std::string& name) {
            showOwnProfile(form, client, summary, name);
        };
    return v;
}

}  // namespace kf
