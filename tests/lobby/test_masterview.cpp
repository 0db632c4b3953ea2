// The lobby window driven by the master client: the login page's buttons and
// Enter, the login answer's pages and dialogs, the appearance editor, the
// user page's account controls and the result codes that touch the window.
// The link below the client is a recording fake; the window is real.

#include <gtest/gtest.h>

#include <QCheckBox>
#include <QColorDialog>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QMessageBox>
#include <QPushButton>
#include <QSlider>
#include <QTest>
#include <QTextBrowser>

#include <algorithm>
#include <functional>
#include <memory>

#include "chat/ingamechat.h"
#include "config/settings.h"
#include "core/log.h"
#include "core/owndata.h"
#include "lobby/chatbar.h"
#include "lobby/lobbywindow.h"
#include "lobby/loginpage.h"
#include "lobby/masterview.h"
#include "lobby/modifyplayer.h"
#include "lobby/playpage.h"
#include "lobby/recordpages.h"
#include "lobby/sessiondialogs.h"
#include "lobby/topbar.h"
#include "lobby/usersummary.h"
#include "lobbytestapp.h"
#include "modals.h"
#include "lobbyactions.h"
#include "sentrecords.h"

using namespace kf;
using test::TModals;

namespace {

// A real window is wired to a session and master client, with a recording link below them. Records
// are fed into the client, and whatever it sends collects in sent.
class MasterView : public ::testing::Test {
protected:
    void SetUp() override {
        lobbyTestApp();
        settings.skin = QStringLiteral("KF");
        ownData = TOwnData{};
        // wire builds the window, session and client that the reference members below point into.
        // view is then taken from the new session.
        lobby.wire(actions, link, false);
        view = session->view();
        w->show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(w.get()));
    }
    void TearDown() override {
        // The window is unwired before ownData is cleared, so nothing wired can still react to the
        // reset.
        lobby.unwire();
        ownData = TOwnData{};
    }

    template <class M>
    void receive(const M& m) {
        client->handleRecord(encodeRecord(m));
    }
    // The record type is read from the first two bytes, low byte first. For example, bytes 0x05
    // and 0x01 give 0x105. The result is 0 when nothing was sent.
    int lastType() const { return sent.empty() ? 0 : sent.back()[0] | sent.back()[1] << 8; }
    template <class M>
    M last() const {
        M m;
        EXPECT_TRUE(!sent.empty() && decodeRecord(sent.back(), m));
        return m;
    }
    // The greeting carries the client's own version, so the client goes on to the login page.
    // UpdateNoticeOffersTheDownload sends a different version.
    void greet() {
        THelloToClient h;
        h.clientVersion = clientVersion;
        receive(h);
    }
    TLoginPage& login() { return *w->loginPage(); }

    QApplication& app_ = lobbyTestApp();  // before the members that need it
    test::TRecordedLink link;
    test::TSessionActions actions;
    test::TWiredLobby lobby;
    std::unique_ptr<TForm1>& w = lobby.w;
    std::unique_ptr<TLobbySession>& session = lobby.session;
    std::unique_ptr<TMasterClient>& client = lobby.client;
    TLobbySessionView view;
    // sent collects each record the client writes to the link, and saved is the login the link was
    // asked to store.
    test::TSentRecords& sent = link.sent;
    TSavedLogin& saved = link.written;
    // modals.seen records the title or message of each modal dialog in order, and plan queues a
    // handler that acts on the next one.
    TModals modals;
};

TEST_F(MasterView, GreetingShowsTheLoginPageWithTheSavedLogin) {
    // The stored name holds é as the single Latin-1 byte 0xE9, and the field must show it as é.
    link.saved = TSavedLogin{"Ren\xe9", "secret"};
    greet();
    EXPECT_EQ(w->currentPage(), lobbyPage::login);
    EXPECT_EQ(login().userName->text(), QString::fromUtf8("René"));
    EXPECT_EQ(login().password->text(), "secret");
    EXPECT_TRUE(login().saveLogin->isChecked());
}

