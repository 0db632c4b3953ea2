#pragma once
// The client's timers that outlive the match window.

class QObject;
class QTimer;

namespace kf {

// Timer2: every second, one second off the chat cooldown. There is only ever
// one: the first call starts it, a later call hands the running timer to the
// new owner (the program's application object until the lobby window exists,
// then the window). It stops when its owner is destroyed.
void startChatCooldownTimer(QObject* owner);
// The running Timer2, or nullptr.
QTimer* chatCooldownTimer();

}  // namespace kf
