// The chat bar's line in the real window over the real master client (its
// link replaced by a recorder): the kind selector and the target box, the
// favourites button and its files, Enter with the cooldown and the echo,
// "Reply", and the code page of what is typed.

#include <gtest/gtest.h>

#include <QComboBox>
#include <QFile>
#include <QLineEdit>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTest>
#include <QTextBrowser>

#include <memory>

#include "chat/ingamechat.h"
#include "config/settingsstore.h"
#include "core/owndata.h"
#include "lobby/chatbar.h"
#include "lobby/chatinput.h"
#include "lobby/favourites.h"
#include "lobby/lobbywindow.h"
#include "lobby/masterview.h"
#include "lobbytestapp.h"
#include "modals.h"
#include "lobbyactions.h"
#include "sentrecords.h"

using namespace kf;

namespace {

// Returns the marker "<missing>" for a file that cannot be opened, so an absent file fails a
// comparison with "" instead of matching it.
QByteArray fileBytes(const QString& path) {
    QFile f(path);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray("<missing>");
}

// Runs the real lobby window, session and master client, with the link replaced by TRecordedLink.
// Sent records collect in sent, modal dialogs are answered by modals, and the favourites files
// live in a fresh temporary folder, so each test starts without them.
class ChatInput : public ::testing::Test {
protected:
    // ownData, ingameChat and chatCooldown are globals and are reset before wiring. Otherwise a
    // cooldown left by an earlier test would hold this test's first line.
    void SetUp() override {
        lobbyTestApp();
        ASSERT_TRUE(config.isValid());
        setConfigDir(config.path());
        ownData = TOwnData{};
        ownData.username = "me";
        ingameChat = TIngameChat{};
        chatCooldown = 0;
        lobby.wire(actions, link, true);
        view = session->view();
        // The visibility and focus assertions below hold only on a window that is actually on
        // screen, hence the explicit shows and the wait for exposure.
        w->showPage(lobbyPage::bars);
        w->chatBar()->chatBox->show();
        w->show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(w.get()));
    }
    // unwire clears chatPlaces.masterLink when it points into this client, before the client is
    // destroyed, so the global never refers to a freed chat.
    void TearDown() override {
        lobby.unwire();
        setConfigDir({});
        ownData = TOwnData{};
    }

    TChatBar& bar() { return *w->chatBar(); }
    void choose(const char* kind) { bar().kind->setCurrentText(kind); }
    void typeTarget(const QString& t) {
        // Selecting the current edit text first makes the typed characters replace it rather than
        // append to it.
        bar().target->setFocus();
        bar().target->lineEdit()->selectAll();
        // QTest types ASCII only; other characters come in as an input method would put them.
        bool ascii = true;
        for (QChar c : t) ascii = ascii && c.unicode() < 128;
        if (ascii) QTest::keyClicks(bar().target->lineEdit(), t);
        else bar().target->lineEdit()->insert(t);
    }
    // Setting the text and pressing Return goes through the same Enter path as the user.
    void say(const QString& text) {
        bar().text->setText(text);
        QTest::keyClick(bar().text, Qt::Key_Return);
    }
    QStringList items() const {
        QStringList l;
        for (int i = 0; i < w->chatBar()->target->count(); ++i) l << w->chatBar()->target->itemText(i);
        return l;
    }
    template <class M>
    std::vector<M> sentOf() const {
        return test::sentOf<M>(sent);
    }
    // The newest chat box line is the text after the last newline.
    QString lastBoxLine() const {
        const QStringList lines = w->chatBar()->chatBox->toPlainText().split('\n');
        return lines.back();
    }

    // app_ is declared first, so the application exists before the members below are built.
    // TModals starts its QTimer in its constructor.
    QApplication& app_ = lobbyTestApp();
    QTemporaryDir config;
    test::TRecordedLink link;
    test::TSessionActions actions;
    test::TWiredLobby lobby;
    // These references alias the wired lobby's parts. They are null before SetUp wires them and
    // again after TearDown.
    std::unique_ptr<TForm1>& w = lobby.w;
    std::unique_ptr<TLobbySession>& session = lobby.session;
    std::unique_ptr<TMasterClient>& client = lobby.client;
    TLobbySessionView view;
    test::TSentRecords& sent = link.sent;
    test::TModals modals;
};

// With no kind chosen, Enter sends nothing and keeps the text. Choosing Team creates the missing
// teams file as an empty file. The favourites button stays disabled while the target is empty.
TEST_F(ChatInput, NoKindAtFirstAndTeamCreatesTheMissingList) {
    EXPECT_EQ(bar().kind->currentIndex(), -1);
    EXPECT_FALSE(QFile::exists(favouritesFile(favouriteKind::teams)));
    bar().target->setEditText("bob");
    say("hello");
    EXPECT_TRUE(sent.empty()) << "no kind chosen: nothing is sent";
    EXPECT_EQ(bar().text->text(), "hello");

    choose("Team");
    EXPECT_EQ(fileBytes(favouritesFile(favouriteKind::teams)), "");
    EXPECT_TRUE(bar().target->isVisible());
    EXPECT_EQ(bar().target->currentText(), "") << "a new kind empties the target";
    EXPECT_FALSE(bar().favourites->isEnabled());
}

