/*
 * Builds and wires the master link: the framed TCP connection, its keeper, the session client and
 * Timer1. Socket events go to the keeper or straight to the client; the keeper's state changes go
 * to the client's linkChanged, and each Timer1 tick runs the client's keepalive. The client gets
 * this object as its TMasterIo, so its sends, link queries, saved logins and chat lines come back
 * here.
 */
#include "master/masterlink.h"

#include <QTimer>

#include "chat/ingamechat.h"
#include "core/log.h"
#include "master/credentials.h"
#include "view/viewswitches.h"

namespace kf {

QString updateDownloadUrl(const QString& host) { return QStringLiteral("http://%1/kfFunktiot/download.php").arg(host); }

// Incoming records are framed by type, using the sizes of records sent toward the client; the
// keeper is built on tcp_ before client_ by declaration order.
TMasterLink::TMasterLink(TMasterUi& ui, TResultEffects& effects, TMasterChatUi& chatUi, TAssetLoading& assets)
    : tcp_(*this, [](int type) { return masterRecordSize(TDirection::toClient, type); }, kMaxMasterRecordSize),
      client_(*this, ui, effects, chatUi, assets),
      timer1_(std::make_unique<QTimer>()) {
    timer1_->setObjectName(QStringLiteral("Timer1"));
    timer1_->setInterval(kKeepAliveMs);
    QObject::connect(timer1_.get(), &QTimer::timeout, [this] { client_.keepAliveTick(); });
    keeper_.changed = [this](const TLinkStatus& status) { client_.linkChanged(status); };
    // Lines typed in the lobby or the match window go out on the newest link.
    chatPlaces.masterLink = &client_.chat;
}

TMasterLink::~TMasterLink() {
    // Clears the chat's master link only while it still points here, so a link set up later is
    // left in place.
    if (chatPlaces.masterLink == &client_.chat) chatPlaces.masterLink = nullptr;
}

void TMasterLink::setHost(const QString& host, std::uint16_t port) {
    keeper_.setAddress(host, port);
    // The download page follows the host, so a new host also moves it.
    client_.updateUrl = updateDownloadUrl(host).toStdString();
}

void TMasterLink::connectToService() { keeper_.connectNow(); }

void TMasterLink::closeLink(TLinkPhase why) {
    // Timer1 stops before the keeper closes, so no keepalive tick reaches a link closed for good.
    timer1_->stop();
    keeper_.stop(why);
}

void TMasterLink::startKeepAlive() { timer1_->start(); }

TSavedLogin TMasterLink::readSavedLogin() { return kf::readSavedLogin(); }

void TMasterLink::writeSavedLogin(const TSavedLogin& login) { kf::writeSavedLogin(login); }

void TMasterLink::writeBanMarker() { kf::writeBanMarker(); }

// An info line is a chat line of kind chatInfo from kInfoSender, with no team.
void TMasterLink::infoLine(std::string_view text) { showChatLine(kInfoSender, "", text, chatInfo); }

void TMasterLink::chatLine(const std::string& sender, const std::string& team, const std::string& text, int kind) {
    showChatLine(sender, team, text, kind);
}

void TMasterLink::replyTo(const std::string& sender) { ingameChat.replyTo = sender; }

void TMasterLink::setKeepAliveInterval(int ms) { timer1_->setInterval(ms); }

// The error is reported; the keeper tries again once the socket is closed.
void TMasterLink::linkError(const std::string& text) {
    const std::string line = "TCP C1 " + text;
    logLine(line);
    // Always logged; shown in the chat only in debug mode.
    if (debugMode) infoLine(line);
    keeper_.socketClosed();
}

}  // namespace kf
