#pragma once
// What the service process sets up for itself: enough file descriptors for
// thousands of clients, and an orderly end on SIGTERM and SIGINT.

#include <QObject>

class QSocketNotifier;

namespace kf {

// Raises the soft limit of open files to the hard limit; returns the limit
// in force afterwards (0 when it cannot be read).
long raiseFileLimit();

// While it exists, SIGTERM and SIGINT quit the application's event loop
// (through a pipe, the only safe way out of a signal handler). One at a time.
class TQuitOnSignals : public QObject {
    Q_OBJECT
public:
    explicit TQuitOnSignals(QObject* parent = nullptr);
    ~TQuitOnSignals() override;

private:
    void drain();
    QSocketNotifier* notifier_ = nullptr;
};

}  // namespace kf
