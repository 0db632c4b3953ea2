// End-to-end: chat between two real lobby clients through the real
// kickfield-service on the loopback. The first client is this test's own
// window, driven through its controls; the second is the same client in a
// process of its own (lobby_chat_peer), since a client's session records are
// the process's. Private lines with "Reply", the cooldown, unknown and
// offline users, team and own-team lines with the team bracket rule, "/info"
// and "/team", users connecting, the public chat page with its unread count,
// and the favourites across restarts. Photographs go to lobby-shots/.

#include <gtest/gtest.h>

#include <QApplication>
#include <QComboBox>
#include <QDir>
#include <QFile>
#include <QLabel>
#include <QLineEdit>
#include <QProcess>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTest>
#include <QTextBlock>
#include <QTextBrowser>
#include <QTimer>

#include <memory>

#include "app/lobbyclient.h"
#include "app/timers.h"
#include "chat/ingamechat.h"
#include "config/settings.h"
#include "config/settingsstore.h"
#include "core/owndata.h"
#include "lobby/chatbar.h"
#include "lobby/favourites.h"
#include "lobby/lobbywindow.h"
#include "lobby/loginpage.h"
#include "lobby/publicchat.h"
#include "lobby/sessiondialogs.h"
#include "chat_peer.h"
#include "lobbyshots.h"
#include "modals.h"
#include "render/assets.h"
#include "service_fixture.h"

using namespace kf;
using e2e::TPeer;
using e2e::TServiceProcess;
using test::TModals;

namespace {

// Each test gets its own service, started here with port 0 so it picks its own port, plus separate
// configuration folders for this process's client and for the peer process. Team commands made
// through admin therefore run against the service's data folder before or between logins.
class LobbyChatE2E : public ::testing::Test {
protected:
    void SetUp() override {
        // Returns the same application that app_ already holds; the application is made once per
        // process and never destroyed.
        e2e::lobbyApplication();
        ASSERT_TRUE(serviceDir.isValid() && configDir.isValid() && workDir.isValid() && peerConfig.isValid());
        // Points the client's settings at this test's folder, so favourites saved by one start are
        // read back by the next start within the same test; TearDown passes an empty path to undo
        // it.
        setConfigDir(configDir.path());
        service = std::make_unique<TServiceProcess>(serviceDir.path());
        ASSERT_TRUE(service->start());
    }
    void TearDown() override {
        // The peer process and the client close first, and only then is the service stopped;
        // ownData and ingameChat are process-wide, so they are reset for the next test.
        peer.reset();
        client.reset();
        service->stop();
        setConfigDir({});
        ownData = TOwnData{};
        ingameChat = TIngameChat{};
    }

    // A fresh start of this test's client, logged in (or registered) as name.
    void start(const char* name, bool registering = false) {
        // The old client closes before the globals are cleared, and the new client is made only
        // afterwards; otherwise the previous login's name, chat state and cooldown would carry
        // into the new start.
        client.reset();
        // What a fresh process starts with.
        ownData = TOwnData{};
        ingameChat = TIngameChat{};
        // Zero means a line may go out at once; cooledDown waits for this value to return to zero.
        chatCooldown = 0;
        client = e2e::showLobbyOnly(e2e::lobbyOptions(workDir.path(), service->port()));
        // A timed-out wait inside enterAs is a fatal failure that only returns from enterAs; this
        // makes start fail fatally as well.
        ASSERT_NO_FATAL_FAILURE(e2e::enterAs(form(), modals, name, registering));
    }
    void startPeer() { peer = std::make_unique<TPeer>(service->port(), peerConfig.path()); }
    // The joined command goes into the failure message, for example "add-to-team Alice Reds".
    void admin(const QStringList& command) { ASSERT_TRUE(service->admin(command)) << command.join(' ').toStdString(); }

    TForm1& form() { return client->form(); }
    TChatBar& bar() { return *form().chatBar(); }
    QTextBrowser* box() { return bar().chatBox; }

