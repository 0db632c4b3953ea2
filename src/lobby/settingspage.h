#pragma once
// Page 5: the stored preferences. Every control writes its value to the
// settings store the moment it changes (there is no OK or Apply) and updates
// the settings record; the key and colour buttons open their dialogs.

#include "lobby/lobbypage.h"

class QCheckBox;
class QComboBox;
class QPushButton;

namespace kf {

class TColourDialog;
enum class TKeyMode;

// The two explanations behind the "?" buttons.
QString preloadExplanation();
QString lightingExplanation();
// Shown when the user switches "Lighting".
QString restartNotice();

class TSettingsPage : public TLobbyPage {
public:
    explicit TSettingsPage(QWidget* parent = nullptr);

    // Sets every control from the settings record without writing anything
    // and without the restart notice.
    void fill();

    QCheckBox* sounds;
    QCheckBox* preloadAssets;
    QCheckBox* drawStadium;
    QCheckBox* lighting;
    QCheckBox* slowMoving;
    QPushButton* preloadHelp;   // "?"
    QPushButton* lightingHelp;  // "?"
    QComboBox* resolution;      // "<width> <height>" of each display mode
    QComboBox* skin;
    QComboBox* grassQuality;    // "Low", "High"
    QPushButton* jumpKey;       // "Set jump key (Q)"
    QPushButton* tackleKey;     // "Set tackle key (A)"
    QPushButton* fontColors;    // "Change font colors"
    TColourDialog* colourDialog() const { return colourDialog_; }

private:
    void buildChecks(QWidget* panel);
    void buildLists(QWidget* panel);
    void buildButtons(QWidget* panel);
    void connectChecks();
    void connectLists();
    void captionKeys();
    void askKey(TKeyMode mode);

    TColourDialog* colourDialog_;
};

}  // namespace kf
