#include "lobby/chatview.h"

#include "lobby/chatbar.h"
#include "lobby/chatinput.h"
#include "lobby/lobbychatbox.h"
#include "lobby/lobbywindow.h"
#include "lobby/publicchat.h"
#include "master/masterclient.h"

namespace kf {

TChatInput* connectChatToMaster(TForm1& form, TMasterClient& client) {
    connectLobbyChatBox(form);
    TChatBar& bar = *form.chatBar();
    auto* input = new TChatInput(bar);
    TPublicChatPage* page = form.publicChatPage();
    page->attachButton(bar.publicChat, [&form] { form.showPage(lobbyPage::publicChat); });
    TMasterChatUi& ui = client.chat.ui;
    ui.replyAvailable = [input] { input->replyAvailable(); };
    ui.publicLine = [page](const std::string& sender, const std::string& text) { page->addLine(sender, text); };
    return input;
}

}  // namespace kf