    // Lines of the chat box that contain part.
    bool boxHas(const QString& part) const {
        // Searches the whole plain text, so part may sit anywhere in a line: "Bob connected"
        // matches "Info -- Bob connected".
        return client->form().chatBar()->chatBox->toPlainText().contains(part);
    }
    bool waitBox(const QString& part, int ms = 15000) {
        return QTest::qWaitFor([&] { return boxHas(part); }, ms);
    }
    // The colour of the first line ending with `end`.
    QColor colourOfLine(const QString& end) {
        // Walks the blocks in order and takes the foreground of the first fragment of the first
        // matching block; with no match it returns an invalid QColor, which equals no lobbyColour.
        for (QTextBlock b = box()->document()->begin(); b.isValid(); b = b.next())
            if (b.text().endsWith(end)) return b.begin().fragment().charFormat().foreground().color();
        return {};
    }
    static QColor lobbyColour(int n) {
        // The kinds table below uses index 1 for own-team lines, 2 for private, 3 for team and 4
        // for info lines.
        const TRgb c = settings.lobbyColors[n];
        return QColor(c.r, c.g, c.b);
    }
    // Waits out the cooldown the way the user does: Timer2 counts it down.
    static bool cooledDown() {
        // Polls for up to 5 s; Timer2 only counts down because qWaitFor keeps running the event
        // loop.
        return QTest::qWaitFor([] { return chatCooldown == 0; }, 5000);
    }
    void say(const char* kind, const QString& target, const QString& text) {
        bar().kind->setCurrentText(kind);
        // An empty target leaves the combo as it is, so a target that Reply has set, such as Bob,
        // stays in use.
        if (!target.isEmpty()) bar().target->setEditText(target);
        bar().text->setText(text);
        // Return sends the line the way a user would; an empty input afterwards shows the line was
        // accepted.
        QTest::keyClick(bar().text, Qt::Key_Return);
    }
    void peerSay(const char* kind, const QString& target, const QString& text) {
        // Sent as separate commands in the same order as say: kind, then target, then the text.
        peer->send({"kind", kind});
        if (!target.isEmpty()) peer->send({"target", target});
        peer->send({"say", text});
    }

