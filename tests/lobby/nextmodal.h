#pragma once
// Acts on the modal dialog that the next step opens. The step blocks in the
// dialog's own event loop, which runs the zero timer armed here; a step that
// opens no dialog leaves the timer to a later event loop, where it finds no
// modal widget and does nothing (flush() runs it at once).

#include <QApplication>
#include <QDialog>
#include <QMessageBox>
#include <QTimer>

#include <functional>

namespace kf::test {

inline void onNextModal(std::function<void(QWidget*)> act) {
    QTimer::singleShot(0, qApp, [act = std::move(act)] {
        if (QWidget* modal = QApplication::activeModalWidget()) act(modal);
    });
}

// Notes the text of the message box the next step opens and presses OK.
inline void noteNextMessage(QString* text) {
    onNextModal([text](QWidget* modal) {
        auto* box = qobject_cast<QMessageBox*>(modal);
        *text = box ? box->text() : QStringLiteral("(a dialog titled \"%1\")").arg(modal->windowTitle());
        if (auto* dialog = qobject_cast<QDialog*>(modal)) dialog->done(QDialog::Accepted);
    });
}

inline void flush() { QApplication::processEvents(); }

}  // namespace kf::test
