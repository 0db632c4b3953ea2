/*
 * Records every call the master client makes on its sides. TRecordingSession implements the IO,
 * UI, result-effect, chat and asset-loading interfaces; it notes each call as a short text line in
 * trace and copies each sent record into sent. The link state is held in `link`, which the link
 * calls move between phases so the client reads back what it caused. Answers to questions come
 * from public fields the test sets beforehand, and onAsk lets the test act while the nationality
 * question is open. TRecordedClient binds one session to a TMasterClient as all five of its sides.
 */
#pragma once
// Every side the session reaches, recorded: each call as a short line in
// `trace`, every record sent whole in `sent`; the answers of the modal
// questions and the boxes are set by the test.

#include <cstdint>
#include <functional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "master/masterclient.h"

namespace kf::test {

class TRecordingSession : public TMasterIo,
                          public TMasterUi,
                          public TResultEffects,
                          public TMasterChatUi,
                          public TAssetLoading {
public:
    std::vector<std::string> trace;
    std::vector<std::vector<std::uint8_t>> sent;
    TSavedLogin saved;
    // Returned as what the user typed into the login boxes.
    TSavedLogin boxes{"Striker", "secret"};
    // The answer to the nationality question; the team offer answers -1 unless the test changes
    // regionChoice.
    int nationChoice = 0;
    int regionChoice = -1;
    std::function<void()> onAsk;  // what happens while the nationality dialog is open

    // TMasterIo
    bool send(std::span<const std::uint8_t> r) override {
        // Keeps a full copy of each record and reports every send as successful.
        sent.emplace_back(r.begin(), r.end());
        return true;
    }
    // The link as the keeper would have it: greeted at first, then as the session says.
    TLinkStatus link{TLinkPhase::greeted};
    TLinkStatus linkStatus() override { return link; }
    void linkLost() override {
        note("linkLost");
        link.phase = TLinkPhase::waiting;
    }
    void openLink() override {
        note("openLink");
        link.phase = TLinkPhase::connecting;
    }
    void closeLink(TLinkPhase why) override {
        // The reason is recorded as its number, and it also becomes the new phase.
        note("closeLink " + std::to_string(int(why)));
        link.phase = why;
    }
    void linkGreeted() override { link.phase = TLinkPhase::greeted; }
    void linkLoggedIn() override { link.phase = TLinkPhase::loggedIn; }
    void requestHeld(bool held) override {
        // Only a change of the held flag is noted, so repeated calls with the same value leave the
        // trace unchanged.
        if (held != link.held) note(held ? "held" : "unheld");
        link.held = held;
    }
    void startKeepAlive() override { note("startKeepAlive"); }
    TSavedLogin readSavedLogin() override { return saved; }
    void writeSavedLogin(const TSavedLogin& s) override { note("save " + s.username + "/" + s.password); }
    void writeBanMarker() override { note("ban"); }
    void infoLine(std::string_view t) override { note("info " + std::string(t)); }
    void chatLine(const std::string& s, const std::string& team, const std::string& x, int kind) override {
        note(std::to_string(kind) + " " + s + " [" + team + "] " + x);
    }
    void replyTo(const std::string& s) override { note("replyTo " + s); }
    // TAssetLoading
    void startAssetLoading() override { note("assets"); }
    void markAllAssetsLoaded() override { note("assetsMarked"); }
    // TMasterUi
    void messageBox(std::string_view t) override { note("box " + std::string(t)); }
    void setUsersOnline(const std::string& t) override { note("label " + t); }
    void fillLoginBoxes(const TSavedLogin& s, bool ticked) override {
        note("boxes " + s.username + "/" + s.password + (ticked ? " ticked" : ""));
    }
    void showLoginPage() override { note("loginPage"); }
    TSavedLogin loginBoxes() override { return boxes; }
    // Only the player total is recorded, for example "startScreen 48213".
    void fillStartScreen(const TLoginReplyToClient& m) override { note("startScreen " + std::to_string(m.totalPlayers)); }
    int askNationality() override {
        note("nationality?");
        // Runs while the question is open, before the choice is returned, so a test can change
        // state in between.
        if (onAsk) onAsk();
        return nationChoice;
    }
    void showLobby() override { note("lobby"); }
    int offerTeam() override {
        note("team?");
        return regionChoice;
    }
    void updateNotice(const std::string& url) override { note("update " + url); }
    void showAppearance(const TAppearanceToClient& m) override {
        // The two numbers are joined without a separator: body 1 and hair 23 give "appearance
        // 123".
        note("appearance " + std::to_string(m.body) + std::to_string(m.hair));
    }
    void usernameChanged(const std::string& n) override { note("renamed " + n); }
    void onlineStatus(bool on) override { note(on ? "online" : "offline"); }
    // Left out of the trace; the link state can be read from `link` instead.
    void showLinkStatus(const TLinkStatus&) override {}
    // TResultEffects
    void trainingServerGone() override { note("effect 4"); }
    void serverFull() override { note("effect 5"); }
    void invited() override { note("effect 10"); }
    void invitationsChanged() override { note("effect 12"); }
    void hidePages() override { note("effect 13"); }
    void challengeServerGone() override { note("effect 15"); }
    void teamChanged() override { note("effect 16"); }
    void spectatorsOff() override { note("effect 18"); }
    void playerChanged() override { note("effect 20"); }
    // TMasterChatUi
    void replyAvailable() override { note("reply on"); }
    void publicLine(const std::string& s, const std::string& x) override { note("public " + s + ": " + x); }

private:
    void note(std::string line) { trace.push_back(std::move(line)); }
};

// A client whose every side is one recording session.
struct TRecordedClient {
    // Declared before c, so it is constructed first and is alive when c takes references to it for
    // all five sides.
    TRecordingSession s;
    TMasterClient c{s, s, s, s, s};
};

}  // namespace kf::test
