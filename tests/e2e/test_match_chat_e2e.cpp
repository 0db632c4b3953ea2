// End-to-end: chat while the match window is up. A private line from another
// real client (lobby_chat_peer, in a process of its own) lands in the match
// window's history instead of the lobby's box; "F2" answers it from the
// match window over the master link with the local echo; after leaving the
// match, lines go to the lobby's box again. The service is real, the match
// window draws for real (GL: runs under Xvfb). The drawn history is
// photographed into lobby-shots/.

#include <gtest/gtest.h>

#include <QImage>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTest>
#include <QTextBrowser>
#include <QWindow>

#include <string>

#include "app/matchwindow.h"
#include "chat/ingamechat.h"
#include "chat_peer.h"
#include "lobby/chatbar.h"
#include "lobby/lobbywindow.h"
#include "lobby/playpage.h"
#include "lobby/topbar.h"
#include "lobby_match_fixture.h"
#include "lobbyshots.h"
#include "render/assets.h"

using namespace kf;

namespace {

using e2e::TPeer;
using MatchChatE2E = e2e::LobbyWithMatch;

TEST_F(MatchChatE2E, PrivateLinesInTheMatchWindowGoOverTheMasterLink) {
    TMyApp& match = *matchWindow;
    TForm1& form = lobby->form();
    ASSERT_NO_FATAL_FAILURE(e2e::enterAs(form, modals, "Alice", true));
    ASSERT_TRUE(QTest::qWaitFor([] { return assetsLoaded(); }, 120000));

    QTemporaryDir bobConfig;
    TPeer bob(service.port(), bobConfig.path());
    ASSERT_TRUE(bob.logIn("register", "Bob")) << bob.transcript();

    form.topBar()->play->click();
    form.playPage()->freePractice->click();
    ASSERT_TRUE(QTest::qWaitFor([&] { return match.window()->isVisible(); }));
    QTextBrowser* lobbyBox = form.chatBar()->chatBox;
    const QString lobbyBefore = lobbyBox->toPlainText();

    // A line that comes in during the match goes to the match window's history.
    bob.send({"kind", "User"});
    bob.send({"target", "Alice"});
    bob.send({"say", "good luck out there"});
    ASSERT_TRUE(QTest::qWaitFor([] { return ingameChat.history[0].text.view() == "good luck out there"; }, 15000));
    EXPECT_EQ(ingameChat.history[0].sender, "Bob");
    EXPECT_EQ(ingameChat.history[0].kind, chatUser);
    EXPECT_EQ(ingameChat.replyTo, "Bob");
    EXPECT_EQ(lobbyBox->toPlainText(), lobbyBefore);

    // F2 answers Bob from the match window; the line goes over the master link.
    QWindow* w = match.window();
    QTest::keyClick(w, Qt::Key_F2);
    ASSERT_TRUE(ingameChat.inputOpen);
    EXPECT_EQ(ingameChat.target, "Bob");
    for (char c : std::string("thanks, Bob")) QTest::keyClick(w, c);
    QTest::keyClick(w, Qt::Key_Return);
    EXPECT_FALSE(ingameChat.inputOpen);
    ASSERT_TRUE(bob.waitFor("box", "Alice -- thanks, Bob")) << bob.transcript();
    EXPECT_EQ(ingameChat.history[0].sender, "Alice (to Bob)");
    EXPECT_EQ(ingameChat.history[0].text.view(), "thanks, Bob");
    EXPECT_EQ(ingameChat.history[1].text.view(), "good luck out there");

    // "/info Bob" from the match window: the answer comes into the history.
    // In the match, Enter waits for the cooldown even for a question.
    QTest::keyClick(w, Qt::Key_F5);
    for (char c : std::string("/info Bob")) QTest::keyClick(w, c);
    QTest::keyClick(w, Qt::Key_Return);
    EXPECT_TRUE(ingameChat.inputOpen) << "held by the cooldown";
    ASSERT_TRUE(QTest::qWaitFor([] { return chatCooldown == 0; }, 5000));
    QTest::keyClick(w, Qt::Key_Return);
    ASSERT_TRUE(QTest::qWaitFor([] { return ingameChat.history[0].text.view().starts_with("Practise: "); }, 15000));
    EXPECT_EQ(ingameChat.history[4].text.view(), "Bob");
    EXPECT_EQ(ingameChat.history[4].kind, chatInfo);

    QTest::qWait(300);  // a few frames with the lines drawn
    const QImage shot = match.grabFrame();
    ASSERT_FALSE(shot.isNull());
    test::keepShot(shot, "e2e-match-chat.png");

    // Back in the lobby, lines go to its box again.
    match.leaveMatch();
    ASSERT_TRUE(form.isVisible());
    QTest::qWait(3200);  // Bob's cooldown
    bob.send({"say", "see you in the lobby"});
    ASSERT_TRUE(QTest::qWaitFor([&] { return lobbyBox->toPlainText().contains("Bob -- see you in the lobby"); },
                                15000));
    EXPECT_NE(ingameChat.history[0].text.view(), "see you in the lobby");
}

}  // namespace
