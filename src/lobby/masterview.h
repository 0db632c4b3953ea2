#pragma once
// The lobby window as the master client sees it: the session's window side
// (TMasterUi, the result codes' effects, the chat's "Reply" and public page)
// implemented with this window's pages, labels and dialogs; the login page
// and the chat connected to the client; and the session's controls on the
// user page. Controls whose pages this version does not have yet tell the
// player so in the chat box and the log.

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>

#include "master/masterclient.h"

class QString;
class QWidget;

namespace kf {

class TChatInput;
class TLinkView;
class TForm1;
class TModifyPlayer;
class TUserSummary;

// What this adds to the window.
struct TLobbySessionView {
    TUserSummary* userSummary = nullptr;    // user page, left column
    TModifyPlayer* modifyPlayer = nullptr;  // user page, sub-page 3
    TChatInput* chatInput = nullptr;        // the chat bar's line: "Chat" and "Send message" prepare it
    TLinkView* linkView = nullptr;          // the link's state: strip, login page line, lobby mark
};

// The info lines of the controls without a page yet.
inline constexpr std::string_view kTrainingUnavailable = "Training servers are not available on this service yet";
inline constexpr std::string_view kMatchesUnavailable =
    "Challenge matches are not available on this service yet: challenge a team in the chat";
inline constexpr std::string_view kSearchUnavailable =
    "Search is not available on this service yet: type /info and a name in the chat";
inline constexpr std::string_view kTeamPageUnavailable =
    "Team pages are not available on this service yet: type /team in the chat";
inline constexpr std::string_view kTeamChanged = "Your team has changed";
inline constexpr std::string_view kInvitationSent = "Your invitation has been sent";
inline constexpr std::string_view kInvitationsChanged = "Your invitations have changed";

class TLobbySession final : public TMasterUi, public TResultEffects, public TMasterChatUi {
public:
    explicit TLobbySession(TForm1& form);
    ~TLobbySession();
    TLobbySession(const TLobbySession&) = delete;
    TLobbySession& operator=(const TLobbySession&) = delete;

    // Connects the login page, the chat and the user page's controls to the
    // client built with this session; once, before the client is connected.
    void attach(TMasterClient& client);
    const TLobbySessionView& view() const { return view_; }

    // The window's actions that belong to the session.
    void showPlayer(const std::string& name);  // the own profile
    void showTeam(const std::string& name);
    void training();
    void matches();
    void quickSearch(const QString& text);

    // TMasterUi
    void messageBox(std::string_view text) override;
    void setUsersOnline(const std::string& text) override;
    void fillLoginBoxes(const TSavedLogin& saved, bool ticked) override;
    void showLoginPage() override;
    TSavedLogin loginBoxes() override;
    void fillStartScreen(const TLoginReplyToClient& reply) override;
    int askNationality() override;
    void showLobby() override;
    int offerTeam() override;
    void updateNotice(const std::string& url) override;
    void showAppearance(const TAppearanceToClient& appearance) override;
    void usernameChanged(const std::string& name) override;
    void onlineStatus(bool online) override;
    void showLinkStatus(const TLinkStatus& status) override;

    // TResultEffects
    void trainingServerGone() override;
    void serverFull() override;
    void invited() override;
    void invitationsChanged() override;
    void hidePages() override;
    void challengeServerGone() override;
    void teamChanged() override;
    void spectatorsOff() override;
    void playerChanged() override;

    // TMasterChatUi
    void replyAvailable() override;
    void publicLine(const std::string& sender, const std::string& text) override;

private:
    TForm1& form_;
    TMasterClient* client_ = nullptr;
    TLobbySessionView view_;
    std::unique_ptr<TLinkView> linkView_;
};

// A career row's "Delete": the warning "Are you sure?" with Yes and Cancel;
// Yes sends the deletion of that career. True when it was sent.
bool deleteCareerAsked(QWidget* parent, TMasterClient& client, std::int32_t careerId);

}  // namespace kf
