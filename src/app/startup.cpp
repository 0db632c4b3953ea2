#include "app/startup.h"

#include <QApplication>
#include <QCommandLineParser>
#include <QEvent>
#include <QFileInfo>
#include <QMessageBox>
#include <QTimer>
#include <QWindow>

#include <cstdio>
#include <memory>

#include "app/lobbyclient.h"
#include "app/logfile.h"
#include "app/matchwindow.h"
#include "app/singleinstance.h"
#include "config/settingsstore.h"
#include "core/cp1252.h"
#include "core/log.h"
#include "lobby/lobbywindow.h"
#include "master/credentials.h"
#include "render/assets.h"

namespace kf {

namespace {

const char* const kDeveloperOptions[] = {"practice", "tutorial", "user", "script", "screenshot", "quit-after",
                                         "windowed"};

struct TClientCommandLine {
    TLobbyOptions lobby;
    QString configDir;
};

bool parse(QApplication& app, TClientCommandLine* out) {
    QCommandLineParser p;
    p.setApplicationDescription(QStringLiteral(
        "Kickfield: the lobby, connected to the service.\n"
        "The developer options --practice, --tutorial, --user, --script, --screenshot, --quit-after and\n"
        "--windowed open straight into the match window instead (see --practice --help)."));
    p.addHelpOption();
    p.addOptions({
        {"host", "The service's host (also KICKFIELD_HOST; default 127.0.0.1; a \"local\" file forces 127.0.0.1).",
         "host"},
        {"master-port", "The master server's port (default 14588).", "port"},
        {"config-dir", "The folder of the settings files.", "dir"},
    });
    p.process(app);
    out->lobby.host = p.value("host");
    out->lobby.hostEnvironment = qEnvironmentVariable("KICKFIELD_HOST");
    out->configDir = p.value("config-dir");
    if (p.isSet("master-port")) {
        bool ok = false;
        const uint port = p.value("master-port").toUInt(&ok);
        if (!ok || port == 0 || port > 65535) {
            std::fprintf(stderr, "--master-port wants a port from 1 to 65535\n");
            return false;
        }
        out->lobby.port = static_cast<std::uint16_t>(port);
    }
    return true;
}

// How long a second start waits for the running copy to answer; it may
// still be starting up.
constexpr int kRaiseWaitMs = 5000;
constexpr int kSecondActivationMs = 100;

void logText(const QString& text) { logLine(utf8ToCp1252(text.toStdString())); }

// Logs once when the lobby window becomes active again after a second start
// asked for it (the window system decides when, or whether, it does).
class TActivationWatch : public QObject {
public:
    explicit TActivationWatch(QWidget& window) : QObject(&window) { window.installEventFilter(this); }
    bool eventFilter(QObject* watched, QEvent* event) override {
        if (event->type() == QEvent::WindowActivate) {
            logLine("Lobby window active");
            watched->removeEventFilter(this);
            deleteLater();
        }
        return false;
    }
};

// The window the player sees: the match window while it is up, else the lobby.
void bringToFront(TLobbyClient& lobby, TMyApp& match) {
    if (match.visible() && match.window()) {
        QWindow* w = match.window();
        w->setWindowStates(w->windowStates() & ~Qt::WindowMinimized);
        w->raise();
        w->requestActivate();
        logLine("A second start brought the match window to the front");
        return;
    }
    QWidget& w = lobby.form();
    w.setWindowState(w.windowState() & ~Qt::WindowMinimized);
    w.show();
    w.raise();
    logLine("A second start brought the lobby window to the front");
    if (w.isActiveWindow()) {
        logLine("Lobby window active");
        return;
    }
    new TActivationWatch(w);
    w.activateWindow();
    // Without a window manager the X server ignores a focus request stamped
    // earlier than the last focus change, and this program's latest time
    // stamp may be old. The first request brings a fresh one back (a property
    // change on the window); the second, a moment later, carries it.
    QTimer::singleShot(kSecondActivationMs, &w, [&w] {
        if (!w.isActiveWindow()) w.activateWindow();
    });
}

// The lock could not be made: the player is told why, and the lobby runs
// without it (two copies could then run side by side, which is better than
// no game at all). Shown over the lobby without stopping its event loop.
std::unique_ptr<QMessageBox> showLockProblem(QWidget& lobby, const QString& text) {
    auto box = std::make_unique<QMessageBox>(QMessageBox::Warning, QStringLiteral("Kickfield"), text,
                                             QMessageBox::Ok, &lobby);
    box->open();
    return box;
}

}  // namespace

bool lobbyWanted(const QStringList& arguments) {
    for (const QString& a : arguments.mid(1)) {
        if (a == QLatin1String("--")) break;
        for (const char* option : kDeveloperOptions) {
            const QString name = QStringLiteral("--") + QLatin1String(option);
            if (a == name || a.startsWith(name + QLatin1Char('='))) return false;
        }
    }
    return true;
}

int runLobbyClient(QApplication& app) {
    TClientCommandLine cl;
    if (!parse(app, &cl)) return 2;
    if (!cl.configDir.isEmpty()) setConfigDir(cl.configDir);

    // "debug" allows several copies. A second copy brings the running one's
    // window to the front and ends; a lock that cannot be made is reported.
    const QString lockDir = instanceLockDir();
    const QString lockName = QString::fromLatin1(kInstanceLockName);
    std::unique_ptr<TInstanceLock> instance;
    QString lockProblem;
    if (!QFileInfo::exists(QStringLiteral("debug"))) {
        instance = std::make_unique<TInstanceLock>(lockDir, lockName);
        if (instance->state() == TInstanceLockState::HeldElsewhere) {
            if (!raiseRunningCopy(lockDir, lockName, kRaiseWaitMs))
                std::fprintf(stderr, "Kickfield is already running; its window did not answer.\n");
            return 0;
        }
        if (instance->state() == TInstanceLockState::Failed) {
            lockProblem = QStringLiteral("The lock that keeps Kickfield to one copy could not be made:\n%1\n%2\n"
                                         "Kickfield runs without it.")
                              .arg(instance->path(), instance->error());
            std::fprintf(stderr, "%s\n", qPrintable(lockProblem));
        }
    }

    TLogFile logFile(defaultLogPath());
    cl.lobby.logFile = &logFile;
    // Until the lobby shows the log, and after it, lines go to the file alone.
    const auto logToFile = [&logFile](const std::string& line) { logFile.write(line); };
    setLogObserver(logToFile);
    // The keyring is asked before the master link connects, so the greeting
    // fills the login boxes without waiting for it.
    loadSavedLogin();
    int rc = 0;
    {
        TMatchAssets assets;
        TLobbyClient lobby(cl.lobby, assets);
        TMyApp match(lobby);
        match.initialise();
        lobby.attachMatchWindow(match);
        std::unique_ptr<TInstanceServer> door;
        if (instance && instance->held()) {
            door = std::make_unique<TInstanceServer>(lockDir, lockName, [&] { bringToFront(lobby, match); });
            if (!door->listening()) logText(QStringLiteral("A second start cannot reach this copy: ") + door->error());
        }
        lobby.show();
        std::unique_ptr<QMessageBox> notice;
        if (!lockProblem.isEmpty()) {
            logText(QString(lockProblem).replace(QLatin1Char('\n'), QLatin1Char(' ')));
            notice = showLockProblem(lobby.form(), lockProblem);
        }
        rc = app.exec();
        waitForAssetLoaders();
        match.finalise();
    }
    setLogObserver(logToFile);
    finishSavedLoginWrites();
    setLogObserver(nullptr);
    return rc;
}

}  // namespace kf
