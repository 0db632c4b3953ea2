/*
 * Connects the window's lobby chat box, builds the chat input on the chat bar, and makes the bar's
 * public-chat button open the public chat page.
 */
#include "lobby/chatview.h"

#include "lobby/chatbar.h"
#include "lobby/chatinput.h"
#include "lobby/lobbychatbox.h"
#include "lobby/lobbywindow.h"
#include "lobby/publicchat.h"

namespace kf {

TChatInput* connectChatToMaster(TForm1& form) {
    connectLobbyChatBox(form);
    TChatBar& bar = *form.chatBar();
    auto* input = new TChatInput(bar);
    TPublicChatPage* page = form.publicChatPage();
    // The lambda captures the form by reference, so the form must outlive the page's button.
    page->attachButton(bar.publicChat, [&form] { form.showPage(lobbyPage::publicChat); });
    return input;
}

}  // namespace kf
