// The game client. Started plainly it opens the lobby (app/startup.h: --host,
// --master-port, --config-dir). Any of the developer options below opens
// straight into free practice or the tutorial instead; leaving the match
// window then ends the program.
//
// Developer options (for tests and demonstrations):
//   --practice            free practice
//   --tutorial            the tutorial from step 1
//   --user NAME           the player's name (default: the login name)
//   --script FILE         plays timed input events (see inputscript.h)
//   --screenshot N:FILE   saves frame N (1 or later) as a PNG (repeatable)
//   --quit-after N        ends the program after N frames
//   --windowed            a window of the configured resolution instead of full screen
//   --config-dir DIR      where the settings files live

#include <QApplication>
#include <QCommandLineParser>
#include <QFile>
#include <QFileInfo>
#include <QMessageBox>
#include <QTimer>

#include <cstdio>

#include "app/inputscript.h"
#include "app/matchwindow.h"
#include "app/startup.h"
#include "app/timers.h"
#include "config/camerapresets.h"
#include "config/settings.h"
#include "config/settingsstore.h"
#include "core/owndata.h"
#include "match/practice.h"
#include "match/tutorial.h"
#include "render/assets.h"
#include "view/viewswitches.h"

using namespace kf;

namespace {

struct Options {
    int stage = 0;
    QString user;
    QString script;
    std::vector<std::pair<long, QString>> screenshots;
    long quitAfter = -1;
    bool windowed = false;
};

bool parseOptions(QApplication& app, Options* o) {
    QCommandLineParser p;
    p.setApplicationDescription("Kickfield");
    p.addHelpOption();
    p.addOptions({
        {"practice", "Free practice (the default)."},
        {"tutorial", "The tutorial from step 1."},
        {"user", "The player's name.", "name"},
        {"script", "Plays timed input events from a file.", "file"},
        {"screenshot", "Saves frame N as a PNG file (N:file, repeatable).", "N:file"},
        {"quit-after", "Ends the program after N frames.", "N"},
        {"windowed", "A window instead of full screen."},
        {"config-dir", "The folder of the settings files.", "dir"},
    });
    p.process(app);
    o->stage = p.isSet("tutorial") ? kFirstTutorialStage : 0;
    o->user = p.value("user");
    o->script = p.value("script");
    o->windowed = p.isSet("windowed");
    if (p.isSet("quit-after")) o->quitAfter = p.value("quit-after").toLong();
    if (p.isSet("config-dir")) setConfigDir(p.value("config-dir"));
    for (const QString& s : p.values("screenshot")) {
        const int colon = s.indexOf(':');
        bool ok = false;
        const long frame = colon > 0 ? s.left(colon).toLong(&ok) : 0;
        if (!ok || frame < 1 || colon + 1 >= s.size()) {
            std::fprintf(stderr, "--screenshot wants N:file with N 1 or more, not %s\n", qPrintable(s));
            return false;
        }
        o->screenshots.emplace_back(frame, s.mid(colon + 1));
    }
    return true;
}

QString defaultUser() {
    const QString login = qEnvironmentVariable("USER");
    return login.isEmpty() ? QStringLiteral("Player") : login;
}

// The match window on its own: leaving it ends the program.
class TStandaloneHost final : public TMatchHost {
public:
    void matchLeft() override { QApplication::quit(); }
    void showMessage(const std::string& text) override {
        QMessageBox::information(nullptr, "Kickfield", QString::fromStdString(text));
    }
};

}  // namespace

int main(int argc, char** argv) {
    QApplication app(argc, argv);
    QApplication::setApplicationName("Kickfield");
    if (lobbyWanted(QApplication::arguments())) return runLobbyClient(app);
    Options opt;
    if (!parseOptions(app, &opt)) return 2;

    loadSettings();
    loadCameraPresets();
    initSimulation();
    debugMode = QFileInfo::exists("debug");
    ownData.username = (opt.user.isEmpty() ? defaultUser() : opt.user).toStdString();

    // The script's events, the --screenshot frames and --quit-after play as one script.
    std::vector<TScriptEvent> events;
    if (!opt.script.isEmpty()) {
        QFile f(opt.script);
        std::string error;
        if (!f.open(QIODevice::ReadOnly) || !parseInputScript(f.readAll().toStdString(), &events, &error)) {
            std::fprintf(stderr, "%s: %s\n", qPrintable(opt.script), error.empty() ? "cannot be read" : error.c_str());
            return 2;
        }
    }
    for (const auto& [n, file] : opt.screenshots) events.push_back({n, "screenshot", {file.toStdString()}});
    if (opt.quitAfter >= 0) events.push_back({opt.quitAfter, "quit", {}});
    TInputScript script(std::move(events), [] { QTimer::singleShot(0, [] { QApplication::quit(); }); });

    startChatCooldownTimer(&app);
    TStandaloneHost host;
    TMyApp window(host);
    window.setWindowed(opt.windowed);
    window.initialise();

    attachScript(window, script);

    startAssetLoading(settings.preloadAssets);
    QTimer poll;
    QObject::connect(&poll, &QTimer::timeout, [&] {
        for (const std::string& m : takeAssetMessages()) host.showMessage(m);
        if (!assetsLoaded()) return;
        poll.stop();
        if (!window.startLocalMatch(opt.stage)) QApplication::quit();
    });
    poll.start(20);
    const int rc = app.exec();
    waitForAssetLoaders();
    window.finalise();
    return rc;
}
