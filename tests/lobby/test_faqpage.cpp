// The FAQ page: the sixteen questions verbatim and in order, the formatting of
// title, questions and answers, no host or address in the text, and the
// rebuild with the scroll back to the top.

#include <gtest/gtest.h>

#include <QPushButton>
#include <QScrollBar>
#include <QTest>
#include <QTextBlock>
#include <QTextBrowser>

#include "config/settings.h"
#include "lobby/faqpage.h"
#include "lobby/lobbywindow.h"
#include "lobby/topbar.h"
#include "lobbyactions.h"
#include "lobbytestapp.h"

using namespace kf;

namespace {

// The expected questions in page order; one of them contains a non-ASCII apostrophe, so they are
// turned into strings with `fromUtf8`.
const char* const kQuestions[] = {
    "What is Kickfield?",
    "How do I play?",
    "Explanation of \"Play\" tab",
    "How to join a team?",
    "How to choose my position?",
    "I have a team. How can I play match with my teammates?",
    "What is the minimum number of players that each team needs to have online in order to play a match?",
    "Where can I check which teams have enough players online to play the match?",
    "What keys can I use while in the server?",
    "Are there different camera angles?",
    "What is experience?",
    "I have scored a goal or made an assist, but it is not counted towards my player statistics. Why is that?",
    "I dislike the skin. Is there any way I can change it?",
    "Game has been updated. Where can I check what’s new in the game?",
    "I think I have found a bug. Where can I report it?",
    "I have some more questions. Where can I ask for help?",
};

// One block of the page: its text, point size, whether it is bold, and its text colour.
struct Line {
    QString text;
    double points;
    bool bold;
    QColor colour;
};

// Every line of the page with the look of its text (or, when empty, of the line).
std::vector<Line> linesOf(const QTextBrowser* text) {
    std::vector<Line> lines;
    // Walks the document block by block; each block is one line of the page, including the empty
    // lines between answers.
    for (QTextBlock b = text->document()->begin(); b.isValid(); b = b.next()) {
        // An empty block has no fragment, so its look comes from the block's own character format.
        QTextCharFormat f = b.charFormat();
        // For a line with text only its first fragment counts, so a line whose look changes
        // partway is reported by how it starts.
        if (b.begin() != b.end()) f = b.begin().fragment().charFormat();
        lines.push_back({b.text(), f.fontPointSize(), f.fontWeight() == QFont::Bold, f.foreground().color()});
    }
    return lines;
}

// A line is a question only if it is bold and drawn in (32, 192, 252); the title and the answers
// are drawn in (185, 183, 174), so they never count.
bool isQuestion(const Line& l) { return l.bold && l.colour == QColor(32, 192, 252); }

// The lines of the answer to question `n` (0-based).
QStringList answerOf(const std::vector<Line>& lines, int n) {
    QStringList out;
    int q = -1;
    for (std::size_t i = 0; i < lines.size(); ++i) {
        if (isQuestion(lines[i])) {
            ++q;
            continue;
        }
        if (q == n) out << lines[i].text;
    }
    while (!out.isEmpty() && out.back().isEmpty()) out.removeLast();  // the line before the next question
    return out;
}

// The fixture only makes sure the lobby test application exists before each page is built.
class FaqPage : public ::testing::Test {
protected:
    void SetUp() override { lobbyTestApp(); }
};

}  // namespace

TEST_F(FaqPage, SixteenQuestionsInOrder) {
    // The page fills its text as it is built; no showing or clicking is needed before it is read.
    TFaqPage page;
    QStringList questions;
    for (const Line& l : linesOf(page.text()))
        if (isQuestion(l)) questions << l.text;
    QStringList want;
    for (const char* q : kQuestions) want << QString::fromUtf8(q);
    EXPECT_EQ(questions, want);
}

TEST_F(FaqPage, Formatting) {
    TFaqPage page;
    const std::vector<Line> lines = linesOf(page.text());
    ASSERT_FALSE(lines.empty());
    EXPECT_EQ(lines[0].text, "FAQ");
    EXPECT_EQ(lines[0].points, 16);
    EXPECT_EQ(lines[0].colour, QColor(185, 183, 174));
    int questions = 0;
    // Starts at 1, which also keeps `lines[i - 1]` in range.
    for (std::size_t i = 1; i < lines.size(); ++i) {
        const Line& l = lines[i];
        EXPECT_EQ(l.points, 8) << i << " \"" << l.text.toStdString() << '"';
        if (isQuestion(l)) {
            ++questions;
            // Each question comes right after an empty line, which is the line `answerOf` drops
            // from the end of the answer before it.
            EXPECT_TRUE(lines[i - 1].text.isEmpty()) << "an empty line before \"" << l.text.toStdString() << '"';
        } else {
            EXPECT_FALSE(l.bold) << l.text.toStdString();
            EXPECT_EQ(l.colour, QColor(185, 183, 174)) << l.text.toStdString();
        }
    }
    EXPECT_EQ(questions, 16);
    EXPECT_FALSE(lines.back().text.isEmpty()) << "the page ends with an answer";
}

