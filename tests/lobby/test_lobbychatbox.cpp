// Lines in the lobby chat box through the chat's single entry point: the
// text of each kind with the team bracket rule, its colour from the settings,
// the time stamp, links, the scroll to the last line, and the box taking the
// skin's memo colour.

#include <gtest/gtest.h>

#include <QPlainTextEdit>
#include <QScrollBar>
#include <QTest>
#include <QTextBlock>
#include <QTextBrowser>
#include <QTime>

#include <memory>

#include "chat/ingamechat.h"
#include "config/settings.h"
#include "core/owndata.h"
#include "lobby/chatbar.h"
#include "lobby/chattext.h"
#include "lobby/lobbychatbox.h"
#include "lobby/lobbywindow.h"
#include "lobby/skins.h"
#include "lobbyactions.h"
#include "lobbytestapp.h"

using namespace kf;

namespace {

// Before each test the user is "me" of team "Reds", and lobby colours 1 to 4 are set to (10n, 100
// + n, 200), e.g. colour 3 = (30, 103, 200), so every kind's colour can be told apart.
class LobbyChatBox : public ::testing::Test {
protected:
    void SetUp() override {
        ownData = TOwnData{};
        ownData.username = "me";
        ownData.teamName = "Reds";
        for (int n = 1; n <= 4; ++n) settings.lobbyColors[n] = TRgb{std::uint8_t(10 * n), std::uint8_t(100 + n), 200};
        // The window is built before the chat box is connected to it, so `showChatLine` writes
        // into this window's box.
        w = std::make_unique<TForm1>(actions);
        connectLobbyChatBox(*w);
        w->showPage(lobbyPage::bars);
        box()->show();
        w->show();
        // Waits until the window is on screen, so scroll ranges and grabbed images have real
        // sizes.
        ASSERT_TRUE(QTest::qWaitForWindowExposed(w.get()));
    }
    void TearDown() override {
        w.reset();
        ownData = TOwnData{};
        // Reloads the settings to undo the colours set in SetUp.
        loadSettings();
    }
    QTextBrowser* box() const { return w->chatBar()->chatBox; }
    QTextBlock lastBlock() const { return box()->document()->lastBlock(); }
    // The colour of the character at `at` in the last line.
    QColor colourAt(int at) const {
        for (auto it = lastBlock().begin(); !it.atEnd(); ++it) {
            const QTextFragment f = it.fragment();
            if (at >= f.position() - lastBlock().position() &&
                at < f.position() - lastBlock().position() + f.length())
                return f.charFormat().foreground().color();
        }
        return {};
    }

