/*
 * Builds and runs the lobby side of the client. The constructor loads settings, then creates the
 * form, the session and the master link in that order: the link is built on the session, and the
 * session is attached to the link's client. It then routes logging and connects unless a ban
 * marker is set. Marker files "local" and "debug" in the work folder choose the web host and debug
 * mode. Asset loader messages are polled on this thread until loading is done.
 */
#include "app/lobbyclient.h"

#include <QDir>
#include <QFileInfo>
#include <QMessageBox>
#include <QTimer>

#include "app/logfile.h"
#include "app/matchwindow.h"
#include "app/timers.h"
#include "config/camerapresets.h"
#include "config/settings.h"
#include "core/log.h"
#include "lobby/chattext.h"
#include "lobby/debugwindow.h"
#include "lobby/lobbywindow.h"
#include "master/credentials.h"
#include "match/practice.h"
#include "match/tutorial.h"
#include "net/webhost.h"
#include "render/assets.h"
#include "view/viewswitches.h"

namespace kf {

namespace {

bool markerExists(const QString& workDir, const char* name) {
    // An empty work folder means the current directory.
    return QFileInfo::exists(QDir(workDir.isEmpty() ? QStringLiteral(".") : workDir).filePath(QString::fromLatin1(name)));
}

void showMessage(QWidget* parent, const std::string& text) {
    QMessageBox box(QMessageBox::NoIcon, QStringLiteral("Kickfield"), shownText(text),
                    QMessageBox::Ok, parent);
    box.exec();
}

}  // namespace

TLobbyClient::TLobbyClient(const TLobbyOptions& o, TAssetLoading& assets) {
    loadSettings();
    loadCameraPresets();
    // The form sends its actions to this object.
    form_ = std::make_unique<TForm1>(static_cast<TLobbyActions&>(*this));
    startChatCooldownTimer(form_.get());
    webHost = chooseWebHost(markerExists(o.workDir, "local"), o.host, o.hostEnvironment);
    debugMode = markerExists(o.workDir, "debug");

    session_ = std::make_unique<TLobbySession>(*form_);
    master_ = std::make_unique<TMasterLink>(*session_, *session_, *session_, assets);
    master_->setHost(webHost, o.port);
    master_->setKeepAliveInterval(o.keepAliveMs);
    master_->setBackoff(o.backoff);
    session_->attach(master_->client());
    watchAssetMessages();

    if (debugMode) {
        debugWindow_ = std::make_unique<TDebugWindow>();
        debugWindow_->setAttribute(Qt::WA_QuitOnClose, false);  // closing the lobby ends the program
        debugWindow_->showLog();
    }
    // Follows the debug window's creation because the observer captures the window pointer as it
    // is at this call.
    logTo(o.logFile);
    initSimulation();

    banned_ = banMarkerSet();
    // A banned client never connects.
    if (!banned_) master_->connectToService();
}

// The observer holds a pointer to the debug window owned here, so it is cleared before the window
// goes.
TLobbyClient::~TLobbyClient() { setLogObserver(nullptr); }

// The asset loading belongs to the match window's engine; the session only
// starts it on the first greeting and the window asks whether it is done.
bool TLobbyClient::assetsLoaded() const { return kf::assetsLoaded(); }

// Loader threads report missing files; they are shown on this thread.
void TLobbyClient::watchAssetMessages() {
    assetMessages_ = std::make_unique<QTimer>();
    assetMessages_->setInterval(200);
    QObject::connect(assetMessages_.get(), &QTimer::timeout, [this] { showAssetMessages(); });
    assetMessages_->start();
}

// Once everything is loaded no loader is left to report anything.
void TLobbyClient::showAssetMessages() {
    // Read before the messages are taken, so anything reported before loading finished is still
    // shown before the timer stops.
    const bool done = kf::assetsLoaded();
    for (const std::string& m : takeAssetMessages()) showMessage(m);
    if (done) assetMessages_->stop();
}

void TLobbyClient::logTo(TLogFile* file) {
    TDebugWindow* window = debugWindow_.get();
    setLogObserver([file, window](const std::string& line) {
        // A null file or window is skipped, so either output can be absent.
        if (file) file->write(line);
        if (window) window->appendLine(shownText(line));
    });
}

void TLobbyClient::show() {
    form_->show();
    if (debugWindow_) {
        debugWindow_->placeBeside(*form_);
        debugWindow_->show();
    }
}

// Kept as a plain pointer, not owned; nothing here clears it.
void TLobbyClient::attachMatchWindow(TMyApp& match) { match_ = &match; }

void TLobbyClient::matchLeft() {
    form_->show();
    form_->raise();
    form_->activateWindow();
}

void TLobbyClient::showMessage(const std::string& text) { kf::showMessage(form_.get(), text); }

void TLobbyClient::tutorial() { startLocalMatch(kFirstTutorialStage); }

void TLobbyClient::freePractice() { startLocalMatch(0); }

// A lobby without a match window (a program that runs the lobby alone) says so.
void TLobbyClient::startLocalMatch(int stage) {
    // Without an attached window the request is logged and told to the player instead.
    if (match_) {
        match_->startLocalMatch(stage);
        return;
    }
    logLine("No match window in this program: practice and the tutorial are not available");
    showMessage("Practice and the tutorial are not available in this program");
}

}  // namespace kf
