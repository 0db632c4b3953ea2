#include "app/timers.h"

#include <QTimer>

#include "chat/ingamechat.h"

namespace kf {

void startChatCooldownTimer(QObject* owner) {
    auto* timer = new QTimer(owner);
    timer->setObjectName("Timer2");
    timer->setInterval(1000);
    QObject::connect(timer, &QTimer::timeout, [] { chatCooldownTick(); });
    timer->start();
}

}  // namespace kf
