// End-to-end: the real lobby window, started the way the program starts it,
// against the real kickfield-service on the loopback. Registration, login and
// its refusals, the version notice, the ban marker, the silent login after the
// service was restarted, and the appearance kept by the service. The match
// window is not needed here: the first greeting marks the assets loaded.
// Photographs of the window go to lobby-shots/ in the build folder.

#include <gtest/gtest.h>

#include <QApplication>
#include <QCheckBox>
#include <QColorDialog>
#include <QComboBox>
#include <QDesktopServices>
#include <QDir>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QSettings>
#include <QSlider>
#include <QSqlDatabase>
#include <QSqlError>
#include <QSqlQuery>
#include <QTemporaryDir>
#include <QTest>
#include <QTextBrowser>
#include <QUrl>

#include <algorithm>
#include <memory>

#include "core/rgb.h"
#include "app/lobbyclient.h"
#include "config/settingsstore.h"
#include "core/countries.h"
#include "core/log.h"
#include "core/owndata.h"
#include "lobby/chatbar.h"
#include "lobby/debugwindow.h"
#include "lobby/lobbywindow.h"
#include "lobby/loginpage.h"
#include "lobby/modifyplayer.h"
#include "lobby/recordpages.h"
#include "lobby/rowlist.h"
#include "lobby/sessiondialogs.h"
#include "lobby/startpage.h"
#include "lobby/topbar.h"
#include "lobby/usersummary.h"
#include "lobbyshots.h"
#include "modals.h"
#include "net/webhost.h"
#include "view/viewswitches.h"
#include "render/assets.h"
#include "service_fixture.h"

using namespace kf;
using e2e::TServiceProcess;
using test::TModals;

namespace {

constexpr int kScotland = 232;  // country index of the home nation the test picks

bool logged(const std::string& line) {
    const auto& l = logLines();
    return std::find(l.begin(), l.end(), line) != l.end();
}

// Catches the browser the update notice opens.
class UrlCatcher : public QObject {
    Q_OBJECT
public:
    QList<QUrl> opened;
public slots:
    void open(const QUrl& url) { opened.push_back(url); }
};

class LobbyE2E : public e2e::ServiceClientTest {
protected:
    void TearDown() override {
        ServiceClientTest::TearDown();
        debugMode = false;
    }

    // A fresh start of the client program's lobby (the previous one closed).
    TLobbyClient& start(int keepAliveMs = TMasterLink::kKeepAliveMs) {
        TLobbyOptions o = e2e::lobbyOptions(workDir.path(), service->port());
        o.keepAliveMs = keepAliveMs;
        return startWith(o);
    }

    bool waitSeen(std::size_t count, int ms = 15000) {
        return QTest::qWaitFor([&] { return modals.seen.size() >= count; }, ms);
    }

