#pragma once
// The client's master-server link: the framed TCP connection "TCP C1" to the
// service, Timer1 (keepalive and reconnect), and the session logic wired to
// them, to the settings store and to the chat: lines received go to
// showChatLine, and the chat's send hooks (chatHooks) send on this link. The
// lobby fills client().ui and client().chat.ui; the program fills the asset
// hooks of client().io.

#include <QString>

#include <cstdint>
#include <memory>
#include <string>

#include "master/masterclient.h"
#include "net/tcplink.h"

class QTimer;

namespace kf {

// The page "Download update" opens.
QString updateDownloadUrl(const QString& host);

class TMasterLink {
public:
    static constexpr int kKeepAliveMs = 5000;

    TMasterLink();
    ~TMasterLink();
    TMasterLink(const TMasterLink&) = delete;
    TMasterLink& operator=(const TMasterLink&) = delete;

    void setHost(const QString& host, std::uint16_t port = kMasterPort);
    // Asynchronous; a failed first attempt is only logged (nothing retries
    // before the keepalive runs, which starts with the first login).
    void connectToService();
    void disconnect();

    template <WireRecord M>
    bool send(const M& m) {
        return client_.send(m);
    }

    TMasterClient& client() { return client_; }
    TTcpLink& tcp() { return tcp_; }
    QTimer* timer1() const { return timer1_.get(); }
    // Tests shorten the keepalive; players always get kKeepAliveMs.
    void setKeepAliveInterval(int ms);

private:
    void socketError(const std::string& text);
    void connectChat();

    TMasterClient client_;
    TTcpLink tcp_;
    std::unique_ptr<QTimer> timer1_;
    QString host_;
    std::uint16_t port_ = kMasterPort;
};

}  // namespace kf