// Return in the password field sends a login while the email field is empty. Enter in the name
// field sends a registration once an address is filled in.
TEST_F(MasterView, EnterLogsInWithoutAnAddressAndRegistersWithOne) {
    greet();
    QTest::keyClicks(login().userName, "Striker");
    QTest::keyClicks(login().password, "secret");
    QTest::keyClick(login().password, Qt::Key_Return);
    ASSERT_EQ(lastType(), TLoginToServer::type);
    EXPECT_EQ(last<TLoginToServer>().username, "Striker");
    // Save login is not ticked, so the link is not asked to store anything.
    EXPECT_EQ(saved, TSavedLogin{});  // not ticked

    // Ticking the box before registering makes the link store the name and password.
    login().saveLogin->setChecked(true);
    QTest::keyClicks(login().email, "striker@example.com");
    QTest::keyClick(login().userName, Qt::Key_Enter);
    ASSERT_EQ(lastType(), TRegisterToServer::type);
    EXPECT_EQ(last<TRegisterToServer>().email, "striker@example.com");
    EXPECT_EQ(saved, (TSavedLogin{"Striker", "secret"}));

    // sent is cleared so that lastType can only come from the Login button's click.
    sent.clear();
    QTest::mouseClick(login().login, Qt::LeftButton);  // the button ignores the address
    EXPECT_EQ(lastType(), TLoginToServer::type);
}

// Each row fills the form and clicks Login or Register, then waits for a new modal and compares
// its message. None of the refused forms may send a record.
TEST_F(MasterView, RefusedFormsShowTheirMessageAndSendNothing) {
    greet();
    const struct {
        const char* user;
        const char* email;
        bool registerButton;
        const char* message;
    } rows[] = {
        {"Str#iker", "", false, "Only following characters are allowed for username: a-z 0-9 '_@.-!"},
        {" Striker", "", false, "Username and password can't start or end to space"},
        {"Striker", "", true, "Enter valid email"},
        {"Striker", "striker@localhost", true, "Email is invalid"},
        {"Str#iker", "bad", true, "Email is invalid"},
    };
    // In the last row both the name and the address are bad, and the address message wins, so a
    // registration checks the address first.
    for (const auto& row : rows) {
        login().userName->setText(row.user);
        login().password->setText("secret");
        login().email->setText(row.email);
        const std::size_t before = modals.seen.size();
        QTest::mouseClick(row.registerButton ? login().registerButton : login().login, Qt::LeftButton);
        ASSERT_TRUE(QTest::qWaitFor([&] { return modals.seen.size() > before; })) << row.user;
        EXPECT_EQ(modals.seen.back(), row.message) << row.user << " / " << row.email;
    }
    EXPECT_TRUE(sent.empty());
}

// The first login asks for the home nation and then makes the team offer. The planned handlers
// pick Wales and the European answer, and the two answers are sent in that order.
TEST_F(MasterView, FirstLoginShowsTheLobbyAndAsksItsQuestions) {
    greet();
    modals.plan([](QWidget* d) { static_cast<TNationalityDialog*>(d)->wales->click(); });
    modals.plan([](QWidget* d) { static_cast<TTeamOfferDialog*>(d)->european->click(); });
    TLoginReplyToClient r;
    r.username = "Striker";
    r.usersOnline = 312;
    r.totalPlayers = 4821;
    r.totalTeams = 151;
    r.askHomeNation = true;
    // The Wales choice must lead to nation 3 being sent.
    r.nationIndex[0] = 3;
    r.nationPlayers[0] = 99;
    receive(r);

    EXPECT_EQ(modals.seen, (std::vector<QString>{"Select nationality", "Kickfield"}));
    ASSERT_EQ(sent.size(), 2u);
    TSetNationalityToServer nation;
    ASSERT_TRUE(decodeRecord(sent[0], nation));
    // The European answer of the team offer is sent as region 0.
    EXPECT_EQ(nation.nation, 3);
    EXPECT_EQ(last<TJoinRegionTeamToServer>().region, 0);

    EXPECT_EQ(w->currentPage(), lobbyPage::startScreen);
    EXPECT_TRUE(w->topBar()->isVisible());
    EXPECT_TRUE(w->chatBar()->isVisible());
    EXPECT_TRUE(w->chatBar()->chatBox->isVisible());
    EXPECT_EQ(w->chatBar()->usersOnline->text(), "Users online: 312");
    EXPECT_EQ(view.userSummary->name->text(), "Striker");
}

