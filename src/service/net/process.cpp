/*
 * Sets up the process. raiseFileLimit lifts the soft limit on descriptors to the hard limit.
 * TQuitOnSignals turns SIGTERM and SIGINT into a byte written to a socket pair whose read end a
 * QSocketNotifier watches; drain empties it and quits the event loop. The pair lives at file
 * scope, so only one instance works at a time, and the destructor restores the default handlers
 * before closing it.
 */
#include "service/net/process.h"

#include <QCoreApplication>
#include <QSocketNotifier>

#include <csignal>
#include <fcntl.h>
#include <sys/resource.h>
#include <sys/socket.h>
#include <unistd.h>

namespace kf {

namespace {

// File scope, because a signal handler can reach only globals.
int signalPipe[2] = {-1, -1};

void onQuitSignal(int) {
    const char byte = 1;
    // write may be called in a signal handler; the end is non-blocking, so a full buffer drops the
    // byte rather than blocking, and one pending byte is enough.
    [[maybe_unused]] const ssize_t n = ::write(signalPipe[1], &byte, 1);
}

void setHandler(int signal, void (*handler)(int)) {
    struct sigaction action {};
    action.sa_handler = handler;
    sigemptyset(&action.sa_mask);
    // SA_RESTART restarts system calls the signal interrupted.
    action.sa_flags = SA_RESTART;
    sigaction(signal, &action, nullptr);
}

}  // namespace

long raiseFileLimit() {
    rlimit limit{};
    if (getrlimit(RLIMIT_NOFILE, &limit) != 0) return 0;
    if (limit.rlim_cur < limit.rlim_max) {
        rlimit raised = limit;
        raised.rlim_cur = limit.rlim_max;
        // If raising fails, the old limit is returned.
        if (setrlimit(RLIMIT_NOFILE, &raised) == 0) limit = raised;
    }
    return static_cast<long>(limit.rlim_cur);
}

TQuitOnSignals::TQuitOnSignals(QObject* parent) : QObject(parent) {
    // On failure no handlers are installed, so the signals keep their default action.
    if (::socketpair(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC | SOCK_NONBLOCK, 0, signalPipe) != 0) return;
    notifier_ = new QSocketNotifier(signalPipe[0], QSocketNotifier::Read, this);
    connect(notifier_, &QSocketNotifier::activated, this, &TQuitOnSignals::drain);
    setHandler(SIGTERM, onQuitSignal);
    setHandler(SIGINT, onQuitSignal);
}

TQuitOnSignals::~TQuitOnSignals() {
    setHandler(SIGTERM, SIG_DFL);
    setHandler(SIGINT, SIG_DFL);
    delete notifier_;
    for (int& fd : signalPipe) {
        if (fd >= 0) ::close(fd);
        fd = -1;
    }
}

void TQuitOnSignals::drain() {
    char bytes[16];
    // Reads until the non-blocking end is empty, so several signals lead to one quit.
    while (::read(signalPipe[0], bytes, sizeof bytes) > 0) {
    }
    QCoreApplication::quit();
}

}  // namespace kf
