// The key dialog: real key events sent to it, the code it takes through the
// match window's key table, only the first key, and what it writes.

#include <gtest/gtest.h>

#include <QKeyEvent>
#include <QTest>

#include "../config/configfixture.h"
#include "config/settings.h"
#include "lobby/keydialog.h"
#include "lobbytestapp.h"

using namespace kf;

namespace {

// Each test gets a fresh config folder, the lobby application, and settings loaded from that
// folder; `stored` gives "(missing)" when no value was written.
class KeyDialog : public ConfigFolder {
protected:
    void SetUp() override {
        ConfigFolder::SetUp();
        lobbyTestApp();
        loadSettings();
    }
    QString stored(const char* name) const { return readSetting(name, QStringLiteral("(missing)")); }
};

struct KeyRow {
    const char* what;
    Qt::Key key;
    Qt::KeyboardModifiers modifiers;
    quint32 scanCode;  // X key code, 0 for none
    int vk;
};

// Rows with a non-zero scan code check that the key's position, not only its Qt key, decides the
// code, e.g. Qt::Key_Q at scan code 38 must give 'A'.
const KeyRow kKeys[] = {
    {"a letter", Qt::Key_W, Qt::NoModifier, 0, 'W'},
    {"Shift", Qt::Key_Shift, Qt::ShiftModifier, 0, 16},
    {"right Shift by position", Qt::Key_Shift, Qt::ShiftModifier, 62, 16},
    {"keypad 5", Qt::Key_5, Qt::KeypadModifier, 0, 0x65},
    {"keypad 1, Num Lock off", Qt::Key_End, Qt::KeypadModifier, 87, 0x61},
    {"top-row 5", Qt::Key_5, Qt::NoModifier, 0, '5'},
    {"F5", Qt::Key_F5, Qt::NoModifier, 0, 0x74},
    {"F12", Qt::Key_F12, Qt::NoModifier, 0, 0x7B},
    {"the A position of an AZERTY layout", Qt::Key_Q, Qt::NoModifier, 38, 'A'},
    {"Escape is a key too", Qt::Key_Escape, Qt::NoModifier, 0, 27},
    {"Tab is a key too", Qt::Key_Tab, Qt::NoModifier, 0, 9},
    {"Space", Qt::Key_Space, Qt::NoModifier, 0, 32},
    {"Control", Qt::Key_Control, Qt::ControlModifier, 0, 17},
};

// Builds the events by hand because that is how a native scan code can be given; press and release
// are both delivered at once.
void press(QWidget* w, Qt::Key key, Qt::KeyboardModifiers modifiers, quint32 scanCode) {
    QKeyEvent down(QEvent::KeyPress, key, modifiers, scanCode, 0, 0);
    QApplication::sendEvent(w, &down);
    QKeyEvent up(QEvent::KeyRelease, key, modifiers, scanCode, 0, 0);
    QApplication::sendEvent(w, &up);
}

}  // namespace

TEST_F(KeyDialog, CaptionAndNoControls) {
    TKeyDialog d(TKeyMode::Jump);
    EXPECT_EQ(d.windowTitle(), "Click some key");
    // The dialog has no child widgets at all; only a key press can end it.
    EXPECT_TRUE(d.findChildren<QWidget*>().isEmpty());
    EXPECT_TRUE(d.isModal());
}

TEST_F(KeyDialog, TakesTheFirstKeyPressedAsTheTableMapsIt) {
    for (TKeyMode mode : {TKeyMode::Jump, TKeyMode::Tackle}) {
        const bool jump = mode == TKeyMode::Jump;
        for (const KeyRow& r : kKeys) {
            // A new dialog for each row, since a dialog takes only its first key.
            TKeyDialog d(mode);
            d.show();
            press(&d, r.key, r.modifiers, r.scanCode);
            EXPECT_EQ(d.key(), r.vk) << r.what;
            EXPECT_EQ(d.result(), QDialog::Accepted) << r.what;
            EXPECT_FALSE(d.isVisible()) << r.what << ": the dialog closes";
            // The code is stored as decimal text, e.g. 'W' as "87".
            EXPECT_EQ(stored(jump ? "jump key" : "tackle key"), QString::number(r.vk)) << r.what;
            EXPECT_EQ(jump ? settings.jumpKey : settings.tackleKey, r.vk) << r.what;
        }
    }
}

TEST_F(KeyDialog, OnlyTheFirstKeyCounts) {
    TKeyDialog d(TKeyMode::Jump);
    d.show();
    // Shift ends the dialog, so the E after it must change nothing.
    QTest::keyClick(&d, Qt::Key_Shift);
    QTest::keyClick(&d, Qt::Key_E);
    EXPECT_EQ(d.key(), 16);
    EXPECT_EQ(stored("jump key"), "16");
    EXPECT_EQ(stored("tackle key"), "65") << "the other key stays";
}

TEST_F(KeyDialog, KeyWithoutACodeIsPassedOver) {
    TKeyDialog d(TKeyMode::Tackle);
    d.show();
    // A key with no code in the table leaves `key()` at 0, keeps the dialog open, and writes
    // nothing.
    press(&d, Qt::Key_Eacute, Qt::NoModifier, 0);
    EXPECT_EQ(d.key(), 0);
    EXPECT_TRUE(d.isVisible()) << "still waiting";
    EXPECT_EQ(stored("tackle key"), "65");
    press(&d, Qt::Key_D, Qt::NoModifier, 0);
    EXPECT_EQ(d.key(), 'D');
    // 'D' is stored as its decimal value, "68".
    EXPECT_EQ(stored("tackle key"), "68");
}

TEST(KeyButtonText, NamesTheKey) {
    struct {
        TKeyMode mode;
        int vk;
        const char* text;
    } rows[] = {
        {TKeyMode::Jump, 81, "Set jump key (Q)"},
        {TKeyMode::Tackle, 65, "Set tackle key (A)"},
        {TKeyMode::Jump, '7', "Set jump key (7)"},
        {TKeyMode::Tackle, 16, "Set tackle key (Shift)"},
        {TKeyMode::Jump, 0x70, "Set jump key (F1)"},
        {TKeyMode::Jump, 0x65, "Set jump key (Num 5)"},
    };
    // The button text puts the key's name in brackets, e.g. 16 becomes "Shift" and 0x70 "F1".
    for (const auto& r : rows) EXPECT_EQ(keyButtonText(r.mode, r.vk), r.text) << r.vk;
}