TEST_F(FaqPage, VerbatimAnswerLines) {
    TFaqPage page;
    const std::vector<Line> lines = linesOf(page.text());
    const QStringList play = answerOf(lines, 1);
    ASSERT_GE(play.size(), 6);
    EXPECT_EQ(play.mid(0, 5), (QStringList{"Using our default controls, as listed below, and just by using your mouse.", "",
                                           "* Slidetackle - Key A", "* Jump - Key Q", ""}));
    const QStringList keys = answerOf(lines, 8);
    // Checked as an ASSERT because `keys[10]` below would otherwise read past the end.
    ASSERT_GE(keys.size(), 14);
    EXPECT_EQ(keys.mid(0, 10), (QStringList{
                                   "* F2 - Reply to last player that messaged you",
                                   "* F3 - Send message to all players in server (by default coloured white)",
                                   "* F4 - Send message to own team members in server (by default coloured yellow)",
                                   "* F5 - Send private message to a player",
                                   "* F6 - Send message to a specific team",
                                   "* F7 - Send message to your team members (not team members in server, but your "
                                   "teammates in lobby too)",
                                   "* F8 - Change kits of both teams to red and blue",
                                   "* F9 - Hide the chat",
                                   "* F10 - Hide the radar",
                                   "",
                               }));
    EXPECT_TRUE(keys[10].contains("/info playername"));
    EXPECT_EQ(keys.mid(11), (QStringList{"", "* /info <playername> - gives you useful information about a player",
                                         "* /team - tells you which of your teammates are online",
                                         "* /clear - clears the chat area"}));
    // Index 6 is the seventh question, on the minimum number of players; its answer is one line.
    EXPECT_EQ(answerOf(lines, 6), QStringList{QString::fromUtf8("It’s 3. But if both teams have more than 3 players "
                                                                "online, you can play 3vs3, 6vs6, 9vs9 and so on.")});
    EXPECT_EQ(answerOf(lines, 9), QStringList{"Yes there are. You can switch camera angles by using keys 1 to 4. You "
                                              "can use key 5 to flip the screen."});
    // Makes sure every question, the last one included, is followed by at least one non-empty
    // line.
    for (int n = 0; n < 16; ++n) EXPECT_FALSE(answerOf(lines, n).isEmpty()) << "question " << n + 1 << " has an answer";
}

TEST_F(FaqPage, NamesNoHostOrAddress) {
    TFaqPage page;
    const QString all = page.text()->toPlainText();
    // Each fragment is searched for in the whole plain text, ignoring case.
    for (const char* part : {"http", "www", "://", ".com", ".net", ".org", "@"})
        EXPECT_FALSE(all.contains(part, Qt::CaseInsensitive)) << part;
    // Index 14 is the question about reporting a bug; it has to point to the forum by name only.
    EXPECT_TRUE(answerOf(linesOf(page.text()), 14).join(' ').contains("forum"));
}

TEST_F(FaqPage, TopBarRebuildsAndScrollsToTheTop) {
    // The skin is set before the window is built.
    settings.skin = QStringLiteral("KF");
    test::TRecordedActions actions;
    TForm1 w(actions);
    w.show();
    // The window starts on another page, so the click below has to switch to the FAQ.
    w.showPage(lobbyPage::bars);
    TFaqPage* page = w.faqPage();
    ASSERT_EQ(w.page(lobbyPage::faq), static_cast<QWidget*>(page));
    QTest::mouseClick(w.topBar()->faq, Qt::LeftButton);
    EXPECT_EQ(w.currentPage(), lobbyPage::faq);
    // Lets the layout settle so the scroll bar has its real range before it is checked.
    QApplication::processEvents();
    QScrollBar* bar = page->text()->verticalScrollBar();
    ASSERT_GT(bar->maximum(), 0) << "the text is longer than the page";
    // The HTML after the first open is kept to check that the rebuild produces the same text.
    const QString full = page->text()->toHtml();

    // The text is spoiled and the view scrolled to the end; both can only be undone by the rebuild
    // that the next click has to do.
    page->text()->setPlainText("stale");
    bar->setValue(bar->maximum());
    // Leaving for another page first makes the second click a real switch back to the FAQ.
    w.showPage(lobbyPage::startScreen);
    QTest::mouseClick(w.topBar()->faq, Qt::LeftButton);
    QApplication::processEvents();
    EXPECT_EQ(w.currentPage(), lobbyPage::faq);
    EXPECT_EQ(page->text()->toHtml(), full);
    EXPECT_EQ(bar->value(), 0);
}