// With pending invitations, the only dialog is the count of invites. No team offer is made and
// nothing is sent.
TEST_F(MasterView, InvitationsAreAnnouncedInsteadOfTheTeamOffer) {
    TLoginReplyToClient r;
    r.username = "Striker";
    r.pendingInvitations = 3;
    receive(r);
    EXPECT_EQ(modals.seen, (std::vector<QString>{"You have 3 invites"}));
    EXPECT_TRUE(sent.empty());
}

// The greeting's version differs from the client's, so the update notice is shown instead of the
// login page.
TEST_F(MasterView, UpdateNoticeOffersTheDownload) {
    client->updateUrl = "http://service.test/kfFunktiot/download.php";
    modals.plan([](QWidget* d) {
        auto* notice = static_cast<TUpdateNotice*>(d);
        EXPECT_EQ(notice->download->text(), "Download update");
        notice->reject();  // closed without downloading: the client stays, disconnected
    });
    THelloToClient h;
    h.clientVersion = "0093";
    receive(h);
    EXPECT_EQ(modals.seen, (std::vector<QString>{"New version available"}));
    // After the notice is rejected no page is shown, so the current page is still 0.
    EXPECT_EQ(w->currentPage(), 0);
}

// Opening the own user page asks whether the player is online. The reply fills the summary's
// Online label.
TEST_F(MasterView, ModifyPlayerEditsAndSavesTheAppearance) {
    ownData.username = "Striker";
    w->topBar()->user->click();
    EXPECT_EQ(w->currentPage(), lobbyPage::user);
    EXPECT_EQ(lastType(), TOnlineStatusToServer::type);  // the own page asks whether its player is online
    TOnlineStatusToClient online;
    online.online = true;
    receive(online);
    EXPECT_EQ(view.userSummary->online->text(), "Online");
    EXPECT_TRUE(view.userSummary->online->isVisible());

    TModifyPlayer& e = *view.modifyPlayer;
    e.newUsername->setText("leftover");
    // Modify player clears the leftover new name and requests the appearance. The reply switches
    // the user page to the modify-player sub-page and fills the controls.
    view.userSummary->modifyPlayer->click();
    EXPECT_EQ(lastType(), TAppearanceToServer::type);
    EXPECT_TRUE(e.newUsername->text().isEmpty());

    TAppearanceToClient a;
    a.body = 0;
    a.skin = 2;
    a.hair = 3;
    a.number = 10;
    receive(a);
    EXPECT_EQ(w->currentSubpage(lobbyPage::user), userSubpage::modifyPlayer);
    EXPECT_EQ(e.bodyHeading->text(), "Body type: Small");
    EXPECT_EQ(e.ratingLabels[0]->text(), "Good");
    EXPECT_EQ(e.hair->currentText(), "Ligth brown");
    EXPECT_EQ(e.number->currentText(), "10");
    // All three save buttons stay disabled until something is changed.
    for (QPushButton* b : {e.saveChanges, e.saveUsername, e.saveLooking}) EXPECT_FALSE(b->isEnabled());

    // Moving the body slider to 2 changes the heading and the rating labels and enables Save
    // changes.
    e.body->setValue(2);
    EXPECT_EQ(e.bodyHeading->text(), "Body type: Large");
    EXPECT_EQ(e.ratingLabels[0]->text(), "Poor");
    EXPECT_EQ(e.ratingLabels[2]->text(), "Good");
    EXPECT_TRUE(e.saveChanges->isEnabled());

    // The planned colour dialog picks (200, 30, 40). Save changes then sends it along with the
    // body, skin, hair and number.
    modals.plan([](QWidget* d) {
        auto* dialog = static_cast<QColorDialog*>(d);
        dialog->setCurrentColor(QColor(200, 30, 40));
        dialog->accept();
    });
    e.shoeColours->click();
    EXPECT_EQ(modals.seen.back(), "Change shoe colours");
    e.saveChanges->click();
    const auto save = last<TSaveAppearanceToServer>();
    EXPECT_EQ((std::vector<int>{save.body, save.skin, save.hair, save.number, save.shoeRed, save.shoeGreen,
                                save.shoeBlue}),
              (std::vector<int>{2, 2, 3, 10, 200, 30, 40}));
}

