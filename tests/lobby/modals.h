#pragma once
// Answers the modal dialogs and message boxes that the code under test opens
// from inside its handlers: a timer looks for the active modal widget, notes
// its text and hands it to the next planned answer (or, with none planned,
// presses OK on a message box and closes any other dialog).

#include <QApplication>
#include <QDialog>
#include <QMessageBox>
#include <QPointer>
#include <QTimer>

#include <deque>
#include <functional>
#include <vector>

namespace kf::test {

class TModals {
public:
    using Answer = std::function<void(QWidget* dialog)>;

    TModals() {
        timer_.setInterval(5);
        QObject::connect(&timer_, &QTimer::timeout, [this] { poll(); });
        timer_.start();
    }

    // The next modal widget gets this answer.
    void plan(Answer a) { plans_.push_back(std::move(a)); }

    // A message box's text, or another dialog's window title, in order of appearance.
    std::vector<QString> seen;

    static QString textOf(QWidget* w) {
        if (auto* box = qobject_cast<QMessageBox*>(w)) return box->text();
        return w->windowTitle();
    }

private:
    void poll() {
        QWidget* w = QApplication::activeModalWidget();
        if (!w || w == last_) return;
        last_ = w;
        seen.push_back(textOf(w));
        Answer a;
        if (!plans_.empty()) {
            a = std::move(plans_.front());
            plans_.pop_front();
        }
        // Answer from the event loop, not from inside this timer's slot.
        QTimer::singleShot(0, w, [w, a] {
            if (a) a(w);
            else if (auto* box = qobject_cast<QMessageBox*>(w)) box->accept();
            else if (auto* d = qobject_cast<QDialog*>(w)) d->reject();
        });
    }

    QTimer timer_;
    std::deque<Answer> plans_;
    QPointer<QWidget> last_;
};

}  // namespace kf::test
