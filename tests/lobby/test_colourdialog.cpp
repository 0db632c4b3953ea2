// The colour dialog: its ten labels in their groups, the colour each is drawn
// in, the system colour chooser's OK and Cancel, and "Reset default".

#include <gtest/gtest.h>

#include <QColorDialog>
#include <QGroupBox>
#include <QPushButton>
#include <QTest>

#include <memory>

#include "config/settings.h"
#include "lobby/colourdialog.h"
#include "settingsfolder.h"

using namespace kf;

namespace {

// One expected label: the title of the group box that holds it, its text, the settings key it
// writes, and its default colour as "r,g,b" text in the same form `textOf` produces.
struct LabelRow {
    const char* group;
    const char* label;
    const char* setting;
    const char* defaultText;
};

// Row order must match `d.labels()` exactly, because every test pairs a row with the label at the
// same index: four LOBBY labels, then six IN-GAME ones.
const LabelRow kLabels[] = {
    {"LOBBY", "Private message to own team", "lobbyColor1", "64,174,197"},
    {"LOBBY", "Private message to user", "lobbyColor2", "255,0,0"},
    {"LOBBY", "Private message to team", "lobbyColor3", "0,255,0"},
    {"LOBBY", "Info message", "lobbyColor4", "255,255,255"},
    {"IN-GAME", "Private message to user", "ingameColor1", "255,0,0"},
    {"IN-GAME", "Private message to team", "ingameColor2", "0,255,0"},
    {"IN-GAME", "Private message to own team", "ingameColor3", "64,174,197"},
    {"IN-GAME", "Game message to all", "ingameColor4", "255,255,255"},
    {"IN-GAME", "Game message to own team", "ingameColor5", "255,255,0"},
    {"IN-GAME", "Info message", "ingameColor6", "255,255,255"},
};

// Shared helper for the tests below; the fixture's `modals` decides what happens to each modal
// window that opens while the test runs.
class ColourDialog : public LobbySettingsFolder {
protected:
    // Clicks the label; the system chooser that opens picks `colour`, or is
    // cancelled when it is invalid. Returns the chooser's starting colour.
    QColor choose(TColourLabel* label, QColor colour) {
        // Stays an invalid colour when the modal that opens is not a colour chooser.
        QColor initial;
        // The planned handler runs while the click is still being handled, so `initial` is filled
        // in before `choose` returns; it captures `initial` by reference for that reason.
        modals->plan([&initial, colour](QWidget* modal) {
            auto* chooser = qobject_cast<QColorDialog*>(modal);
            // Any other modal is rejected so that the click returns instead of waiting on a window
            // no one closes.
            if (!chooser) return static_cast<QDialog*>(modal)->reject();
            initial = chooser->currentColor();
            // The starting colour is read before the Cancel branch, so it is returned for both OK
            // and Cancel.
            if (!colour.isValid()) return chooser->reject();
            // Set before `accept`, so the accepted chooser reports the picked colour and not its
            // starting colour.
            chooser->setCurrentColor(colour);
            chooser->accept();
        });
        QTest::mouseClick(label, Qt::LeftButton);
        return initial;
    }
};

// Lets colours be compared as "r,g,b" text, the same form as `defaultText` and the stored
// settings.
QString textOf(const TRgb& c) { return colorText(c); }

}  // namespace

TEST_F(ColourDialog, TenLabelsInTwoGroups) {
    TColourDialog d;
    EXPECT_EQ(d.windowTitle(), "Change font colors");
    ASSERT_EQ(d.labels().size(), std::size(kLabels));
    for (std::size_t i = 0; i < std::size(kLabels); ++i) {
        const LabelRow& r = kLabels[i];
        TColourLabel* l = d.labels()[i];
        EXPECT_EQ(l->text(), r.label) << i;
        auto* group = qobject_cast<QGroupBox*>(l->parentWidget());
        ASSERT_NE(group, nullptr) << i;
        EXPECT_EQ(group->title(), r.group) << i;
        EXPECT_EQ(colourSettingName(l->entry()), r.setting) << i;
        // The label's own colour must match the default text, for example "255,255,0" for
        // ingameColor5.
        EXPECT_EQ(textOf(l->shownColour()), r.defaultText) << r.setting << ": drawn in its colour";
        // The style sheet spells the colour with a blank after each comma, so "64,174,197" is
        // looked for as "rgb(64, 174, 197)".
        EXPECT_TRUE(l->styleSheet().contains(QString("rgb(%1)").arg(QString(r.defaultText).replace(",", ", "))))
            << l->styleSheet().toStdString();
    }
    EXPECT_EQ(d.resetButton->text(), "Reset default");
    EXPECT_EQ(d.closeButton->text(), "Close");
}

