// End-to-end: chat while the match window is up. A private line from another
// real client (lobby_chat_peer, in a process of its own) lands in the match
// window's history instead of the lobby's box; "F2" answers it from the
// match window over the master link with the local echo; after leaving the
// match, lines go to the lobby's box again. The service is real, the match
// window draws for real (GL: runs under Xvfb). The drawn history is
// photographed into lobby-shots/.

#include <gtest/gtest.h>

#include <QApplication>
#include <QDir>
#include <QLineEdit>
#include <QProcess>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTest>
#include <QTextBrowser>
#include <QWindow>

#include <memory>

#include "app/lobbyclient.h"
#include "app/matchwindow.h"
#include "chat/ingamechat.h"
#include "config/settingsstore.h"
#include "core/owndata.h"
#include "lobby/chatbar.h"
#include "lobby/lobbywindow.h"
#include "lobby/loginpage.h"
#include "lobby/playpage.h"
#include "lobby/sessiondialogs.h"
#include "lobby/topbar.h"
#include "modals.h"
#include "render/assets.h"
#include "service_process.h"

using namespace kf;

namespace {

QApplication& application() {
    static int argc = 1;
    static char name[] = "match_chat_e2e";
    static char* argv[] = {name, nullptr};
    static QApplication* app = [] {
        auto* a = new QApplication(argc, argv);
        QApplication::setQuitOnLastWindowClosed(false);
        return a;
    }();
    return *app;
}

// The other player, driven over its standard input (see lobby_chat_peer.cpp).
struct TPeer {
    QProcess process;
    QTemporaryDir config, work;
    QString out;

    explicit TPeer(std::uint16_t port) {
        process.setProgram(QStringLiteral(KF_CHAT_PEER));
        process.setArguments({"--host", "127.0.0.1", "--port", QString::number(port), "--config-dir", config.path(),
                              "--work-dir", work.path()});
        process.setProcessChannelMode(QProcess::ForwardedErrorChannel);
        QObject::connect(&process, &QProcess::readyReadStandardOutput,
                         [this] { out += QString::fromUtf8(process.readAllStandardOutput()); });
        process.start();
    }
    ~TPeer() {
        process.write("quit\n");
        if (!process.waitForFinished(10000)) process.kill();
    }
    void send(const QStringList& c) { process.write((c.join('\t') + '\n').toUtf8()); }
    bool waitFor(const QString& text, int ms = 15000) {
        return QTest::qWaitFor([&] { return out.contains(text); }, ms);
    }
};

TEST(MatchChatE2E, PrivateLinesInTheMatchWindowGoOverTheMasterLink) {
    application();
    QTemporaryDir serviceDir, configDir, workDir;
    setConfigDir(configDir.path());
    e2e::TServiceProcess service(serviceDir.path());
    ASSERT_TRUE(service.start());
    test::TModals modals;

    TLobbyOptions o;
    o.workDir = workDir.path();
    o.host = QStringLiteral("127.0.0.1");
    o.port = service.port();
    TLobbyClient lobby(o);
    TMyApp match;
    match.setWindowed(true);
    match.initialise();
    lobby.attachMatchWindow(match);
    lobby.show();
    TForm1& form = lobby.form();
    ASSERT_TRUE(QTest::qWaitFor([&] { return form.currentPage() == lobbyPage::login; }, 15000));
    form.loginPage()->userName->setText("Alice");
    form.loginPage()->password->setText("secret");
    form.loginPage()->email->setText("alice@example.com");
    modals.plan([](QWidget* d) { static_cast<TTeamOfferDialog*>(d)->noThanks->click(); });
    form.loginPage()->registerButton->click();
    ASSERT_TRUE(QTest::qWaitFor([&] { return form.currentPage() == lobbyPage::startScreen; }, 15000));
    ASSERT_TRUE(QTest::qWaitFor([] { return assetsLoaded(); }, 120000));

    TPeer bob(service.port());
    ASSERT_TRUE(bob.waitFor("greeted"));
    bob.send({"register", "Bob", "secret", "bob@example.com"});
    ASSERT_TRUE(bob.waitFor("ready\tBob")) << bob.out.toStdString();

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
    ASSERT_TRUE(bob.waitFor("box\t")) << bob.out.toStdString();
    ASSERT_TRUE(bob.waitFor("Alice -- thanks, Bob")) << bob.out.toStdString();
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
    QDir().mkpath(QStringLiteral(KF_LOBBY_SHOT_DIR));
    EXPECT_TRUE(shot.save(QStringLiteral(KF_LOBBY_SHOT_DIR "/e2e-match-chat.png")));

    // Back in the lobby, lines go to its box again.
    match.leaveMatch();
    ASSERT_TRUE(form.isVisible());
    QTest::qWait(3200);  // Bob's cooldown
    bob.send({"say", "see you in the lobby"});
    ASSERT_TRUE(QTest::qWaitFor([&] { return lobbyBox->toPlainText().contains("Bob -- see you in the lobby"); },
                                15000));
    EXPECT_NE(ingameChat.history[0].text.view(), "see you in the lobby");

    waitForAssetLoaders();
    match.finalise();
    setConfigDir({});
}

}  // namespace
