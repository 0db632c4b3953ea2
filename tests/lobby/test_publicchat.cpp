// The public chat page: lines from the service, the unread count on the chat
// bar's button while the page is hidden, and sending with Enter.

#include <gtest/gtest.h>

#include <QLineEdit>
#include <QPushButton>
#include <QTest>
#include <QTextBrowser>

#include <memory>

#include "chat/ingamechat.h"
#include "core/owndata.h"
#include "lobby/chatbar.h"
#include "lobby/lobbywindow.h"
#include "lobby/masterview.h"
#include "lobby/publicchat.h"
#include "lobbytestapp.h"
#include "lobbyactions.h"
#include "sentrecords.h"

using namespace kf;

namespace {

// The own name is "me", the chat cooldown is 0 so that the first send goes out, and the bars and
// start screen are shown so that the public chat page starts hidden.
class PublicChat : public ::testing::Test {
protected:
    void SetUp() override {
        ownData = TOwnData{};
        ownData.username = "me";
        chatCooldown = 0;
        lobby.wire(actions, link, true);
        w->showPage(lobbyPage::bars);
        w->showPage(lobbyPage::startScreen);
        w->show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(w.get()));
    }
    void TearDown() override {
        lobby.unwire();
    }
    // A public chat line from the given sender is delivered to the client, as if it came from the
    // service.
    void line(const char* sender, const char* text) {
        TPublicChatToClient m;
        m.sender = sender;
        m.text = text;
        client->handleRecord(encodeRecord(m));
    }
    QPushButton& button() { return *w->chatBar()->publicChat; }
    TPublicChatPage& page() { return *w->publicChatPage(); }

    QApplication& app_ = lobbyTestApp();
    test::TRecordedLink link;
    test::TSessionActions actions;
    test::TWiredLobby lobby;
    std::unique_ptr<TForm1>& w = lobby.w;
    std::unique_ptr<TLobbySession>& session = lobby.session;
    std::unique_ptr<TMasterClient>& client = lobby.client;
    test::TSentRecords& sent = link.sent;
};

// Each step either delivers a line, opens the page with the chat bar's button or leaves for the
// start screen. After each step, the button's caption, its bold font and the page's unread count
// are checked.
TEST_F(PublicChat, UnreadCountWhileThePageIsHidden) {
    const struct {
        const char* step;  // "line" arrives, or "open" the page, or "leave" for another page
        const char* caption;
        bool bold;
    } rows[] = {
        {"line", "Public chat (1)", true}, {"line", "Public chat (2)", true}, {"open", "Public chat", false},
        {"line", "Public chat", false},  // seen as it comes
        {"leave", "Public chat", false}, {"line", "Public chat (1)", true},  {"open", "Public chat", false},
    };
    int lines = 0;
    for (const auto& r : rows) {
        const std::string step = r.step;
        if (step == "line") line("bob", ("line " + std::to_string(++lines)).c_str());
        else if (step == "open") button().click();
        else w->showPage(lobbyPage::startScreen);
        EXPECT_EQ(button().text(), r.caption) << step << " " << lines;
        // The button is polished before its font is read, so that any style change made with the
        // caption is applied.
        button().ensurePolished();
        EXPECT_EQ(button().font().bold(), r.bold) << step << " " << lines;
        EXPECT_EQ(page().unread() > 0, r.bold);
    }
    // The last step opened the page, so it is current and its input has focus. All four lines
    // appear in the box in arrival order, each as "bob -- line n".
    EXPECT_EQ(w->currentPage(), lobbyPage::publicChat);
    EXPECT_TRUE(page().input->hasFocus());
    const QStringList shown = page().box->toPlainText().split('\n');
    ASSERT_EQ(shown.size(), 4);
    for (int i = 0; i < 4; ++i) EXPECT_TRUE(shown[i].endsWith(QStringLiteral(" bob -- line %1").arg(i + 1))) << i;
}

// Enter sends the text once, clears the input and adds nothing to the box, and it starts the
// cooldown. During the cooldown Enter sends nothing and keeps the typed text.
TEST_F(PublicChat, EnterSendsWithoutEchoAndHoldsDuringTheCooldown) {
    button().click();
    page().input->setText(QString::fromUtf8("hello w\u00f6rld, see www.example.com"));
    QTest::keyClick(page().input, Qt::Key_Return);
    ASSERT_EQ(sent.size(), 1u);
    TPublicChatToServer m;
    ASSERT_TRUE(decodeRecord(sent[0], m));
    // The sent text carries ö as the single Latin-1 byte 0xF6.
    EXPECT_EQ(m.text, "hello w\xf6rld, see www.example.com");
    EXPECT_EQ(page().input->text(), "");
    // The box stays empty because the line only appears when the service sends it back.
    EXPECT_EQ(page().box->toPlainText(), "") << "the line comes back from the service";
    EXPECT_EQ(chatCooldown, kChatCooldownSeconds);

    page().input->setText("second");
    QTest::keyClick(page().input, Qt::Key_Return);
    EXPECT_EQ(sent.size(), 1u);
    EXPECT_EQ(page().input->text(), "second");

    line("me", "hello w\xf6rld, see www.example.com");
    EXPECT_TRUE(page().box->toPlainText().endsWith(QString::fromUtf8(" me -- hello wörld, see www.example.com")));
    EXPECT_TRUE(page().box->toHtml().contains("href=\"http://www.example.com\""));
}

}  // namespace
