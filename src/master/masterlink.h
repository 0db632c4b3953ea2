#pragma once
// The client's master-server link: the framed TCP connection "TCP C1" to the
// service, its keeper (every attempt after the first with a growing delay),
// Timer1 (the keepalive), and the session logic wired to
// them, to the settings store and to the chat (the session's chat is the
// chat's master link). The lobby's window and the program's asset loading
// are given to it when it is built.

#include <QString>

#include <cstdint>
#include <memory>
#include <string>

#include "master/linkkeeper.h"
#include "master/masterclient.h"
#include "net/tcplink.h"

class QTimer;

namespace kf {

// The page "Download update" opens.
QString updateDownloadUrl(const QString& host);

class TMasterLink final : private TMasterIo, private TLinkReceiver {
public:
    static constexpr int kKeepAliveMs = 5000;

    TMasterLink(TMasterUi& ui, TResultEffects& effects, TMasterChatUi& chatUi, TAssetLoading& assets);
    ~TMasterLink();
    TMasterLink(const TMasterLink&) = delete;
    TMasterLink& operator=(const TMasterLink&) = delete;

    void setHost(const QString& host, std::uint16_t port = kMasterPort);
    // Asynchronous; a refused or lost connection is tried again by the keeper.
    void connectToService();

    template <WireRecord M>
    bool send(const M& m) {
        return client_.send(m);
    }

    TMasterClient& client() { return client_; }
    TTcpLink& tcp() { return tcp_; }
    QTimer* timer1() const { return timer1_.get(); }
    TLinkKeeper& keeper() { return keeper_; }
    // Tests shorten the keepalive and the back-off; players always get
    // kKeepAliveMs and the default policy.
    void setKeepAliveInterval(int ms);
    void setBackoff(const TBackoffPolicy& policy) { keeper_.setPolicy(policy); }

private:
    // TMasterIo
    bool send(std::span<const std::uint8_t> record) override { return tcp_.send(record); }
    TLinkStatus linkStatus() override { return keeper_.status(); }
    void linkLost() override { keeper_.linkDown(); }
    void openLink() override { keeper_.connectNow(); }
    void closeLink(TLinkPhase why) override;
    void linkGreeted() override { keeper_.greeted(); }
    void linkLoggedIn() override { keeper_.loggedIn(); }
    void requestHeld(bool held) override { keeper_.setHeld(held); }
    void startKeepAlive() override;
    TSavedLogin readSavedLogin() override;
    void writeSavedLogin(const TSavedLogin& login) override;
    void writeBanMarker() override;
    void infoLine(std::string_view text) override;
    void chatLine(const std::string& sender, const std::string& team, const std::string& text, int kind) override;
    void replyTo(const std::string& sender) override;
    // TLinkReceiver
    void linkConnected() override {}
    void linkRecord(std::span<const std::uint8_t> record) override { client_.handleRecord(record); }
    void linkError(const std::string& text) override;
    void linkDisconnected() override { keeper_.socketClosed(); }
    void linkOutOfStep(int) override { keeper_.linkDown(); }

    TTcpLink tcp_;
    TLinkKeeper keeper_{tcp_};
    TMasterClient client_;
    std::unique_ptr<QTimer> timer1_;
};

}  // namespace kf