// The files use CRLF line ends, and the players file stores é as the single byte 0xE9; the
// expected items show it read back as René. Ownteam hides the target but leaves its items, and
// switching back to User reloads the players list.
TEST_F(ChatInput, KindsShowTheirFavourites) {
    ensureFriendFiles();
    QFile players(favouritesFile(favouriteKind::players)), teams(favouritesFile(favouriteKind::teams));
    ASSERT_TRUE(players.open(QIODevice::WriteOnly) && teams.open(QIODevice::WriteOnly));
    players.write("ann\r\nRen\xe9\r\n");
    teams.write("Reds\r\n");
    players.close();
    teams.close();

    const struct {
        const char* kind;
        bool targetShown;
        QStringList items;
    } rows[] = {
        {"User", true, {"ann", QString::fromUtf8("René")}},
        {"Team", true, {"Reds"}},
        {"Ownteam", false, {"Reds"}},  // the box is hidden and keeps what it had
        {"User", true, {"ann", QString::fromUtf8("René")}},
    };
    for (const auto& r : rows) {
        choose(r.kind);
        EXPECT_EQ(bar().target->isVisible(), r.targetShown) << r.kind;
        EXPECT_EQ(items(), r.items) << r.kind;
        EXPECT_EQ(bar().target->currentIndex(), -1) << r.kind << ": no item chosen";
        EXPECT_FALSE(bar().favourites->isEnabled()) << r.kind;
    }
}

// Matching is exact and case-sensitive, so neither "Bob" nor "bo" equals the stored "bob". Adding
// Bob appends a CRLF line, and removing it deletes only that line. Teams use a separate file, and
// no message box appears.
TEST_F(ChatInput, FavouritesButtonAddsAndRemoves) {
    choose("User");
    ASSERT_TRUE(toggleFriend(favouriteKind::players, "bob"));
    const struct {
        const char* typed;
        bool enabled;
        const char* caption;
    } rows[] = {
        {"", false, "Add to favourites"},
        {"Bob", true, "Add to favourites"},  // exact: bob is another name
        {"bob", true, "Remove from favourites"},
        {"bo", true, "Add to favourites"},
    };
    for (const auto& r : rows) {
        typeTarget(r.typed);
        // Typing "" types nothing, so the target is cleared explicitly for that row.
        if (!*r.typed) bar().target->clearEditText();
        EXPECT_EQ(bar().favourites->isEnabled(), r.enabled) << r.typed;
        EXPECT_EQ(bar().favourites->text(), r.caption) << r.typed;
    }

    typeTarget("Bob");
    bar().favourites->click();
    EXPECT_EQ(fileBytes(favouritesFile(favouriteKind::players)), "bob\r\nBob\r\n");
    EXPECT_EQ(bar().favourites->text(), "Remove from favourites");
    EXPECT_TRUE(bar().favourites->isEnabled());
    EXPECT_LE(bar().favourites->sizeHint().width(), bar().favourites->width()) << "the longer caption fits";

    bar().favourites->click();
    EXPECT_EQ(fileBytes(favouritesFile(favouriteKind::players)), "bob\r\n");
    EXPECT_EQ(bar().target->currentText(), "") << "removal empties the target";
    EXPECT_FALSE(bar().favourites->isEnabled()) << "so a second press does nothing";
    EXPECT_EQ(items(), QStringList{"bob"});

    choose("Team");
    typeTarget("bob");
    EXPECT_EQ(bar().favourites->text(), "Add to favourites") << "teams have their own list";
    bar().favourites->click();
    EXPECT_EQ(fileBytes(favouritesFile(favouriteKind::teams)), "bob\r\n");
    EXPECT_TRUE(modals.seen.empty());
}

// Replacing the players file with a link to a read-only system file makes the write fail. The test
// then waits for the modal poller to record the message box, whose text is expected to name
// friends.txt.
TEST_F(ChatInput, AFavouritesFileThatCannotBeWrittenIsShown) {
    choose("User");
    QFile::remove(favouritesFile(favouriteKind::players));
    ASSERT_TRUE(QFile::link("/proc/version", favouritesFile(favouriteKind::players)));
    typeTarget("bob");
    bar().favourites->click();
    ASSERT_TRUE(QTest::qWaitFor([&] { return !modals.seen.empty(); }));
    EXPECT_TRUE(modals.seen.back().startsWith("Cannot write the favourites file")) << modals.seen.back().toStdString();
    EXPECT_TRUE(modals.seen.back().contains("friends.txt"));
}

