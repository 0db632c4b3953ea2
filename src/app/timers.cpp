/*
 * Keeps the single chat cooldown timer in a file-local QPointer. The pointer clears itself when
 * the owning object deletes the timer, so a later call creates a fresh one.
 */
#include "app/timers.h"

#include <QPointer>
#include <QTimer>

#include "chat/ingamechat.h"

namespace kf {

namespace {

QPointer<QTimer> timer2;

}  // namespace

void startChatCooldownTimer(QObject* owner) {
    if (timer2) {
        timer2->setParent(owner);
        return;
    }
    timer2 = new QTimer(owner);
    timer2->setObjectName("Timer2");
    timer2->setInterval(1000);
    QObject::connect(timer2, &QTimer::timeout, [] { chatCooldownTick(); });
    timer2->start();
}

QTimer* chatCooldownTimer() { return timer2; }

}  // namespace kf
