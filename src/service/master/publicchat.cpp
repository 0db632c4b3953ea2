#include "service/master/publicchat.h"

#include "proto/master.h"
#include "service/master/registry.h"
#include "service/master/session.h"

namespace kf {

TPublicChat::TPublicChat(const TRegistry& online, QObject* parent) : QObject(parent), online_(online) {
    flushTimer_.setSingleShot(true);
    flushTimer_.setInterval(0);
    connect(&flushTimer_, &QTimer::timeout, this, &TPublicChat::flush);
}

void TPublicChat::post(std::string_view sender, std::string_view text) {
    TPublicChatToClient m;
    m.sender = sender;
    m.text = text;
    const std::vector<std::uint8_t> record = encodeRecord(m);
    pending_.insert(pending_.end(), record.begin(), record.end());
    ++counts_.lines;
    if (!flushTimer_.isActive()) flushTimer_.start();
}

void TPublicChat::flush() {
    std::vector<std::uint8_t> bytes;
    bytes.swap(pending_);
    if (bytes.empty()) return;
    // A session that cannot take the bytes is closed on the way; the copy of
    // the list stays valid, as ended sessions are deleted on a later turn.
    for (TMasterSession* s : online_.all()) {
        if (s->isClosed()) continue;
        s->sendBytes(bytes);
        ++counts_.writes;
    }
}

}  // namespace kf