// A new name typed in the field enables its save button. The service's confirmation updates the
// summary, the login form's name field and ownData.
TEST_F(MasterView, UsernameAndLookingForTeam) {
    ownData.username = "Striker";
    TModifyPlayer& e = *view.modifyPlayer;
    QTest::keyClicks(e.newUsername, "Keeper");
    EXPECT_TRUE(e.saveUsername->isEnabled());
    e.saveUsername->click();
    EXPECT_EQ(last<TChangeUsernameToServer>().username, "Keeper");

    TChangeUsernameToClient changed;
    changed.username = "Keeper";
    receive(changed);
    EXPECT_EQ(modals.seen.back(), "Username changed");
    EXPECT_EQ(view.userSummary->name->text(), "Keeper");
    EXPECT_EQ(login().userName->text(), "Keeper");  // a silent login later uses the new name
    EXPECT_EQ(ownData.username, "Keeper");

    // Ticking Looking for team enables its own save button. Saving sends the flag and sets the
    // summary's label to Yes.
    QTest::mouseClick(e.lookingForTeam, Qt::LeftButton);
    EXPECT_TRUE(e.saveLooking->isEnabled());
    e.saveLooking->click();
    EXPECT_TRUE(last<TLookingForTeamToServer>().looking);
    EXPECT_EQ(view.userSummary->lookingForTeam->text(), "Yes");
}

// Code 14 writes an info line to the chat box, code 13 leaves no page shown, and code 1 opens a
// modal with its message.
TEST_F(MasterView, ResultCodesReachTheWindow) {
    w->showPage(lobbyPage::bars);
    w->chatBar()->chatBox->show();
    w->showPage(lobbyPage::play);
    TResultToClient r;
    r.code = 14;
    receive(r);
    EXPECT_TRUE(w->chatBar()->chatBox->toPlainText().contains("Info -- Changes saved"));
    r.code = 13;
    receive(r);
    EXPECT_EQ(w->currentPage(), 0);
    r.code = 1;
    receive(r);
    EXPECT_EQ(modals.seen.back(), "Username already taken");
}