    // Declared first, so the application exists before the members after it and the window built
    // in SetUp.
    QApplication& app_ = lobbyTestApp();
    test::TRecordedActions actions;
    std::unique_ptr<TForm1> w;
};

TEST_F(LobbyChatBox, EachKindsTextAndColour) {
    const struct {
        int kind;
        const char* sender;
        const char* team;
        const char* text;
        const char* line;  // after the time and a blank
        int colour;        // lobbyColorN
    } rows[] = {
        {chatUser, "bob", "Blues", "hi", "bob (Blues) -- hi", 2},
        {chatUser, "bob", "Reds", "hi", "bob -- hi", 2},  // the own team is not named
        {chatUser, "bob", "", "hi", "bob -- hi", 2},
        {chatTeam, "ann", "Blues", "match?", "ann (Blues) -- match?", 3},
        {chatOwnTeam, "carl", "Reds", "warm up", "carl -- warm up", 1},
        {chatGameAll, "dora", "", "gg", "dora -- gg", 1},
        {chatGameTeam, "dora", "", "pass", "dora -- pass", 1},
        {chatInfo, "Info", "", "User is offline", "Info -- User is offline", 4},
        {chatUser, "me (to bob)", "", "hello", "me (to bob) -- hello", 2},  // the local echo
        {chatUser, "Ren\xe9", "Caf\xe9", "\x93quoted\x94", "Ren\u00e9 (Caf\u00e9) -- \u201cquoted\u201d", 2},
        {chatTeam, "ann", "", "a <b> & c", "ann -- a <b> & c", 3},
    };
    for (const auto& r : rows) {
        // The time is read before and after the line is shown, so a tick of the clock between them
        // still passes.
        const QTime before = QTime::currentTime();
        showChatLine(r.sender, r.team, r.text, r.kind);
        const QString text = lastBlock().text();
        // The blank between the time and the line is found by searching for a blank followed by
        // the sender's first three characters.
        const int blank = int(text.indexOf(' ' + QString::fromUtf8(r.sender).left(3)));
        ASSERT_GT(blank, 0) << r.line;
        const QString time = text.left(blank);
        EXPECT_TRUE(time == chatTime(before, QLocale::system()) ||
                    time == chatTime(QTime::currentTime(), QLocale::system()))
            << time.toStdString();
        EXPECT_EQ(text.mid(blank + 1).toStdString(), r.line);
        const TRgb want = settings.lobbyColors[r.colour];
        // First character, first character after the time, and last character must all have the
        // kind's colour, so the whole line is one colour.
        for (int at : {0, blank + 1, int(text.size()) - 1})
            EXPECT_EQ(colourAt(at), QColor(want.r, want.g, want.b)) << r.line << " at " << at;
    }
}

TEST_F(LobbyChatBox, LinksKeepTheLineColourAndTheBoxFollowsTheLastLine) {
    // Thirty lines make the box taller than its view, so the scroll bar has a range to follow.
    for (int i = 0; i < 30; ++i) showChatLine("bob", "", "filler " + std::to_string(i), chatTeam);
    showChatLine("bob", "", "rules at https://example.com/rules, read them", chatTeam);
    EXPECT_EQ(box()->verticalScrollBar()->value(), box()->verticalScrollBar()->maximum());
    EXPECT_GT(box()->verticalScrollBar()->maximum(), 0);
    const QString text = lastBlock().text();
    const int at = int(text.indexOf("example"));
    QTextCursor c(box()->document());
    // A cursor reports the format of the character before it, so `at + 1` reads the "e" of the
    // link.
    c.setPosition(lastBlock().position() + at + 1);
    EXPECT_EQ(c.charFormat().anchorHref(), "https://example.com/rules");
    const TRgb want = settings.lobbyColors[3];
    EXPECT_EQ(colourAt(at), QColor(want.r, want.g, want.b));
    EXPECT_TRUE(text.endsWith("https://example.com/rules, read them"));
}

TEST_F(LobbyChatBox, EmptyLinesAreNotShown) {
    showChatLine("bob", "", "first", chatUser);
    // An empty message adds no block; the single block is the "first" line.
    showChatLine("bob", "", "", chatUser);
    EXPECT_EQ(box()->document()->blockCount(), 1);
}

// The box is painted like the skin's memo (a plain text box in the same bar),
// whichever skin is applied.
TEST_F(LobbyChatBox, BoxTakesTheSkinsMemoColour) {
    // A plain text box placed in the same bar, so the skin styles it the way it styles a memo
    // there.
    auto* memo = new QPlainTextEdit(w->chatBar());
    memo->setGeometry(0, 0, 60, 40);
    memo->show();
    for (const char* skin : {"KF", "Night"}) {
        ASSERT_EQ(applySkin(skin), skin);
        // Cleared so the centre pixel shows the background, not text.
        box()->clear();
        QApplication::processEvents();
        const QImage boxImage = box()->viewport()->grab().toImage();
        const QImage memoImage = memo->viewport()->grab().toImage();
        const QColor inBox = boxImage.pixelColor(boxImage.width() / 2, boxImage.height() / 2);
        EXPECT_EQ(inBox, memoImage.pixelColor(memoImage.width() / 2, memoImage.height() / 2)) << skin;
        // The point (100, 140) is sampled from the bar itself; the box must differ from it under
        // each skin.
        EXPECT_NE(inBox, w->chatBar()->grab().toImage().pixelColor(100, 140)) << skin << ": not the bar's colour";
    }
}

}  // namespace
