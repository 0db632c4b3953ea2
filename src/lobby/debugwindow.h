#pragma once
// The debug window: the client's log, one line a row, shown beside the lobby
// when the "debug" marker exists.

#include <QPlainTextEdit>

namespace kf {

class TDebugWindow : public QPlainTextEdit {
public:
    explicit TDebugWindow(QWidget* parent = nullptr);
    // Shows the lines logged so far; later lines come through appendLine.
    void showLog();
    void appendLine(const QString& line);
    // Next to `lobby`, on its right, as high as it.
    void placeBeside(const QWidget& lobby);
};

}  // namespace kf
