#pragma once
// "Click some key": a small modal dialog without controls that takes the
// first key pressed as the jump key or the tackle key, writes it to the
// settings store at once and closes.

#include <QDialog>

namespace kf {

enum class TKeyMode {
    Jump = 1,    // "jump key"
    Tackle = 2,  // "tackle key"
};

class TKeyDialog : public QDialog {
public:
    explicit TKeyDialog(TKeyMode mode, QWidget* parent = nullptr);

    TKeyMode mode() const { return mode_; }
    // The virtual-key code taken; 0 while none is.
    int key() const { return key_; }

protected:
    // Every key press comes here first, before focus moves on Tab or the
    // dialog closes on Escape: those are keys a player may want too.
    bool event(QEvent* e) override;

private:
    void take(int vk);

    TKeyMode mode_;
    int key_ = 0;
};

// Writes `vk` as the key of `mode` ("jump key" or "tackle key", decimal) and
// updates the settings record.
void storeKey(TKeyMode mode, int vk);

// The key as its button shows it: "Set jump key (Q)", "Set tackle key (A)".
QString keyButtonText(TKeyMode mode, int vk);

}  // namespace kf