    // Initialised before the folders and widgets declared below it, so the application exists
    // before any of them.
    QApplication& app_ = e2e::lobbyApplication();
    QTemporaryDir serviceDir, configDir, workDir, peerConfig;
    std::unique_ptr<TServiceProcess> service;
    std::unique_ptr<TLobbyClient> client;
    std::unique_ptr<TPeer> peer;
    TModals modals;
};

TEST_F(LobbyChatE2E, PrivateLinesReplyCooldownAndUsersNotThere) {
    start("Alice", true);
    // Exactly one Timer2 runs, and the lobby window owns it.
    int timers = 0;
    // Counts Timer2 among the children of every top-level widget and of the application object; a
    // total of 1 means there is no second copy anywhere.
    for (QWidget* w : QApplication::topLevelWidgets()) timers += int(w->findChildren<QTimer*>("Timer2").size());
    timers += int(QCoreApplication::instance()->findChildren<QTimer*>("Timer2").size());
    EXPECT_EQ(timers, 1);
    ASSERT_NE(chatCooldownTimer(), nullptr);
    EXPECT_EQ(chatCooldownTimer()->parent(), &form());
    EXPECT_TRUE(chatCooldownTimer()->isActive());

    startPeer();
    ASSERT_TRUE(peer->logIn("register", "Bob")) << peer->transcript();
    ASSERT_TRUE(waitBox("Info -- Bob connected"));

    say("User", "Bob", "hello Bob");
    EXPECT_TRUE(boxHas("Alice (to Bob) -- hello Bob"));
    EXPECT_EQ(bar().text->text(), "");
    // The peer receives the line without the "(to Bob)" that Alice's own echo carries.
    ASSERT_TRUE(peer->waitFor("box", "Alice -- hello Bob"));

    // A second line within the cooldown stays in the box and goes nowhere.
    bar().text->setText("second");
    QTest::keyClick(bar().text, Qt::Key_Return);
    // The text stays in the input because the cooldown is still running.
    EXPECT_EQ(bar().text->text(), "second");
    // Gives a line that went out by mistake time to reach the peer.
    QTest::qWait(500);
    EXPECT_FALSE(peer->has("box", "second"));
    ASSERT_TRUE(cooledDown());
    // After the cooldown, the same Return sends the kept "second" without retyping it.
    QTest::keyClick(bar().text, Qt::Key_Return);
    EXPECT_EQ(bar().text->text(), "");
    ASSERT_TRUE(peer->waitFor("box", "Alice -- second"));

    // Bob answers with "Reply"; Alice's "Reply" comes on and aims at Bob.
    EXPECT_FALSE(bar().reply->isEnabled());
    peer->send({"reply"});
    peer->send({"say", "hi Alice, see www.example.com"});
    ASSERT_TRUE(waitBox("Bob -- hi Alice, see www.example.com"));
    EXPECT_EQ(peer->last("said"), "cleared");
    EXPECT_TRUE(peer->has("box", "Bob (to Alice) -- hi Alice"));
    EXPECT_TRUE(bar().reply->isEnabled());
    // Team is chosen first so that the test shows Reply switching the kind back to User.
    bar().kind->setCurrentText("Team");
    bar().reply->click();
    EXPECT_EQ(bar().kind->currentText(), "User");
    EXPECT_EQ(bar().target->currentText(), "Bob");
    EXPECT_EQ(colourOfLine("Bob -- hi Alice, see www.example.com"), lobbyColour(2));

    ASSERT_TRUE(cooledDown());
    say("User", "Nobody", "anyone?");
    ASSERT_TRUE(waitBox("Info -- User doesn't exist"));
    EXPECT_EQ(colourOfLine("Info -- User doesn't exist"), lobbyColour(4));

    // Bob quits, so the next line finds him offline rather than unknown.
    peer->quit();
    ASSERT_TRUE(cooledDown());
    say("User", "Bob", "still there?");
    ASSERT_TRUE(waitBox("Info -- User is offline"));
}

TEST_F(LobbyChatE2E, TeamAndOwnTeamLinesAndQuestions) {
    admin({"create-team", "Reds"});
    admin({"create-team", "Blues"});
    start("Alice", true);
    startPeer();
    ASSERT_TRUE(peer->logIn("register", "Bob")) << peer->transcript();
    // Bob leaves before the team changes; both clients read their teams only at the next login,
    // which is why Alice starts again.
    peer->quit();
    admin({"add-to-team", "Alice", "Reds"});
    admin({"add-to-team", "Bob", "Blues"});

    start("Alice");
    EXPECT_EQ(ownData.teamName, "Reds");
    startPeer();
    ASSERT_TRUE(peer->logIn("login", "Bob")) << peer->transcript();
    ASSERT_TRUE(waitBox("Info -- Bob connected"));

    // A line from another team names it; the sender sees its own echo.
    peerSay("Team", "Reds", "Reds, fancy a match?");
    ASSERT_TRUE(waitBox("Bob (Blues) -- Reds, fancy a match?"));
    EXPECT_TRUE(peer->has("box", "Bob (to Reds) -- Reds, fancy a match?"));
    EXPECT_EQ(colourOfLine("Bob (Blues) -- Reds, fancy a match?"), lobbyColour(3));
    say("Team", "Blues", "yes, at eight");
    ASSERT_TRUE(peer->waitFor("box", "Alice (Reds) -- yes, at eight"))
        << peer->transcript() << "\n" << box()->toPlainText().toStdString();

    // "/team" and "/info NAME" are answered as info lines.
    say("Ownteam", {}, "/team");
    EXPECT_EQ(bar().text->text(), "");
    ASSERT_TRUE(waitBox("Info -- Players online: 1"));
    say("User", "Bob", "/info Bob");
    ASSERT_TRUE(waitBox("Info -- Bob (Blues)"));
    ASSERT_TRUE(waitBox("Info -- Practise: Goals: "));
    EXPECT_TRUE(boxHas("Info -- Where: "));
    EXPECT_TRUE(boxHas("Info -- Career: Apps: "));

    // Bob joins the Reds: lines between team mates have no bracket.
    peer->quit();
    admin({"remove-from-team", "Bob"});
    admin({"add-to-team", "Bob", "Reds"});
    startPeer();
    ASSERT_TRUE(peer->logIn("login", "Bob")) << peer->transcript();
    peerSay("Ownteam", {}, "warming up");
    ASSERT_TRUE(waitBox("Bob -- warming up"));
    EXPECT_FALSE(boxHas("(Reds) -- warming up"));
    ASSERT_TRUE(cooledDown());
    say("Ownteam", {}, "see you at www.example.com/pitch");
    ASSERT_TRUE(peer->waitFor("box", "Alice -- see you at www.example.com/pitch"));
    EXPECT_TRUE(boxHas("Alice -- see you at www.example.com/pitch"));
    say("Ownteam", {}, "/team");
    ASSERT_TRUE(waitBox("Info -- Players online: 2"));
    // The service gives no fixed order for the names.
    ASSERT_TRUE(QTest::qWaitFor([&] { return boxHas("Info -- Alice,Bob") || boxHas("Info -- Bob,Alice"); }));
    // The peer has a cooldown of its own, which is waited out before each line it sends.
    ASSERT_TRUE(peer->cooledDown());
    peerSay("Team", "Reds", "kick-off at eight");
    ASSERT_TRUE(waitBox("Bob -- kick-off at eight"));
    ASSERT_TRUE(peer->cooledDown());
    peerSay("User", "Alice", "private: the kit is at https://example.com/kit.");
    ASSERT_TRUE(waitBox("Bob -- private: the kit is at https://example.com/kit."));
    // The trailing full stop stays out of the link.
    EXPECT_TRUE(box()->toHtml().contains("href=\"https://example.com/kit\""));
    ASSERT_TRUE(cooledDown());
    // Reply sets the kind to User and the target to Bob, the last private sender, so say with no
    // target writes to him.
    bar().reply->click();
    say("User", {}, "thanks!");
    ASSERT_TRUE(peer->waitFor("box", "Alice -- thanks!"));

    // Each kind in its colour from the settings.
    const struct {
        const char* end;
        int colour;
    } kinds[] = {
        {"Bob -- warming up", 1},
        {"Alice -- see you at www.example.com/pitch", 1},
        {"Info -- Players online: 2", 4},
        {"Bob -- kick-off at eight", 3},
        {"Bob -- private: the kit is at https://example.com/kit.", 2},
        {"Alice (to Bob) -- thanks!", 2},
        {"Bob (Blues) -- Reds, fancy a match?", 3},
    };
    // The line's ending goes into the failure message, so a wrong colour names its line.
    for (const auto& k : kinds) EXPECT_EQ(colourOfLine(k.end), lobbyColour(k.colour)) << k.end;
    test::shootNow(form(), "e2e-chat-kinds.png");
}

TEST_F(LobbyChatE2E, PublicChatWithTheUnreadCount) {
    start("Alice", true);
    startPeer();
    ASSERT_TRUE(peer->logIn("register", "Bob")) << peer->transcript();

    TPublicChatPage& page = *form().publicChatPage();
    QPushButton& button = *bar().publicChat;
    peer->send({"public", "first public line"});
    // Lines arriving while the page is hidden are counted in the button's caption.
    ASSERT_TRUE(QTest::qWaitFor([&] { return button.text() == "Public chat (1)"; }, 15000));
    // Sent within the peer's cooldown, this line stays in its input ("kept") and never reaches
    // Alice's page.
    peer->send({"public", "too soon"});
    ASSERT_TRUE(peer->waitFor("said", "kept"));
    ASSERT_TRUE(peer->cooledDown());
    peer->send({"public", "second, rules at www.example.com"});
    ASSERT_TRUE(QTest::qWaitFor([&] { return button.text() == "Public chat (2)"; }, 15000));
    // The style is applied before the font is read.
    button.ensurePolished();
    EXPECT_TRUE(button.font().bold());
    EXPECT_FALSE(page.box->toPlainText().contains("too soon"));
    test::shootNow(form(), "e2e-public-unread.png");

    // Opening the page clears both the count and the bold font.
    button.click();
    EXPECT_EQ(form().currentPage(), lobbyPage::publicChat);
    EXPECT_EQ(button.text(), "Public chat");
    EXPECT_FALSE(button.font().bold());
    // Each line starts with text before " Bob --", which is why only the endings are compared.
    const QStringList lines = page.box->toPlainText().split('\n');
    ASSERT_EQ(lines.size(), 2);
    EXPECT_TRUE(lines[0].endsWith(" Bob -- first public line"));
    EXPECT_TRUE(lines[1].endsWith(" Bob -- second, rules at www.example.com"));

    page.input->setText(QString::fromUtf8("hello all \u00e0 \u4e16"));
    QTest::keyClick(page.input, Qt::Key_Return);
    EXPECT_EQ(page.input->text(), "");
    // The expectation shows the accented letter arriving intact while the CJK character arrives as
    // "?".
    const QString seen = QString::fromUtf8(" Alice -- hello all \u00e0 ?");
    ASSERT_TRUE(QTest::qWaitFor([&] { return page.box->toPlainText().endsWith(seen); }, 15000));
    ASSERT_TRUE(peer->waitFor("public", seen));
    // With the page open, new lines are counted as read.
    EXPECT_EQ(button.text(), "Public chat") << "read as it comes";
    // Bob's page is hidden, and his count includes his own two lines as well as Alice's.
    EXPECT_EQ(peer->last("caption"), "Public chat (3)") << "Bob's page is hidden: his own two lines and Alice's";
    test::shootNow(form(), "e2e-public-chat.png");
}

TEST_F(LobbyChatE2E, FavouritesAreKeptAcrossRestarts) {
    start("Alice", true);
    bar().kind->setCurrentText("User");
    bar().target->setEditText("Bob");
    EXPECT_EQ(bar().favourites->text(), "Add to favourites");
    // The first click stores Bob under User; after the switch to Team, Blues is stored, and the
    // button then offers removal.
    bar().favourites->click();
    bar().kind->setCurrentText("Team");
    bar().target->setEditText("Blues");
    bar().favourites->click();
    EXPECT_EQ(bar().favourites->text(), "Remove from favourites");
    test::shootNow(*bar().favourites->parentWidget(), "e2e-favourites.png");

    // The new start reads the favourites back from this test's configuration folder.
    start("Alice");
    auto items = [&] {
        QStringList l;
        for (int i = 0; i < bar().target->count(); ++i) l << bar().target->itemText(i);
        return l;
    };
    bar().kind->setCurrentText("User");
    EXPECT_EQ(items(), QStringList{"Bob"});
    bar().target->setCurrentIndex(0);
    EXPECT_EQ(bar().target->currentText(), "Bob");
    EXPECT_EQ(bar().favourites->text(), "Remove from favourites");
    bar().favourites->click();
    EXPECT_EQ(items(), QStringList{});

    // The third start shows that the removal was saved: the User list is empty and only Blues
    // stays under Team.
    start("Alice");
    bar().kind->setCurrentText("User");
    EXPECT_EQ(items(), QStringList{});
    bar().kind->setCurrentText("Team");
    EXPECT_EQ(items(), QStringList{"Blues"});
    QFile teams(QDir(configDir.path()).filePath("teamFriends.txt"));
    ASSERT_TRUE(teams.open(QIODevice::ReadOnly));
    // One team per line, each ending with CRLF.
    EXPECT_EQ(teams.readAll(), "Blues\r\n");
    // Each of the three starts plans one answer for a team offer, so at most three dialogs are
    // seen.
    EXPECT_TRUE(modals.seen.size() <= 3) << "only the team offers";
}

}  // namespace