// A private line goes with kind 1 to bob, clears the text and echoes "(to bob)". The next Enter is
// held by chatCooldown and keeps its text. "/info carl" goes as an info request, not as chat.
// Ownteam sends nothing without a team, and with team 4 it sends kind 3 to "Reds" and echoes no
// "(to ...)".
TEST_F(ChatInput, EnterSendsEchoesAndHoldsDuringTheCooldown) {
    choose("User");
    typeTarget("bob");
    say("hi there");
    ASSERT_EQ(sentOf<TChatToServer>().size(), 1u);
    const TChatToServer m = sentOf<TChatToServer>()[0];
    EXPECT_EQ(m.addressee, "bob");
    EXPECT_EQ(m.text, "hi there");
    EXPECT_EQ(m.kind, 1);
    EXPECT_EQ(bar().text->text(), "");
    EXPECT_TRUE(lastBoxLine().endsWith(" me (to bob) -- hi there")) << lastBoxLine().toStdString();

    say("again");
    EXPECT_EQ(sentOf<TChatToServer>().size(), 1u) << "held by the cooldown";
    EXPECT_EQ(bar().text->text(), "again") << "the text stays";

    chatCooldown = 0;  // as three ticks of Timer2 leave it
    say("/info carl");
    ASSERT_EQ(sentOf<TInfoToServer>().size(), 1u);
    EXPECT_EQ(sentOf<TInfoToServer>()[0].subject, "carl");
    EXPECT_EQ(bar().text->text(), "");

    choose("Ownteam");
    say("team talk");
    EXPECT_EQ(sentOf<TChatToServer>().size(), 1u) << "no own team";
    ownData.teamId = 4;
    ownData.teamName = "Reds";
    say("team talk");
    ASSERT_EQ(sentOf<TChatToServer>().size(), 2u);
    EXPECT_EQ(sentOf<TChatToServer>()[1].addressee, "Reds");
    EXPECT_EQ(sentOf<TChatToServer>()[1].kind, 3);
    EXPECT_TRUE(lastBoxLine().endsWith(" me -- team talk")) << lastBoxLine().toStdString();
}

// Text crosses to the wire in a single-byte code page: é and € become bytes, and each character
// outside it becomes one '?', the emoji included. The echo shows the text after this conversion,
// so the user sees what was actually sent.
TEST_F(ChatInput, CharactersOutsideTheCodePageAreVisiblyReplaced) {
    choose("User");
    typeTarget(QString::fromUtf8("Ren\u00e9"));
    say(QString::fromUtf8("caf\u00e9 \u20ac \u043c\u0438\u0440 \U0001F600"));
    ASSERT_EQ(sentOf<TChatToServer>().size(), 1u);
    EXPECT_EQ(sentOf<TChatToServer>()[0].addressee, "Ren\xe9");
    EXPECT_EQ(sentOf<TChatToServer>()[0].text, "caf\xe9 \x80 ??? ?");
    EXPECT_TRUE(lastBoxLine().endsWith(QString::fromUtf8(" me (to René) -- café € ??? ?")))
        << lastBoxLine().toStdString();
}

// Reply stays disabled after a team line (kind 2) and turns on with private lines (kind 1). Of bob
// and carl, the later sender is kept in ingameChat.replyTo. Clicking Reply switches the kind to
// User, puts carl in the target and focuses the text.
TEST_F(ChatInput, ReplyAnswersTheLastPrivateSender) {
    EXPECT_FALSE(bar().reply->isEnabled());
    TChatToClient team;
    team.sender = "ann";
    team.team = "Blues";
    team.text = "to the team";
    team.kind = 2;
    client->handleRecord(encodeRecord(team));
    EXPECT_FALSE(bar().reply->isEnabled()) << "only private lines";
    for (const char* from : {"bob", "carl"}) {
        TChatToClient m;
        m.sender = from;
        m.text = "psst";
        m.kind = 1;
        client->handleRecord(encodeRecord(m));
    }
    EXPECT_TRUE(bar().reply->isEnabled());
    EXPECT_EQ(ingameChat.replyTo, "carl");

    choose("Team");
    typeTarget("Blues");
    bar().reply->click();
    EXPECT_EQ(bar().kind->currentText(), "User");
    EXPECT_EQ(bar().target->currentText(), "carl");
    EXPECT_TRUE(bar().text->hasFocus());
    say("yes?");
    ASSERT_EQ(sentOf<TChatToServer>().size(), 1u);
    EXPECT_EQ(sentOf<TChatToServer>()[0].addressee, "carl");

    // Reply while "User" is already chosen still puts the sender in.
    chatCooldown = 0;
    // The typed target must be overwritten by the reply, not kept.
    typeTarget("someone");
    bar().reply->click();
    EXPECT_EQ(bar().target->currentText(), "carl");
}

}  // namespace
