// End-to-end: the session of the real lobby against the real service when the
// link goes away under it -- dialogs left open, lines and account actions
// while the link is down, a second client taking the account -- and the
// service's answers a player must understand: a rename the saved login
// follows, the registration limit of an address.

#include <QCheckBox>
#include <QComboBox>
#include <QDir>
#include <QLineEdit>
#include <QPushButton>
#include <QRegularExpression>
#include <QSqlDatabase>
#include <QSqlQuery>

#include "chat/ingamechat.h"
#include "chat_peer.h"
#include "link_fixture.h"
#include "lobby/modifyplayer.h"
#include "lobby/recordpages.h"
#include "lobby/sessiondialogs.h"
#include "lobby/topbar.h"
#include "lobby/usersummary.h"
#include "lobbyshots.h"
#include "master/credentials.h"
#include "master/linkkeeper.h"

using namespace kf;

namespace {

class SessionE2E : public e2e::LinkE2E {
protected:
    // The service asks this player for a home nation at the next login.
    bool askForNation(const QString& name) {
        bool ok = false;
        {
            QSqlDatabase db = QSqlDatabase::addDatabase("QSQLITE", "nation");
            db.setDatabaseName(QDir(serviceDir.path()).filePath("kickfield.sqlite"));
            QSqlQuery q(db);
            ok = db.open() && q.exec(QStringLiteral("UPDATE accounts SET nation = 0 WHERE name = '%1'").arg(name));
        }
        QSqlDatabase::removeDatabase("nation");
        return ok;
    }
    bool notSentLines(int n) {
        return bar().chatBox->toPlainText().count(QString::fromLatin1(kNotSentLine)) == n;
    }
    void openModifyPlayer() {
        form().topBar()->user->click();
        client->view().userSummary->modifyPlayer->click();
        ASSERT_TRUE(waitFor([&] { return form().currentSubpage(lobbyPage::user) == userSubpage::modifyPlayer; }));
    }
};

// The dialogs after login wait for the player as long as it takes: the
// keepalive runs meanwhile, and an answer given while the link is down is
// sent after the silent login. The next login asks neither question again.
TEST_F(SessionE2E, DialogsKeepTheLinkAndTheirAnswersArriveLate) {
    ASSERT_TRUE(service->start());
    const std::uint16_t port = service->port();
    start(port);
    enter("Briton", "briton@example.com");
    client.reset();
    service->stop();
    ASSERT_TRUE(askForNation("Briton"));
    ASSERT_TRUE(service->start(port, {"--idle-timeout", "1"}));

    start(port);
    ASSERT_TRUE(waitPage(lobbyPage::login));
    fill("Briton");
    bool answered = false;
    modals.plan([&](QWidget* d) {
        const int attempts = client->master().keeper().attempts();
        QTest::qWait(2500);  // past the service's idle limit, the dialog open
        EXPECT_TRUE(client->master().tcp().connected()) << "the link died under the dialog";
        EXPECT_EQ(client->master().keeper().attempts(), attempts) << "the link was lost under the dialog";
        service->stop();
        ASSERT_TRUE(waitFor([&] { return !linkUp(client->master().keeper().status()); }));
        static_cast<TNationalityDialog*>(d)->scotland->click();  // with the link down
        answered = true;
        EXPECT_TRUE(service->start(port, {"--idle-timeout", "1"}));
    });
    modals.plan([&](QWidget* d) {
        EXPECT_TRUE(waitFor([&] { return client->master().keeper().status().phase == TLinkPhase::loggedIn; }, 20000));
        const int attempts = client->master().keeper().attempts();
        QTest::qWait(2500);
        EXPECT_TRUE(client->master().tcp().connected()) << "the link died under the team offer";
        EXPECT_EQ(client->master().keeper().attempts(), attempts) << "the link was lost under the team offer";
        static_cast<TTeamOfferDialog*>(d)->european->click();
    });
    login().login->click();
    ASSERT_TRUE(waitPage(lobbyPage::startScreen, 30000));
    ASSERT_TRUE(answered);
    QTest::qWait(500);  // the join on its way

    const std::size_t before = modals.seen.size();
    start(port);
    enter("Briton");
    EXPECT_EQ(modals.seen.size(), before) << "a question came again: " << modals.seen.back().toStdString();
    EXPECT_NE(ownData.teamId, 0) << "the team offer's answer was lost";
}

// With the link down nothing is reported as sent: the line stays in its box
// with an info line, no cooldown starts, and account actions say the same.
TEST_F(SessionE2E, NothingIsSentIntoALostLink) {
    ASSERT_TRUE(service->start());
    const std::uint16_t port = service->port();
    start(port, TMasterLink::kKeepAliveMs);
    enter("Quiet", "quiet@example.com");
    openModifyPlayer();
    TModifyPlayer& editor = *client->view().modifyPlayer;

    service->stop();
    ASSERT_TRUE(waitFor([&] { return chatBoxHas("Connection to masterserver is lost."); }, 3000));
    bar().kind->setCurrentText("User");
    bar().target->setEditText("Someone");
    bar().text->setText("are you there");
    QTest::keyClick(bar().text, Qt::Key_Return);
    EXPECT_TRUE(notSentLines(1)) << bar().chatBox->toPlainText().toStdString();
    EXPECT_FALSE(chatBoxHas("are you there"));
    EXPECT_EQ(bar().text->text(), "are you there");
    EXPECT_EQ(chatCooldown, 0);

    const QString looking = client->view().userSummary->lookingForTeam->text();
    editor.newUsername->setText("Loud");
    editor.saveUsername->setEnabled(true);
    editor.saveUsername->click();
    editor.lookingForTeam->click();
    editor.saveLooking->click();
    editor.body->setValue(2);
    editor.saveChanges->click();
    EXPECT_TRUE(notSentLines(4)) << bar().chatBox->toPlainText().toStdString();
    EXPECT_EQ(client->view().userSummary->lookingForTeam->text(), looking);
    EXPECT_FALSE(client->master().client().lookingForTeam());

    ASSERT_TRUE(service->start(port));
    ASSERT_TRUE(waitFor([&] { return chatBoxHas("Reconnected to masterserver"); }, 20000));
    QTest::qWait(300);
    EXPECT_EQ(ownData.username, "Quiet") << "a rename went out after all";
    EXPECT_EQ(seenCount("Username changed"), 0);
}

// A second client logs in to the same account: the first is told once and
// stays logged out -- no silent login that would knock the other off --
// until its player logs in again, which then displaces the other.
TEST_F(SessionE2E, DisplacedClientStaysLoggedOutUntilItsPlayerLogsIn) {
    ASSERT_TRUE(service->start());
    const std::uint16_t port = service->port();
    start(port);
    enter("Twin", "twin@example.com");

    QTemporaryDir peerConfig;
    e2e::TPeer peer(port, peerConfig.path());
    ASSERT_TRUE(peer.logIn("login", "Twin")) << peer.transcript();
    const QString told = QString::fromLatin1(kDisplacedMessage);
    ASSERT_TRUE(waitFor([&] { return seenCount(told) == 1; }));
    ASSERT_TRUE(waitPage(lobbyPage::login));
    EXPECT_FALSE(form().topBar()->isVisible());
    EXPECT_TRUE(login().status->isVisible());
    EXPECT_EQ(login().status->text(), told);
    EXPECT_TRUE(login().email->text().isEmpty()) << "Enter would register";
    test::shootNow(form(), "e2e-link-displaced.png");
    const int attempts = client->master().keeper().attempts();
    QTest::qWait(3000);  // ten keepalives and more than any back-off of the test
    EXPECT_EQ(client->master().keeper().attempts(), attempts) << "the displaced client came back by itself";
    EXPECT_FALSE(client->master().timer1()->isActive());
    EXPECT_EQ(seenCount(told), 1);
    EXPECT_FALSE(peer.has("modal", told)) << peer.transcript();

    enterWithBoxes(false);  // the boxes still hold the pair
    EXPECT_EQ(ownData.username, "Twin");
    EXPECT_TRUE(form().topBar()->isVisible());
    EXPECT_TRUE(peer.waitFor("modal", told)) << peer.transcript();
}

// The service came back without the account (its data were reset): the
// silent login is refused once, and the player is back on the login page
// instead of a lobby that keeps trying.
TEST_F(SessionE2E, RefusedSilentLoginReturnsToTheLoginPage) {
    ASSERT_TRUE(service->start());
    const std::uint16_t port = service->port();
    start(port);
    enter("Gone", "gone@example.com");
    service->stop();
    QTemporaryDir freshData;
    e2e::TServiceProcess fresh(freshData.path());
    ASSERT_TRUE(fresh.start(port));
    ASSERT_TRUE(waitFor([&] { return seenCount("Invalid username or password") == 1; }, 20000));
    ASSERT_TRUE(waitPage(lobbyPage::login));
    EXPECT_FALSE(form().topBar()->isVisible());
    EXPECT_EQ(login().status->text(), QString::fromLatin1(kRefusedStatus));
    const int attempts = client->master().keeper().attempts();
    QTest::qWait(2000);
    EXPECT_EQ(client->master().keeper().attempts(), attempts);
    EXPECT_EQ(seenCount("Invalid username or password"), 1);

    fill("Gone", "gone@example.com");
    enterWithBoxes(true);
    EXPECT_EQ(ownData.username, "Gone");
    EXPECT_TRUE(form().topBar()->isVisible());
}

// "Save username" renames the account; the saved login follows, so the next
// start logs in with what it offers.
TEST_F(SessionE2E, RenameKeepsTheSavedLogin) {
    ASSERT_TRUE(service->start());
    const std::uint16_t port = service->port();
    start(port);
    enter("Before", "before@example.com", true);
    openModifyPlayer();
    TModifyPlayer& editor = *client->view().modifyPlayer;
    editor.newUsername->setText("After");
    editor.saveUsername->setEnabled(true);
    editor.saveUsername->click();
    ASSERT_TRUE(waitFor([&] { return seenCount("Username changed") == 1; }));
    EXPECT_EQ(readSavedLogin(), (TSavedLogin{"After", "secret"}));

    start(port);
    ASSERT_TRUE(waitPage(lobbyPage::login));
    EXPECT_EQ(login().userName->text(), "After");
    enterWithBoxes(false);
    EXPECT_EQ(ownData.username, "After");
}

// The service refuses a registration because the address made too many
// accounts lately: the player reads that, with the minutes to wait.
TEST_F(SessionE2E, RegistrationLimitIsExplained) {
    ASSERT_TRUE(service->start(0, {"--registrations", "1"}));
    start(service->port());
    enter("First", "first@example.com");
    start(service->port());
    ASSERT_TRUE(waitPage(lobbyPage::login));
    fill("Second", "second@example.com");
    login().registerButton->click();
    ASSERT_TRUE(waitFor([&] { return !modals.seen.empty() && modals.seen.back() != "Kickfield"; }));
    static const QRegularExpression told(
        QStringLiteral("^Too many new accounts from this address\\. Try again in [0-9]+ minutes?\\.$"));
    EXPECT_TRUE(told.match(modals.seen.back()).hasMatch()) << modals.seen.back().toStdString();
    EXPECT_EQ(form().currentPage(), lobbyPage::login);
}

}  // namespace
