#pragma once
// The lobby window as the master client sees it: fills the client's window
// hooks with this window's pages, labels and dialogs, connects the login page
// and the chat (chat box, chat bar line, public chat page), and adds the
// session's controls to the user page.

#include <cstdint>

#include "master/masterclient.h"

class QWidget;

namespace kf {

class TChatInput;
class TForm1;
class TModifyPlayer;
class TUserSummary;

// What this adds to the window.
struct TLobbySessionView {
    TUserSummary* userSummary = nullptr;    // user page, left column
    TModifyPlayer* modifyPlayer = nullptr;  // user page, sub-page 3
    TChatInput* chatInput = nullptr;        // the chat bar's line: "Chat" and "Send message" prepare it
};

TLobbySessionView connectLobbyToMaster(TForm1& form, TMasterClient& client);

// A career row's "Delete": the warning "Are you sure?" with Yes and Cancel;
// Yes sends the deletion of that career. True when it was sent.
bool deleteCareerAsked(QWidget* parent, TMasterClient& client, std::int32_t careerId);

}  // namespace kf
