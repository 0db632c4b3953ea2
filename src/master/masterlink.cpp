#include "master/masterlink.h"

#include <QTimer>

#include "chat/ingamechat.h"
#include "core/log.h"
#include "master/credentials.h"
#include "view/viewswitches.h"

namespace kf {

namespace {

void infoLine(std::string_view text) { showChatLine(kInfoSender, "", text, chatInfo); }

// The link whose client the chat's send hooks reach (the newest one).
const TMasterLink* chatLink = nullptr;

}  // namespace

QString updateDownloadUrl(const QString& host) { return QStringLiteral("http://%1/kfFunktiot/download.php").arg(host); }

TMasterLink::TMasterLink()
    : tcp_([](int type) { return masterRecordSize(TDirection::toClient, type); }, kMaxMasterRecordSize),
      timer1_(std::make_unique<QTimer>()) {
    timer1_->setObjectName(QStringLiteral("Timer1"));
    timer1_->setInterval(kKeepAliveMs);
    QObject::connect(timer1_.get(), &QTimer::timeout, [this] { client_.keepAliveTick(); });

    tcp_.events.record = [this](std::span<const std::uint8_t> r) { client_.handleRecord(r); };
    tcp_.events.error = [this](const std::string& text) { socketError(text); };
    tcp_.events.outOfStep = [this](int) { client_.linkReopened(); };

    TMasterIo& io = client_.io;
    io.send = [this](std::span<const std::uint8_t> r) { return tcp_.send(r); };
    io.disconnect = [this] { tcp_.disconnect(); };
    io.reconnect = [this] { tcp_.reconnect(); };
    io.startKeepAlive = [this] { timer1_->start(); };
    io.readSavedLogin = readSavedLogin;
    io.writeSavedLogin = writeSavedLogin;
    io.writeBanMarker = writeBanMarker;
    io.infoLine = infoLine;
    connectChat();
}

TMasterLink::~TMasterLink() {
    if (chatLink != this) return;
    chatLink = nullptr;
    chatHooks.sendChat = nullptr;
    chatHooks.sendInfo = nullptr;
    chatHooks.sendPublicChat = nullptr;
}

// Lines typed in the lobby or the match window go out on this link; lines
// that come in go to the chat's single entry point.
void TMasterLink::connectChat() {
    TMasterChat& chat = client_.chat;
    chat.io.line = [](const std::string& sender, const std::string& team, const std::string& text, int kind) {
        showChatLine(sender, team, text, kind);
    };
    chat.io.replyTo = [](const std::string& sender) { ingameChat.replyTo = sender; };
    chatLink = this;
    chatHooks.sendChat = [&chat](const std::string& target, const std::string& text, int kind) {
        chat.sendChat(target, text, kind);
    };
    chatHooks.sendInfo = [&chat](const std::string& name, int what) { chat.sendInfo(name, what); };
    chatHooks.sendPublicChat = [&chat](const std::string& text) { chat.sendPublicChat(text); };
}

void TMasterLink::setHost(const QString& host, std::uint16_t port) {
    host_ = host;
    port_ = port;
    client_.updateUrl = updateDownloadUrl(host).toStdString();
}

void TMasterLink::connectToService() { tcp_.connect(host_, port_); }

void TMasterLink::disconnect() { tcp_.disconnect(); }

void TMasterLink::setKeepAliveInterval(int ms) { timer1_->setInterval(ms); }

// Recovery is the keepalive's job; the error is only reported.
void TMasterLink::socketError(const std::string& text) {
    const std::string line = "TCP C1 " + text;
    logLine(line);
    if (debugMode) infoLine(line);
}

}  // namespace kf