// Codes whose page or link this version does not have yet say what happened
// in the chat box and the log; 20 shows the own profile.
TEST_F(MasterView, ResultCodesWithoutTheirPageAreShownAndLogged) {
    // The username is set so that code 20 can show the own profile under this name.
    ownData.username = "Striker";
    w->showPage(lobbyPage::bars);
    w->chatBar()->chatBox->show();
    // Every code must leave its text at the end of the chat box's last line, and at least one log
    // line must start with the logged prefix.
    const struct {
        int code;
        const char* shown;  // the chat box's last line ends with it
        const char* logged;  // a log line starts with it
    } rows[] = {
        {16, "Info -- Your team has changed", "Your team has changed"},
        {10, "Info -- Your invitation has been sent", "Your invitation has been sent"},
        {12, "Info -- Your invitations have changed", "Your invitations have changed"},
        {4, "Info -- Server is no more available. retrieving servers...", "Result 4: "},
        {5, "Info -- Server is full", "Result 5: "},
        {15, "Info -- Server is no more available. retrieving servers...", "Result 15: "},
        {18, "Info -- Spectator mode disabled", "Result 18: "},
    };
    for (const auto& row : rows) {
        clearLog();
        TResultToClient r;
        // The codes are narrowed to the byte-sized field of the result record.
        r.code = static_cast<std::uint8_t>(row.code);
        receive(r);
        const QStringList lines = w->chatBar()->chatBox->toPlainText().split('\n');
        EXPECT_TRUE(lines.back().endsWith(row.shown)) << row.code << ": " << lines.back().toStdString();
        EXPECT_TRUE(std::any_of(logLines().begin(), logLines().end(),
                                [&](const std::string& l) { return l.starts_with(row.logged); }))
            << row.code;
    }
    TResultToClient r;
    r.code = 20;
    receive(r);
    EXPECT_EQ(w->currentPage(), lobbyPage::user);
    EXPECT_EQ(view.userSummary->name->text(), "Striker");
}

// The play page's Training and Matches, the search box and the own team's
// page have nothing to show yet: each tells the player what they can do, in
// the chat box and the log.
TEST_F(MasterView, ControlsWithoutTheirPageSayWhatThePlayerCanDo) {
    // ownData holds a team, so the Team button in the last row reaches the team page instead of
    // the create-team page.
    ownData.teamId = 4;
    ownData.teamName = "Rovers";
    w->showPage(lobbyPage::bars);
    w->chatBar()->chatBox->show();
    w->showPage(lobbyPage::play);
    // Each row performs one action. The chat box's last line must end with the row's message
    // constant, and the log must hold a line equal to it.
    const struct {
        const char* name;
        std::function<void()> act;
        std::string_view said;
    } rows[] = {
        {"Training", [&] { w->playPage()->training->click(); }, kTrainingUnavailable},
        {"Matches", [&] { w->playPage()->matches->click(); }, kMatchesUnavailable},
        {"Search", [&] { QTest::keyClick(w->topBar()->search, Qt::Key_Return); }, kSearchUnavailable},
        {"Team", [&] { w->topBar()->team->click(); }, kTeamPageUnavailable},
    };
    for (const auto& row : rows) {
        clearLog();
        row.act();
        const QStringList lines = w->chatBar()->chatBox->toPlainText().split('\n');
        // The view is turned into a QString with its explicit size, since a string_view need not
        // end in a null character.
        EXPECT_TRUE(lines.back().endsWith(QString::fromLatin1(row.said.data(), qsizetype(row.said.size()))))
            << row.name << ": " << lines.back().toStdString();
        EXPECT_NE(std::find(logLines().begin(), logLines().end(), std::string(row.said)), logLines().end()) << row.name;
    }
    // The Team button still changed the page, even though its message says the team page is
    // unavailable.
    EXPECT_EQ(w->currentPage(), lobbyPage::team);
}

// The warning box is answered Cancel first, which returns false and sends nothing. Answered Yes,
// it returns true and sends the career id.
TEST_F(MasterView, CareerDeletionIsConfirmedFirst) {
    modals.plan([](QWidget* d) {
        auto* box = static_cast<QMessageBox*>(d);
        EXPECT_EQ(box->icon(), QMessageBox::Warning);
        box->button(QMessageBox::Cancel)->click();
    });
    EXPECT_FALSE(deleteCareerAsked(w.get(), *client, 77));
    EXPECT_TRUE(sent.empty());
    modals.plan([](QWidget* d) { static_cast<QMessageBox*>(d)->button(QMessageBox::Yes)->click(); });
    EXPECT_TRUE(deleteCareerAsked(w.get(), *client, 77));
    EXPECT_EQ(last<TDeleteCareerToServer>().careerId, 77);
    EXPECT_EQ(modals.seen, (std::vector<QString>{"Are you sure?", "Are you sure?"}));
}

}  // namespace
