#pragma once
// The link below a master client as a lobby test has it: the records the
// client sends kept instead of going out on a socket, the saved login as the
// test sets it, info lines shown where the real link shows them, and the
// asset loading left to the match window no test of the lobby has.

#include <cstdint>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "chat/ingamechat.h"
#include "master/masterclient.h"
#include "proto/record.h"

namespace kf::test {

using TSentRecords = std::vector<std::vector<std::uint8_t>>;

class TRecordedLink final : public TMasterIo, public TAssetLoading {
public:
    TSentRecords sent;
    TSavedLogin saved;    // what the settings store holds
    TSavedLogin written;  // the last login the client saved

    bool send(std::span<const std::uint8_t> r) override {
        sent.emplace_back(r.begin(), r.end());
        return true;
    }
    // A link that is up (logged in) unless a test takes it down.
    TLinkStatus link{TLinkPhase::loggedIn};
    TLinkStatus linkStatus() override { return link; }
    void linkLost() override { link.phase = TLinkPhase::waiting; }
    void openLink() override { link.phase = TLinkPhase::connecting; }
    void closeLink(TLinkPhase why) override { link.phase = why; }
    void linkGreeted() override { link.phase = TLinkPhase::greeted; }
    void linkLoggedIn() override { link.phase = TLinkPhase::loggedIn; }
    void requestHeld(bool held) override { link.held = held; }
    void startKeepAlive() override {}
    TSavedLogin readSavedLogin() override { return saved; }
    void writeSavedLogin(const TSavedLogin& s) override { written = s; }
    void writeBanMarker() override {}
    void infoLine(std::string_view t) override { showChatLine(kInfoSender, "", t, chatInfo); }
    void chatLine(const std::string& sender, const std::string& team, const std::string& text, int kind) override {
        showChatLine(sender, team, text, kind);
    }
    void replyTo(const std::string& sender) override { ingameChat.replyTo = sender; }
    void startAssetLoading() override {}
    void markAllAssetsLoaded() override {}
};

// The records of type M among sent, decoded, in the order they went.
template <class M>
std::vector<M> sentOf(const TSentRecords& sent) {
    std::vector<M> out;
    for (const auto& r : sent) {
        M m;
        if ((r[0] | r[1] << 8) == M::type && decodeRecord(r, m)) out.push_back(m);
    }
    return out;
}

}  // namespace kf::test
