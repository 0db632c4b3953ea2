#pragma once
// The window's chat as the master client sees it: the chat bar's line and
// "Reply", the public chat page with its button, and the chat box's lines.

namespace kf {

class TChatInput;
class TForm1;

// Connects this window's chat controls. The returned
// line (owned by the chat bar) is what a player page's "Chat" and a team
// page's "Send message" prepare.
TChatInput* connectChatToMaster(TForm1& form);

}  // namespace kf