TEST_F(ColourDialog, ChooserOkStoresTheColourAndCancelChangesNothing) {
    TColourDialog d;
    d.show();
    for (std::size_t i = 0; i < std::size(kLabels); ++i) {
        const LabelRow& r = kLabels[i];
        TColourLabel* l = d.labels()[i];
        // Each label gets its own colour, e.g. i = 0 gives (10, 0, 255) and i = 9 gives (19, 180,
        // 246), so a value written under the wrong key shows up.
        const QColor picked(10 + int(i), 20 * int(i), 255 - int(i));
        const QColor initial = choose(l, picked);
        // Each label is clicked here for the first time, still at its default, so the chooser has
        // to open on that default.
        EXPECT_EQ(textOf({std::uint8_t(initial.red()), std::uint8_t(initial.green()), std::uint8_t(initial.blue())}),
                  r.defaultText)
            << r.setting << ": the chooser starts at the current colour";
        // The chooser's channels narrowed to bytes, the form the label and the settings record
        // hold.
        const TRgb want{std::uint8_t(picked.red()), std::uint8_t(picked.green()), std::uint8_t(picked.blue())};
        EXPECT_EQ(stored(r.setting), textOf(want)) << r.setting;
        EXPECT_EQ(l->shownColour(), want) << r.setting;
        // Besides the stored text and the label, the in-memory settings record must hold the new
        // colour too.
        EXPECT_EQ(colourOf(l->entry()), want) << r.setting << ": the settings record";

        // An invalid colour makes the planned handler reject the chooser.
        choose(l, QColor());  // Cancel
        EXPECT_EQ(stored(r.setting), textOf(want)) << r.setting << " after Cancel";
        EXPECT_EQ(l->shownColour(), want) << r.setting << " after Cancel";
    }
    // Each label wrote only its own value: the last two differ.
    EXPECT_NE(stored("ingameColor5"), stored("ingameColor6"));
}

TEST_F(ColourDialog, ResetDefaultWritesAllTen) {
    // All ten are given the same non-default value before the dialog is built, so the reset can
    // only pass by writing every one of them.
    for (const LabelRow& r : kLabels) storeValue("GameSettings.ini", r.setting, "1,2,3");
    // Reloads the settings so the dialog built next starts from the values just stored.
    loadSettings();
    TColourDialog d;
    for (TColourLabel* l : d.labels()) EXPECT_EQ(l->shownColour(), (TRgb{1, 2, 3}));
    QTest::mouseClick(d.resetButton, Qt::LeftButton);
    for (std::size_t i = 0; i < std::size(kLabels); ++i) {
        const LabelRow& r = kLabels[i];
        // The reset has to reach three places: the ini file on disk, the settings record, and the
        // colour the label shows.
        EXPECT_EQ(iniValues("GameSettings.ini")[r.setting], r.defaultText) << r.setting;
        EXPECT_EQ(textOf(colourOf(d.labels()[i]->entry())), r.defaultText) << r.setting;
        EXPECT_EQ(textOf(d.labels()[i]->shownColour()), r.defaultText) << r.setting;
    }
}

TEST_F(ColourDialog, CloseEndsTheDialog) {
    TColourDialog d;
    // Only the dialog itself is closed with its own button; any other modal is rejected so `exec`
    // cannot hang.
    modals->plan([&d](QWidget* modal) {
        if (modal == &d) QTest::mouseClick(d.closeButton, Qt::LeftButton);
        else static_cast<QDialog*>(modal)->reject();
    });
    // The handler runs once the dialog is up, so the click lands on a visible Close button.
    d.exec();  // returns only when "Close" ends it
    EXPECT_FALSE(d.isVisible());
}
