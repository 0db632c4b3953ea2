// The master link as a client receives it: bytes from the service, split into
// records, decoded, and handed to the client's real session logic (the
// dispatcher, the greeting, the login answer, the result codes, the account
// answers) with every side of the window and the link a fake that answers
// dialogs from the input. Whatever arrives, everything the client
// sends back must be one whole record of the catalogue.
#include "fuzz_stream.h"

#include "core/log.h"
#include "core/owndata.h"
#include "master/masterclient.h"

namespace {

using namespace kf;

// Every side of the session: records sent must be whole records of the
// catalogue; dialog answers come from `choices`.
class TFuzzSides final : public TMasterIo,
                         public TMasterUi,
                         public TResultEffects,
                         public TMasterChatUi,
                         public TAssetLoading {
public:
    explicit TFuzzSides(const std::uint8_t& choices) : choices_(choices) {}

    bool send(std::span<const std::uint8_t> r) override {
        fuzz::require(decodeMasterToServer(r).has_value());
        return true;
    }
    TLinkStatus linkStatus() override { return link_; }
    void linkLost() override { link_.phase = TLinkPhase::waiting; }
    void openLink() override { link_.phase = TLinkPhase::connecting; }
    void closeLink(TLinkPhase why) override { link_.phase = why; }
    void linkGreeted() override { link_.phase = TLinkPhase::greeted; }
    void linkLoggedIn() override { link_.phase = TLinkPhase::loggedIn; }
    void requestHeld(bool held) override { link_.held = held; }
    void startKeepAlive() override {}
    TSavedLogin readSavedLogin() override { return {"Saved", "pw"}; }
    void writeSavedLogin(const TSavedLogin&) override {}
    void writeBanMarker() override {}
    void infoLine(std::string_view) override {}
    void chatLine(const std::string&, const std::string&, const std::string&, int) override {}
    void replyTo(const std::string&) override {}
    void startAssetLoading() override {}
    void markAllAssetsLoaded() override {}
    void messageBox(std::string_view) override {}
    void setUsersOnline(const std::string&) override {}
    void fillLoginBoxes(const TSavedLogin&, bool) override {}
    void showLoginPage() override {}
    TSavedLogin loginBoxes() override { return {"Boxed", "pw"}; }
    void fillStartScreen(const TLoginReplyToClient&) override {}
    int askNationality() override { return choices_ % 5 - 1; }  // -1 .. 3, out of range included
    void showLobby() override {}
    int offerTeam() override { return choices_ % 4 - 2; }  // -2 .. 1
    void updateNotice(const std::string&) override {}
    void showAppearance(const TAppearanceToClient&) override {}
    void usernameChanged(const std::string&) override {}
    void onlineStatus(bool) override {}
    void showLinkStatus(const TLinkStatus&) override {}
    void trainingServerGone() override {}
    void serverFull() override {}
    void invited() override {}
    void invitationsChanged() override {}
    void hidePages() override {}
    void challengeServerGone() override {}
    void teamChanged() override {}
    void spectatorsOff() override {}
    void playerChanged() override {}
    void replyAvailable() override {}
    void publicLine(const std::string&, const std::string&) override {}

private:
    const std::uint8_t& choices_;
    TLinkStatus link_{TLinkPhase::greeted};
};

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    kf::ownData = kf::TOwnData{};
    kf::clearLog();
    std::uint8_t choices = size > 1 ? data[1] : 0;
    TFuzzSides sides(choices);
    kf::TMasterClient client(sides, sides, sides, sides, sides);
    kf::TRecordSplitter splitter = kf::makeMasterSplitter(kf::TDirection::toClient);
    kf::fuzz::feedStream(splitter, kf::TDirection::toClient, {data, size}, [&](std::span<const std::uint8_t> record) {
        kf::fuzz::checkRecord(record, kf::decodeMasterToClient);
        client.handleRecord(record);
        // The keepalive runs between records now and then.
        choices = static_cast<std::uint8_t>(choices * 33 + record[record.size() - 1]);
        if (choices % 7 == 0) client.keepAliveTick();
        kf::fuzz::require(client.missedPings() >= 0);
    });
    return 0;
}