    void fill(const char* user, const char* password, const char* email = "", bool save = false) {
        login().userName->setText(user);
        login().password->setText(password);
        login().email->setText(email);
        login().saveLogin->setChecked(save);
    }
    // Registers (or logs in) and declines the team offer that follows.
    void enter(QPushButton* button) {
        modals.plan([](QWidget* d) { static_cast<TTeamOfferDialog*>(d)->noThanks->click(); });
        button->click();
        ASSERT_TRUE(waitPage(lobbyPage::startScreen));
    }
    void registerUser(const char* user, const char* password, bool save = false) {
        start();
        ASSERT_TRUE(waitPage(lobbyPage::login));
        fill(user, password, "player@example.com", save);
        enter(login().registerButton);
    }
};

TEST_F(LobbyE2E, RegisterThenLogInWithTheSavedLogin) {
    ASSERT_TRUE(service->start());
    start();
    ASSERT_TRUE(waitPage(lobbyPage::login));
    test::shootNow(form(), "e2e-login.png");
    fill("Striker", "secret", "striker@example.com", true);
    enter(login().registerButton);
    EXPECT_EQ(ownData.username, "Striker");
    EXPECT_GT(ownData.playerId, 0);
    EXPECT_FALSE(ownData.token.empty());
    EXPECT_TRUE(form().topBar()->isVisible());
    EXPECT_TRUE(form().chatBar()->chatBox->isVisible());
    EXPECT_TRUE(form().chatBar()->usersOnline->text().startsWith("Users online: "));
    EXPECT_EQ(modals.seen, (std::vector<QString>{"Kickfield"}));  // the team offer

    // The next start offers the saved pair; "Login" is all it takes.
    start();
    ASSERT_TRUE(waitPage(lobbyPage::login));
    EXPECT_EQ(login().userName->text(), "Striker");
    EXPECT_EQ(login().password->text(), "secret");
    EXPECT_TRUE(login().saveLogin->isChecked());
    enter(login().login);
    EXPECT_EQ(ownData.username, "Striker");

    form().topBar()->play->click();
    EXPECT_EQ(form().currentPage(), lobbyPage::play);
    test::shootNow(form(), "e2e-play.png");
}

// A service that checks its clients closes every connection whose answer to
// the challenge is wrong; this client's answer lets it register.
TEST_F(LobbyE2E, VerifyingServiceAcceptsTheClient) {
    ASSERT_TRUE(service->start(0, {"--verify"}));
    registerUser("Genuine", "secret");
    EXPECT_EQ(ownData.username, "Genuine");
}

TEST_F(LobbyE2E, RefusalsOfTheServiceAndOfTheForm) {
    ASSERT_TRUE(service->start());
    registerUser("Taken", "secret");

    start();
    ASSERT_TRUE(waitPage(lobbyPage::login));
    const struct {
        const char* user;
        const char* password;
        const char* email;
        bool registering;
        const char* message;
        const char* shot;
    } rows[] = {
        {"Taken", "wrong", "", false, "Invalid username or password", nullptr},
        {"Nobody", "secret", "", false, "Invalid username or password", nullptr},
        {"Taken", "other", "taken@example.com", true, "Username already taken", nullptr},
        {"Fresh", "secret", "fresh@nowhere", true, "Email is invalid", "e2e-register-error.png"},
        {"Fre#sh", "secret", "", false, "Only following characters are allowed for username: a-z 0-9 '_@.-!",
         nullptr},
    };
    for (const auto& row : rows) {
        fill(row.user, row.password, row.email);
        if (row.shot) {
            modals.plan([shot = row.shot](QWidget* d) {
                test::shootNow(*d, shot);
                static_cast<QDialog*>(d)->accept();
            });
        }
        const std::size_t before = modals.seen.size();
        (row.registering ? login().registerButton : login().login)->click();
        ASSERT_TRUE(waitSeen(before + 1)) << row.user;
        EXPECT_EQ(modals.seen.back(), row.message) << row.user;
        EXPECT_EQ(form().currentPage(), lobbyPage::login) << row.user;
    }
    EXPECT_TRUE(ownData.username.empty());
}

TEST_F(LobbyE2E, OtherVersionShowsTheNoticeAndDownloadEndsTheProgram) {
    ASSERT_TRUE(service->start(0, {"--client-version", "0093"}));
    UrlCatcher browser;
    QDesktopServices::setUrlHandler("http", &browser, "open");
    modals.plan([](QWidget* d) {
        test::shootNow(*d, "e2e-update-notice.png");
        auto* notice = dynamic_cast<TUpdateNotice*>(d);
        ASSERT_NE(notice, nullptr);
        EXPECT_EQ(notice->windowTitle(), "New version available");
        notice->download->click();
    });
    start();
    QTimer::singleShot(30000, [] { QCoreApplication::exit(99); });  // a watchdog, never the outcome
    EXPECT_EQ(QApplication::exec(), 0);
    QDesktopServices::unsetUrlHandler("http");
    EXPECT_EQ(modals.seen, (std::vector<QString>{"New version available"}));
    ASSERT_EQ(browser.opened.size(), 1);
    EXPECT_EQ(browser.opened[0].toString(), "http://127.0.0.1/kfFunktiot/download.php");
    EXPECT_FALSE(client->master().tcp().active());
    EXPECT_TRUE(assetsLoaded());  // the window may close
    EXPECT_NE(form().currentPage(), lobbyPage::login);
}

TEST_F(LobbyE2E, BannedAccountMarksTheMachineAndTheNextStartStaysOffline) {
    ASSERT_TRUE(service->start());
    registerUser("Rowdy", "secret");
    ASSERT_TRUE(service->admin({"ban", "Rowdy"}));

    start();
    ASSERT_TRUE(waitPage(lobbyPage::login));
    fill("Rowdy", "secret");
    enter(login().login);  // the session itself goes on
    EXPECT_EQ(QSettings(settingsFilePath(TSettingsKey::BanMarker), QSettings::IniFormat).value("gre").toString(), "1");

    start();
    EXPECT_TRUE(client->banned());
    EXPECT_FALSE(client->master().tcp().active());
    QTest::qWait(300);  // time for a greeting that must not come
    EXPECT_EQ(form().currentPage(), 0);
    EXPECT_FALSE(form().topBar()->isVisible());
}

TEST_F(LobbyE2E, ServiceRestartIsSurvivedWithASilentLogin) {
    ASSERT_TRUE(service->start());
    start(1000);
    ASSERT_TRUE(waitPage(lobbyPage::login));
    fill("Steady", "secret", "steady@example.com");
    enter(login().registerButton);
    form().topBar()->play->click();
    const std::size_t boxes = modals.seen.size();

    const std::uint16_t port = service->port();
    service->stop();
    ASSERT_TRUE(QTest::qWaitFor([] { return logged("Connection to masterserver is lost. Trying to reconnect..."); },
                                20000));
    ASSERT_TRUE(service->start(port));
    ASSERT_TRUE(QTest::qWaitFor([] { return logged("Reconnected to masterserver"); }, 30000));
    EXPECT_TRUE(ownData.reconnecting);
    EXPECT_EQ(form().currentPage(), lobbyPage::play);
    EXPECT_EQ(modals.seen.size(), boxes);  // no dialog, no page change
    EXPECT_EQ(client->master().client().missedPings(), 0);
}

TEST_F(LobbyE2E, AppearanceIsKeptByTheService) {
    ASSERT_TRUE(service->start());
    registerUser("Dresser", "secret", true);

    form().topBar()->user->click();
    ASSERT_EQ(form().currentPage(), lobbyPage::user);
    TUserSummary& summary = *client->view().userSummary;
    ASSERT_TRUE(QTest::qWaitFor([&] { return summary.online->isVisible(); }));
    EXPECT_EQ(summary.online->text(), "Online");

    TModifyPlayer& e = *client->view().modifyPlayer;
    summary.modifyPlayer->click();
    ASSERT_TRUE(QTest::qWaitFor([&] { return form().currentSubpage(lobbyPage::user) == userSubpage::modifyPlayer; }));
    e.body->setValue(0);
    e.skin->setCurrentIndex(2);
    e.hair->setCurrentIndex(4);
    e.number->setCurrentIndex(23);
    modals.plan([](QWidget* d) {
        auto* dialog = static_cast<QColorDialog*>(d);
        dialog->setCurrentColor(QColor(200, 30, 40));
        dialog->accept();
    });
    e.shoeColours->click();
    EXPECT_EQ(e.shoeColour(), (TRGB{200, 30, 40}));
    test::shootNow(form(), "e2e-modify-player.png");
    e.saveChanges->click();

    start();
    ASSERT_TRUE(waitPage(lobbyPage::login));
    enter(login().login);
    form().topBar()->user->click();
    TModifyPlayer& again = *client->view().modifyPlayer;
    client->view().userSummary->modifyPlayer->click();
    ASSERT_TRUE(QTest::qWaitFor([&] { return form().currentSubpage(lobbyPage::user) == userSubpage::modifyPlayer; }));
    EXPECT_EQ(again.body->value(), 0);
    EXPECT_EQ(again.bodyHeading->text(), "Body type: Small");
    EXPECT_EQ(again.skin->currentText(), "Dark");
    EXPECT_EQ(again.hair->currentText(), "Blonde");
    EXPECT_EQ(again.number->currentText(), "23");
    EXPECT_EQ(again.shoeColour(), fromRgb565(toRgb565({200, 30, 40}))) << "the stored shoe colour comes back";
}

// Players of the United Kingdom choose their home nation at their next login;
// the start screen then counts them under it, with the other nations.
TEST_F(LobbyE2E, HomeNationIsAskedOnceAndTheStartScreenShowsTheFlags) {
    ASSERT_TRUE(service->start());
    registerUser("Briton", "secret", true);
    const std::uint16_t port = service->port();
    client.reset();
    service->stop();
    {
        QSqlDatabase db = QSqlDatabase::addDatabase("QSQLITE", "seed");
        db.setDatabaseName(QDir(serviceDir.path()).filePath("kickfield.sqlite"));
        ASSERT_TRUE(db.open());
        QSqlQuery q(db);
        ASSERT_TRUE(q.exec("UPDATE accounts SET nation = 0 WHERE name = 'Briton'"));
        const int nations[] = {72, 72, 72, 80, 80, 14, 195, 195, 195, 195, 166, 12, 30};
        int n = 0;
        for (int nation : nations) {
            q.prepare("INSERT INTO accounts (name, email, password_hash, nation, created)"
                      " VALUES (?, 'x@example.com', 'x', ?, 0)");
            q.addBindValue(QStringLiteral("Seed%1").arg(++n));
            q.addBindValue(nation);
            ASSERT_TRUE(q.exec()) << q.lastError().text().toStdString();
        }
    }
    QSqlDatabase::removeDatabase("seed");
    ASSERT_TRUE(service->start(port));

    start();
    ASSERT_TRUE(waitPage(lobbyPage::login));
    std::size_t before = modals.seen.size();
    modals.plan([](QWidget* d) { static_cast<TNationalityDialog*>(d)->scotland->click(); });
    enter(login().login);
    ASSERT_EQ(modals.seen.size(), before + 2);
    EXPECT_EQ(modals.seen[before], "Select nationality");

    // Scotland is on the list once the service counts again (a fresh start
    // of the service: it keeps its counts for a while).
    client.reset();
    service->stop();
    ASSERT_TRUE(service->start(port));
    start();
    ASSERT_TRUE(waitPage(lobbyPage::login));
    before = modals.seen.size();
    enter(login().login);
    EXPECT_EQ(modals.seen.size(), before + 1);  // only the team offer now
    EXPECT_EQ(modals.seen.back(), "Kickfield");
    QStringList codes;
    TRowList* rows = form().startPage()->nations();
    for (int r = 1; r <= rows->rowCount(); ++r)
        if (!rows->row(r)->isHidden()) codes << rows->row(r)->findChild<QLabel*>("code")->text();
    EXPECT_TRUE(codes.contains(QString::fromStdString(countryCode(kScotland)))) << codes.join(' ').toStdString();
    test::shootNow(form(), "e2e-start-screen.png");
}

// "local" sends the client to this machine whatever --host says; "debug" opens
// the log beside the lobby and puts socket errors into the chat box as well.
TEST_F(LobbyE2E, MarkersInTheWorkingFolder) {
    ASSERT_TRUE(service->start());
    const std::uint16_t port = service->port();
    service->stop();  // nobody answers: the first attempt fails and is reported
    for (const char* marker : {"local", "debug"}) QDir(workDir.path()).mkdir(marker);  // folders count too

    client.reset();
    clearLog();
    TLobbyOptions o;
    o.workDir = workDir.path();
    o.host = QStringLiteral("192.0.2.1");  // a documentation address: never reached
    o.port = port;
    client = std::make_unique<TLobbyClient>(o, e2e::lobbyOnlyAssets());
    client->show();
    EXPECT_EQ(webHost, "127.0.0.1");
    EXPECT_TRUE(debugMode);
    ASSERT_NE(client->debugWindow(), nullptr);
    EXPECT_TRUE(client->debugWindow()->isVisible());
    EXPECT_GE(client->debugWindow()->x(), form().frameGeometry().right());

    ASSERT_TRUE(QTest::qWaitFor([] { return !logLines().empty(); }, 15000));
    EXPECT_EQ(logLines().front().rfind("TCP C1 ", 0), 0u) << logLines().front();
    EXPECT_TRUE(client->debugWindow()->toPlainText().contains("TCP C1 "));
    EXPECT_TRUE(form().chatBar()->chatBox->toPlainText().contains("Info -- TCP C1 "));
}

}  // namespace

#include "test_lobby_e2e.moc"
