#include "app/startup.h"

#include <QApplication>
#include <QCommandLineParser>
#include <QFileInfo>

#include <cstdio>
#include <memory>

#include "app/lobbyclient.h"
#include "app/logfile.h"
#include "app/matchwindow.h"
#include "app/singleinstance.h"
#include "config/settingsstore.h"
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

    // A second copy ends at once, without a word; "debug" allows several.
    std::unique_ptr<TInstanceLock> instance;
    if (!QFileInfo::exists(QStringLiteral("debug"))) {
        instance = std::make_unique<TInstanceLock>(instanceLockDir(), QString::fromLatin1(kInstanceLockName));
        if (!instance->held()) return 0;
    }

    TLogFile logFile(defaultLogPath());
    cl.lobby.logFile = &logFile;
    int rc = 0;
    {
        TLobbyClient lobby(cl.lobby);
        TMyApp match;
        match.initialise();
        lobby.attachMatchWindow(match);
        lobby.show();
        rc = app.exec();
        waitForAssetLoaders();
        match.finalise();
    }
    return rc;
}

}  // namespace kf
