// The master link as a client receives it: bytes from the service, split into
// records, decoded, and handed to the client's real session logic (the
// dispatcher, the greeting, the login answer, the result codes, the account
// answers) with every hook of the window and the link filled by a fake that
// answers dialogs from the input. Whatever arrives, everything the client
// sends back must be one whole record of the catalogue.
#include "fuzz_stream.h"

#include "core/log.h"
#include "core/owndata.h"
#include "master/masterclient.h"

namespace {

// Wires every hook; dialog answers and keepalive ticks come from `choices`.
void wire(kf::TMasterClient& c, const std::uint8_t& choices) {
    using namespace kf;
    c.io.send = [](std::span<const std::uint8_t> r) {
        fuzz::require(decodeMasterToServer(r).has_value());
        return true;
    };
    c.io.disconnect = [] {};
    c.io.reconnect = [] {};
    c.io.startKeepAlive = [] {};
    c.io.readSavedLogin = [] { return TSavedLogin{"Saved", "pw"}; };
    c.io.writeSavedLogin = [](const TSavedLogin&) {};
    c.io.writeBanMarker = [] {};
    c.io.infoLine = [](std::string_view) {};
    c.io.startAssetLoading = [] {};
    c.io.markAllAssetsLoaded = [] {};
    c.ui.messageBox = [](std::string_view) {};
    c.ui.setUsersOnline = [](const std::string&) {};
    c.ui.fillLoginBoxes = [](const TSavedLogin&, bool) {};
    c.ui.showLoginPage = [] {};
    c.ui.loginBoxes = [] { return TSavedLogin{"Boxed", "pw"}; };
    c.ui.fillStartScreen = [](const TLoginReplyToClient&) {};
    c.ui.askNationality = [&choices] { return choices % 5 - 1; };  // -1 .. 3, out of range included
    c.ui.showLobby = [] {};
    c.ui.offerTeam = [&choices] { return choices % 4 - 2; };        // -2 .. 1
    c.ui.updateNotice = [](const std::string&) {};
    c.ui.showAppearance = [](const TAppearanceToClient&) {};
    c.ui.usernameChanged = [](const std::string&) {};
    c.ui.onlineStatus = [](bool) {};
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    kf::ownData = kf::TOwnData{};
    kf::clearLog();
    kf::TMasterClient client;
    std::uint8_t choices = size > 1 ? data[1] : 0;
    wire(client, choices);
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
