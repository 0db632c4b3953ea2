/*
 * Builds the settings page as three panels of check boxes, lists and buttons, then sets every
 * control from the `settings` record, and only then connects the handlers, so the initial values
 * write nothing. Each handler writes its value with writeSetting and copies it into the matching
 * field of `settings`. The check boxes are driven by the kChecks table of member pointers, which
 * buildChecks, connectChecks and fill all walk in the same order. fill() can run again later: it
 * silences the controls itself, using signal blockers, or a disabled "Lighting" box.
 */
#include "lobby/settingspage.h"

#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QMessageBox>
#include <QPushButton>
#include <QSignalBlocker>

#include "config/settings.h"
#include "config/settingsstore.h"
#include "lobby/colourdialog.h"
#include "lobby/keydialog.h"
#include "lobby/skins.h"

namespace kf {

namespace {

// Three equal panels side by side, 300 wide with 22 pixels between them: 40..340, 362..662 and
// 684..984.
constexpr QRect kChecksPanel{40, 56, 300, 176};
constexpr QRect kListsPanel{362, 56, 300, 176};
constexpr QRect kButtonsPanel{684, 56, 300, 176};
// Check rows start at y 14 and step by 30, so the five rows sit at 14, 44, 74, 104 and 134, and
// the last one ends at 156, inside the panel's 176.
constexpr int kRowHeight = 30;

// One check box and the flag it stores.
struct TCheckRow {
    // Points at the page member that holds the box, so one table entry can create, connect and
    // fill the same control.
    QCheckBox* TSettingsPage::*box;
    const char* text;
    // The key passed to writeSetting.
    QLatin1String name;
    // The field of the settings record that mirrors the box.
    bool TSettings::*flag;
};

// The table order is the on-screen order from top to bottom.
const TCheckRow kChecks[] = {
    {&TSettingsPage::sounds, "Sounds", settingName::sounds, &TSettings::sounds},
    {&TSettingsPage::preloadAssets, "Pre-load all assets at startup", settingName::preloadAssets,
     &TSettings::preloadAssets},
    {&TSettingsPage::drawStadium, "Draw stadium", settingName::drawStadium, &TSettings::drawStadium},
    {&TSettingsPage::lighting, "Lighting", settingName::lightning, &TSettings::lightning},
    {&TSettingsPage::slowMoving, "Slow moving", settingName::slowMoving, &TSettings::slowMoving},
};

// Modal: exec() returns only after the user closes the box.
void showNotice(QWidget* parent, const QString& text) {
    QMessageBox box(QMessageBox::Information, QStringLiteral("Kickfield"), text, QMessageBox::Ok, parent);
    box.exec();
}

QFrame* addPanel(QWidget* page, QRect place) {
    auto* panel = new QFrame(page);
    // The object name lets a style sheet address every panel as one kind.
    panel->setObjectName(QStringLiteral("panel"));
    panel->setGeometry(place);
    return panel;
}

// For example, a 1920 x 1080 mode gives "1920 1080", the form that the resolution handler splits
// on the space.
QString modeText(QSize m) { return QStringLiteral("%1 %2").arg(m.width()).arg(m.height()); }

// Whether `text` is exactly one of the list's items (typed texts may not be).
bool isItem(const QComboBox* list, const QString& text) {
    // findText gives -1 when no item matches.
    return list->findText(text, Qt::MatchExactly | Qt::MatchCaseSensitive) >= 0;
}

// Selects the item of that text, or shows the text over no item.
void showText(QComboBox* list, const QString& text) {
    const int index = list->findText(text, Qt::MatchExactly | Qt::MatchCaseSensitive);
    // An index of -1 clears the selection; only then does setEditText put the text in the editable
    // field.
    list->setCurrentIndex(index);
    if (index < 0) list->setEditText(text);
}

}  // namespace

QString preloadExplanation() {
    return QStringLiteral(
        "When this is off, models are loaded background and mean time, you can login. If your game hangs to "
        "\"models still loading\" message, turn this setting on");
}

QString lightingExplanation() {
    return QStringLiteral("If you have texture problems (like black players), turn this off");
}

QString restartNotice() { return QStringLiteral("Changes will take effect after restarting game"); }

// fill() runs before connectChecks and connectLists, so nothing is connected yet when the controls
// receive their stored values.
TSettingsPage::TSettingsPage(QWidget* parent) : TLobbyPage(QStringLiteral("Settings"), parent) {
    buildChecks(addPanel(this, kChecksPanel));
    buildLists(addPanel(this, kListsPanel));
    buildButtons(addPanel(this, kButtonsPanel));
    colourDialog_ = new TColourDialog(this);
    fill();
    connectChecks();
    connectLists();
}

void TSettingsPage::buildChecks(QWidget* panel) {
    int y = 14;
    for (const TCheckRow& row : kChecks) {
        auto* box = new QCheckBox(QString::fromLatin1(row.text), panel);
        box->setGeometry(16, y, 230, 22);
        // Stores the new box in the page member named by the table, so the named members and the
        // table loops reach the same control.
        this->*row.box = box;
        y += kRowHeight;
    }
    auto help = [panel](QCheckBox* beside) {
        auto* b = new QPushButton(QStringLiteral("?"), panel);
        // The box spans x 16..246, so the "?" sits at 254. It is one pixel higher and two taller
        // than the 22-pixel box, so the two centre on each other.
        b->setGeometry(254, beside->y() - 1, 28, 24);
        return b;
    };
    preloadHelp = help(preloadAssets);
    lightingHelp = help(lighting);
    connect(preloadHelp, &QPushButton::clicked, this, [this] { showNotice(this, preloadExplanation()); });
    connect(lightingHelp, &QPushButton::clicked, this, [this] { showNotice(this, lightingExplanation()); });
}

void TSettingsPage::buildLists(QWidget* panel) {
    auto list = [panel](int line, const char* caption) {
        // List rows are 38 apart (y 14, 52, 90): a label at 16..116, then the list at 120..284.
        const int y = 14 + line * 38;
        auto* label = new QLabel(QString::fromLatin1(caption), panel);
        label->setGeometry(16, y, 100, 24);
        auto* box = new QComboBox(panel);
        box->setGeometry(120, y, 164, 24);
        return box;
    };
    resolution = list(0, "Resolution");
    skin = list(1, "Skin");
    grassQuality = list(2, "Grass quality");
    // The two lists show the stored text even when it is no item (a mode of
    // another screen, a skin since removed); only items are written. Typing
    // completes nothing: a prefix would otherwise pick an item on the way.
    for (QComboBox* box : {resolution, skin}) {
        box->setEditable(true);
        box->setInsertPolicy(QComboBox::NoInsert);
        box->setCompleter(nullptr);
    }
    for (QSize m : displayModes()) resolution->addItem(modeText(m));
    skin->addItems(lobbySkins());
    // The item index, 0 for Low and 1 for High, is what gets stored as grassQuality.
    grassQuality->addItems({QStringLiteral("Low"), QStringLiteral("High")});
}

void TSettingsPage::buildButtons(QWidget* panel) {
    auto button = [panel](int line) {
        auto* b = new QPushButton(panel);
        b->setGeometry(16, 14 + line * 38, 268, 26);
        return b;
    };
    // The jump and tackle buttons have no text here; captionKeys sets it from the stored keys.
    jumpKey = button(0);
    tackleKey = button(1);
    fontColors = button(2);
    fontColors->setText(QStringLiteral("Change font colors"));
    connect(jumpKey, &QPushButton::clicked, this, [this] { askKey(TKeyMode::Jump); });
    connect(tackleKey, &QPushButton::clicked, this, [this] { askKey(TKeyMode::Tackle); });
    connect(fontColors, &QPushButton::clicked, this, [this] {
        colourDialog_->recolour();
        colourDialog_->exec();
    });
}

void TSettingsPage::connectChecks() {
    for (const TCheckRow& row : kChecks) {
        QCheckBox* box = this->*row.box;
        // `row` is captured by value, and `box` is the control that this entry created.
        connect(box, &QCheckBox::toggled, this, [this, row, box](bool on) {
            // "Lighting" is disabled while fill() sets it: that is no click.
            if (!box->isEnabled()) return;
            // The value is stored as "1" or "0", and the record field is updated right after it.
            writeSetting(row.name, on ? QStringLiteral("1") : QStringLiteral("0"));
            settings.*row.flag = on;
            if (box == lighting) showNotice(this, restartNotice());
        });
    }
}

void TSettingsPage::connectLists() {
    connect(resolution, &QComboBox::currentTextChanged, this, [this](const QString& text) {
        // Typed text and a stored mode that is no item are ignored, so only a listed "<width>
        // <height>" is ever split. For example, "1280 720" gives width 1280 and height 720.
        if (!isItem(resolution, text)) return;
        const QStringList parts = text.split(QLatin1Char(' '));
        const TSettingsBatch batch;  // both values reach the launcher's file together
        writeSetting(settingName::resolutionWidth, parts[0]);
        writeSetting(settingName::resolutionHeight, parts[1]);
        settings.resolutionWidth = parts[0].toInt();
        settings.resolutionHeight = parts[1].toInt();
    });
    connect(skin, &QComboBox::currentTextChanged, this, [this](const QString& text) {
        if (!isItem(skin, text)) return;
        // The name is stored first, and the sheet is then applied at once.
        writeSetting(settingName::skin, text);
        applySkin(text);
        settings.skin = text;
    });
    connect(grassQuality, &QComboBox::currentIndexChanged, this, [](int index) {
        // A list left with no current item reports -1; nothing is written for it.
        if (index < 0) return;
        // For example, choosing "High" writes "1".
        writeSetting(settingName::grassQuality, QString::number(index));
        settings.grassQuality = index;
    });
}

void TSettingsPage::fill() {
    for (const TCheckRow& row : kChecks) {
        QCheckBox* box = this->*row.box;
        if (box == lighting) continue;
        // The blocker lasts for one loop turn, so each box is silent only while it is set.
        const QSignalBlocker quiet(box);
        box->setChecked(settings.*row.flag);
    }
    // "Lighting" is not blocked. Its toggled signal still goes out, and the handler skips it
    // because the box is disabled, so no write and no restart notice follow.
    lighting->setEnabled(false);
    lighting->setChecked(settings.lightning);
    lighting->setEnabled(true);

    // All three lists stay silent until fill() returns.
    const QSignalBlocker quietResolution(resolution), quietSkin(skin), quietGrass(grassQuality);
    showText(resolution, modeText(QSize(settings.resolutionWidth, settings.resolutionHeight)));
    showText(skin, settings.skin);
    grassQuality->setCurrentIndex(settings.grassQuality);
    // Refreshes the jump and tackle captions from the stored keys.
    captionKeys();
}

void TSettingsPage::captionKeys() {
    jumpKey->setText(keyButtonText(TKeyMode::Jump, settings.jumpKey));
    tackleKey->setText(keyButtonText(TKeyMode::Tackle, settings.tackleKey));
}

void TSettingsPage::askKey(TKeyMode mode) {
    TKeyDialog dialog(mode, this);
    // The captions are refreshed whatever the dialog ended with.
    dialog.exec();
    captionKeys();
}

}  // namespace kf
