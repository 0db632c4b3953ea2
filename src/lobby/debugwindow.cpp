/*
 * A read-only, unwrapped text window for the client's log: showLog reloads every logged line from
 * the game's code page, appendLine adds later ones, and placeBeside docks it to the lobby's right.
 */
#include "lobby/debugwindow.h"

#include "core/log.h"
#include "lobby/chattext.h"

namespace kf {

TDebugWindow::TDebugWindow(QWidget* parent) : QPlainTextEdit(parent) {
    setObjectName(QStringLiteral("debugWindow"));
    setWindowFlag(Qt::Window, true);
    setWindowTitle(QStringLiteral("Debug"));
    setReadOnly(true);
    setLineWrapMode(QPlainTextEdit::NoWrap);
    // Past 20000 lines the oldest rows are dropped.
    setMaximumBlockCount(20000);
    resize(400, 720);
}

void TDebugWindow::showLog() {
    clear();
    for (const std::string& line : logLines()) appendLine(shownText(line));
}

void TDebugWindow::appendLine(const QString& line) { appendPlainText(line); }

void TDebugWindow::placeBeside(const QWidget& lobby) {
    const QRect frame = lobby.frameGeometry();
    // right() is the frame's last pixel column, so adding 1 starts the window just past it.
    move(frame.right() + 1, frame.top());
    resize(width(), lobby.height());
}

}  // namespace kf
