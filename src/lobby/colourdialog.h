#pragma once
// "Change font colors": the ten chat colours of the lobby and the match, each
// a label drawn in its colour. A click on a label opens the system colour
// chooser; a chosen colour is written to the settings store at once.

#include <QDialog>
#include <QLabel>

#include <vector>

#include "config/settings.h"

class QPushButton;

namespace kf {

// One label of the dialog and the setting it edits.
struct TColourEntry {
    const char* group;  // "LOBBY" or "IN-GAME"
    const char* label;
    bool lobby;         // lobbyColors, else ingameColors
    int number;         // 1-based: "lobbyColor<n>" / "ingameColor<n>"
};

// The ten labels in the order the dialog shows them.
const std::vector<TColourEntry>& colourEntries();

// The setting's current colour, its stored name, and writing it (store and record).
TRgb colourOf(const TColourEntry& e);
QString colourSettingName(const TColourEntry& e);
void storeColour(const TColourEntry& e, const TRgb& c);

// A label that reports clicks.
class TColourLabel : public QLabel {
    Q_OBJECT
public:
    TColourLabel(const TColourEntry& entry, QWidget* parent);
    const TColourEntry& entry() const { return entry_; }
    // Draws the text in `c`.
    void paintColour(const TRgb& c);
    TRgb shownColour() const { return shown_; }

signals:
    void clicked();

protected:
    void mouseReleaseEvent(QMouseEvent* e) override;

private:
    TColourEntry entry_;
    TRgb shown_;
};

class TColourDialog : public QDialog {
    Q_OBJECT
public:
    explicit TColourDialog(QWidget* parent = nullptr);

    // Colours every label from the settings record.
    void recolour();
    // Asks the system colour chooser for the label's colour; OK stores it,
    // Cancel changes nothing.
    void chooseColour(TColourLabel* label);
    // Sets, writes and shows the ten default colours.
    void resetDefault();

    const std::vector<TColourLabel*>& labels() const { return labels_; }
    QPushButton* resetButton;  // "Reset default"
    QPushButton* closeButton;  // "Close"

private:
    std::vector<TColourLabel*> labels_;
};

}  // namespace kf
