#pragma once
// Public chat lines to everyone logged in. A line is encoded once; the lines
// of one event-loop turn are gathered, and every session online gets them
// all in one write of the same bytes. Sending one line to thousands of
// sessions then costs one system call per session and no copying beyond
// what a socket does not take at once.

#include <QObject>
#include <QTimer>

#include <cstdint>
#include <string_view>
#include <vector>

namespace kf {

class TRegistry;

class TPublicChat : public QObject {
    Q_OBJECT
public:
    explicit TPublicChat(const TRegistry& online, QObject* parent = nullptr);

    // Queues the line; it goes out on the next turn of the event loop, to the
    // sender too (the client shows its public lines only as delivered).
    void post(std::string_view sender, std::string_view text);

    struct TCounts {
        qint64 lines = 0;
        qint64 writes = 0;  // one per session and batch
    };
    const TCounts& counts() const { return counts_; }

private:
    void flush();

    const TRegistry& online_;
    QTimer flushTimer_;
    std::vector<std::uint8_t> pending_;
    TCounts counts_;
};

}  // namespace kf
