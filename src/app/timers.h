#pragma once
// The client's timers that outlive the match window.

class QObject;

namespace kf {

// Timer2: every second, one second off the chat cooldown. Owned by `owner`
// (the program's application object; the lobby window once it exists).
void startChatCooldownTimer(QObject* owner);

}  // namespace kf
