// The settings page: what each control writes to the store the moment it
// changes, the "Lighting" rule, the "?" explanations, typed texts that are no
// item, the key buttons with their dialog, and the colour button.

#include <gtest/gtest.h>

#include <QCheckBox>
#include <QComboBox>
#include <QDir>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>

#include <functional>
#include <memory>
#include <vector>

#include "config/settings.h"
#include "config/settingsstore.h"
#include "lobby/colourdialog.h"
#include "lobby/keydialog.h"
#include "lobby/lobbywindow.h"
#include "lobby/settingspage.h"
#include "lobby/skins.h"
#include "lobby/topbar.h"
#include "lobbyactions.h"
#include "settingsfolder.h"

using namespace kf;

namespace {

// Each test gets a fresh page, shown at 1024x545. TearDown destroys the page first and then
// applies KF again, so a test that switched to Night does not leave that skin for the next test.
class SettingsPage : public LobbySettingsFolder {
protected:
    void SetUp() override {
        LobbySettingsFolder::SetUp();
        page = std::make_unique<TSettingsPage>();
        page->resize(1024, 545);
        page->show();
    }
    void TearDown() override {
        page.reset();
        applySkin(QStringLiteral("KF"));
        LobbySettingsFolder::TearDown();
    }

    // The texts of the message boxes that `step` opened (each answered with OK).
    QStringList messagesOf(const std::function<void()>& step) {
        // Only the message boxes counted after this point belong to the step. For example, with 3
        // seen before and 4 after, one text is returned.
        const std::size_t before = modals->seen.size();
        step();
        // Lets events queued by the step run before the list of seen boxes is read.
        QApplication::processEvents();
        QStringList texts;
        for (std::size_t i = before; i < modals->seen.size(); ++i) texts << modals->seen[i];
        return texts;
    }
    // Clicks a check box; returns the text of the message box the click opened, if any.
    QString click(QCheckBox* box) {
        // Clicks 7 px in from the left at half the height, on the box's left edge. Joining with
        // '|' gives "" when no box opened and "a|b" when two did.
        return messagesOf([box] { QTest::mouseClick(box, Qt::LeftButton, {}, QPoint(7, box->height() / 2)); })
            .join('|');
    }

    // Rebuilt in SetUp and destroyed in TearDown for every test.
    std::unique_ptr<TSettingsPage> page;
};

// One step of the write table: a label for failure messages, the action on the page, the stored
// name and text pairs expected right after it, and a check on the in-memory settings record.
struct WriteRow {
    const char* control;
    std::function<void(TSettingsPage&)> act;
    std::vector<std::pair<QString, QString>> written;  // stored name, text
    std::function<bool()> record;                     // the settings record took it
};

}  // namespace

TEST_F(SettingsPage, EachControlWritesItsValueAtOnce) {
    // Mode texts are "width height" with one space, as in "640 480", so splitting at the space
    // gives the two stored numbers.
    ASSERT_GE(page->resolution->count(), 2);
    const QString firstMode = page->resolution->itemText(0);
    const QStringList firstParts = firstMode.split(' ');
    ASSERT_TRUE(lobbySkins().contains("Night"));

    // The rows run in order and each starts where the previous one left off. The check boxes start
    // ticked, so the first click on "sounds" writes "0" and the second writes "1"; "Lighting" is
    // stored under the name "lightning"; the grass items Low and High are stored as 0 and 1.
    const WriteRow rows[] = {
        {"Sounds off", [this](TSettingsPage& p) { click(p.sounds); }, {{"sounds", "0"}}, [] { return !settings.sounds; }},
        {"Sounds on", [this](TSettingsPage& p) { click(p.sounds); }, {{"sounds", "1"}}, [] { return settings.sounds; }},
        {"Pre-load off", [this](TSettingsPage& p) { click(p.preloadAssets); }, {{"pre load assets at startup", "0"}},
         [] { return !settings.preloadAssets; }},
        {"Draw stadium off", [this](TSettingsPage& p) { click(p.drawStadium); }, {{"draw stadium", "0"}},
         [] { return !settings.drawStadium; }},
        {"Lighting off", [this](TSettingsPage& p) { click(p.lighting); }, {{"lightning", "0"}},
         [] { return !settings.lightning; }},
        {"Slow moving off", [this](TSettingsPage& p) { click(p.slowMoving); }, {{"slowMoving", "0"}},
         [] { return !settings.slowMoving; }},
        {"Slow moving on", [this](TSettingsPage& p) { click(p.slowMoving); }, {{"slowMoving", "1"}},
         [] { return settings.slowMoving; }},
        {"first resolution", [](TSettingsPage& p) { p.resolution->setCurrentIndex(0); },
         {{"resolution width", firstParts[0]}, {"resolution height", firstParts[1]}},
         [&] {
             // Captures firstParts by reference, which is only sound because the row is checked
             // inside this test while firstParts is still alive.
             return settings.resolutionWidth == firstParts[0].toInt() &&
                    settings.resolutionHeight == firstParts[1].toInt();
         }},
        {"skin Night", [](TSettingsPage& p) { p.skin->setCurrentText("Night"); }, {{"skin", "Night"}},
         [] { return settings.skin == "Night"; }},
        {"grass Low", [](TSettingsPage& p) { p.grassQuality->setCurrentText("Low"); }, {{"grass quality", "0"}},
         [] { return settings.grassQuality == 0; }},
        {"grass High", [](TSettingsPage& p) { p.grassQuality->setCurrentText("High"); }, {{"grass quality", "1"}},
         [] { return settings.grassQuality == 1; }},
    };
    // Each stored value is checked right after its own action, before the next row runs, so a
    // write that only happened later would fail here.
    for (const WriteRow& r : rows) {
        r.act(*page);
        for (const auto& [name, text] : r.written) EXPECT_EQ(stored(name), text) << r.control << ": " << name.toStdString();
        EXPECT_TRUE(r.record()) << r.control;
    }
}

// The values are changed in memory only. fill() must show them without writing anything back. The
// jump key 'W' is shown by name, tackle key 16 is shown as "Shift", and drawStadium keeps its
// default of ticked.
TEST_F(SettingsPage, OpensWithTheStoredValues) {
    settings.sounds = false;
    settings.slowMoving = false;
    settings.resolutionWidth = 1234;  // no mode of this screen
    settings.resolutionHeight = 999;
    settings.skin = "Night";
    settings.grassQuality = 0;
    settings.jumpKey = 'W';
    settings.tackleKey = 16;
    // The file bytes are taken before fill() so that any write made by filling shows up as a
    // difference.
    const QByteArray before = rawFile("GameSettings.ini");
    page->fill();
    EXPECT_FALSE(page->sounds->isChecked());
    EXPECT_TRUE(page->drawStadium->isChecked());
    EXPECT_FALSE(page->slowMoving->isChecked());
    EXPECT_EQ(page->resolution->currentText(), "1234 999");
    EXPECT_EQ(page->skin->currentText(), "Night");
    EXPECT_EQ(page->grassQuality->currentText(), "Low");
    EXPECT_EQ(page->jumpKey->text(), "Set jump key (W)");
    EXPECT_EQ(page->tackleKey->text(), "Set tackle key (Shift)");
    // A width of 1234 is no mode of this screen, yet it is shown as typed text and stays in the
    // settings instead of being replaced by a listed mode.
    EXPECT_EQ(rawFile("GameSettings.ini"), before) << "opening writes nothing";
    EXPECT_EQ(settings.resolutionWidth, 1234);
}

// With untouched settings the keys are Q and A; the stored jump key is 81, which is 'Q'.
TEST_F(SettingsPage, DefaultKeyCaptions) {
    EXPECT_EQ(page->jumpKey->text(), "Set jump key (Q)");
    EXPECT_EQ(page->tackleKey->text(), "Set tackle key (A)");
    EXPECT_EQ(page->fontColors->text(), "Change font colors");
}

// A user click on Lighting brings up the restart notice whichever way it turns the box. fill()
// setting the box from the settings shows no notice and stores nothing.
TEST_F(SettingsPage, LightingClickShowsTheRestartNoticeButOpeningDoesNot) {
    EXPECT_TRUE(page->lighting->isChecked());
    EXPECT_EQ(click(page->lighting), "Changes will take effect after restarting game");
    EXPECT_EQ(click(page->lighting), "Changes will take effect after restarting game");
    EXPECT_EQ(click(page->sounds), "") << "only Lighting has the notice";

    // After the two clicks the box is ticked again, so false, true, false makes each fill() flip
    // it, while the stored "lightning" stays at the "1" the second click wrote.
    for (bool on : {false, true, false}) {
        settings.lightning = on;
        const QStringList messages = messagesOf([this] { page->fill(); });  // the box changes state here
        EXPECT_EQ(page->lighting->isChecked(), on);
        EXPECT_TRUE(page->lighting->isEnabled());
        EXPECT_TRUE(messages.isEmpty()) << "opening with Lighting " << on;
        EXPECT_EQ(stored("lightning"), "1") << "opening writes nothing";
    }
}

// Each "?" button opens exactly one box with its own text, and clicking the preload help leaves
// the preload setting as stored ("1").
TEST_F(SettingsPage, QuestionMarksExplain) {
    struct {
        QPushButton* button;
        const char* text;
    } rows[] = {
        {page->preloadHelp,
         "When this is off, models are loaded background and mean time, you can login. If your game hangs to "
         "\"models still loading\" message, turn this setting on"},
        {page->lightingHelp, "If you have texture problems (like black players), turn this off"},
    };
    for (const auto& r : rows) {
        EXPECT_EQ(r.button->text(), "?");
        EXPECT_EQ(messagesOf([&r] { QTest::mouseClick(r.button, Qt::LeftButton); }), QStringList{r.text});
    }
    EXPECT_EQ(stored("pre load assets at startup"), "1");
}

// Typed text in the editable lists is stored only when it equals an item exactly. "1234 999" is no
// mode, "640 48" is a partial mode, "640x480" uses the wrong separator, "Nigh" is a prefix and
// "night" has the wrong case; none of them writes. "640 480" writes both 640 and 480, and "Night"
// writes "Night".
TEST_F(SettingsPage, TypedTextsWriteOnlyWhenTheyAreItems) {
    const QString width = stored("resolution width");
    const QString height = stored("resolution height");
    // Without this, the "640 480" row could pass without a write, because the value would already
    // be stored.
    ASSERT_NE(width, "640");
    struct {
        QComboBox* list;
        const char* typed;
        const char* name;
        QString stored;
    } rows[] = {
        {page->resolution, "1234 999", "resolution width", width},
        {page->resolution, "640 48", "resolution height", height},
        {page->resolution, "640x480", "resolution width", width},
        {page->resolution, "640 480", "resolution width", "640"},
        {page->skin, "Nigh", "skin", "KF"},
        {page->skin, "night", "skin", "KF"},
        {page->skin, "Night", "skin", "Night"},
    };
    for (const auto& r : rows) {
        // Typing key by key sends every intermediate text through the list. For example "6", "64"
        // and so on up to "640 48" each pass, and none of them may store anything.
        r.list->lineEdit()->clear();
        QTest::keyClicks(r.list->lineEdit(), r.typed);
        // The list shows what was typed even when no item matches.
        EXPECT_EQ(r.list->currentText(), r.typed);
        EXPECT_EQ(stored(r.name), r.stored) << r.typed;
    }
    // The height is checked once at the end, because it is written only by the "640 480" row.
    EXPECT_EQ(stored("resolution height"), "480");
}

// Choosing a skin takes effect immediately: the "skin" search path moves to that skin's folder and
// the application sheet changes, without a restart.
TEST_F(SettingsPage, SkinSwitchesTheLobbyAtOnce) {
    page->skin->setCurrentText("Night");
    const QString night = qApp->styleSheet();
    EXPECT_EQ(QDir::searchPaths("skin"), QStringList{dataDir() + "/skins/Night"});
    page->skin->setCurrentText("KF");
    EXPECT_EQ(QDir::searchPaths("skin"), QStringList{dataDir() + "/skins/KF"});
    EXPECT_NE(qApp->styleSheet(), night);
    EXPECT_EQ(stored("skin"), "KF");
}

TEST_F(SettingsPage, KeyButtonsTakeTheFirstKeyOfTheirDialog) {
    struct {
        // Member pointers let one table drive both key buttons and their settings fields.
        QPushButton* TSettingsPage::*button;
        Qt::Key key;
        const char* name;
        const char* stored;
        const char* caption;
        // Compared with the stored decimal text, so the field in memory and the file must agree.
        int TSettings::*field;
    } rows[] = {
        {&TSettingsPage::jumpKey, Qt::Key_W, "jump key", "87", "Set jump key (W)", &TSettings::jumpKey},
        {&TSettingsPage::tackleKey, Qt::Key_Shift, "tackle key", "16", "Set tackle key (Shift)", &TSettings::tackleKey},
        {&TSettingsPage::jumpKey, Qt::Key_F5, "jump key", "116", "Set jump key (F5)", &TSettings::jumpKey},
    };
    for (const auto& r : rows) {
        // Plans the next modal: the key dialog that opens receives this key press.
        modals->plan([key = r.key](QWidget* modal) { QTest::keyClick(modal, key); });
        // The only modal text recorded is the key dialog's prompt. The caption then names the key,
        // for example W stored as 87 and F5 as 116.
        EXPECT_EQ(messagesOf([&] { QTest::mouseClick(page.get()->*r.button, Qt::LeftButton); }),
                  QStringList{"Click some key"})
            << r.caption;
        EXPECT_EQ(stored(r.name), r.stored) << r.caption;
        EXPECT_EQ(settings.*r.field, QString(r.stored).toInt()) << r.caption;
        EXPECT_EQ((page.get()->*r.button)->text(), r.caption);
    }
    // The third row sets the jump key again, and the tackle key stays at the 16 the second row
    // stored.
    EXPECT_EQ(stored("tackle key"), "16") << "the jump key's dialog leaves the tackle key";
}

TEST_F(SettingsPage, KeyDialogClosedWithoutAKeyChangesNothing) {
    // Rejecting the dialog simulates closing it without pressing a key.
    modals->plan([](QWidget* modal) { static_cast<QDialog*>(modal)->reject(); });
    QTest::mouseClick(page->jumpKey, Qt::LeftButton);
    // 81 is the default 'Q', untouched by the rejected dialog.
    EXPECT_EQ(stored("jump key"), "81");
    EXPECT_EQ(page->jumpKey->text(), "Set jump key (Q)");
}

// Two colours are stored in the file and loaded into the settings. The dialog must show them among
// its ten labels, and "Reset default" followed by "Close" must store the default colours.
TEST_F(SettingsPage, ColourButtonOpensTheDialogColouredFromTheSettings) {
    storeValue("GameSettings.ini", "lobbyColor2", "1,2,3");
    storeValue("GameSettings.ini", "ingameColor6", "4,5,6");
    loadSettings();
    std::vector<TRgb> shown;
    modals->plan([&](QWidget* modal) {
        auto* dialog = qobject_cast<TColourDialog*>(modal);
        // Any modal other than the colour dialog is rejected and left alone.
        if (!dialog) return static_cast<QDialog*>(modal)->reject();
        for (TColourLabel* l : dialog->labels()) shown.push_back(l->shownColour());
        QTest::mouseClick(dialog->resetButton, Qt::LeftButton);
        QTest::mouseClick(dialog->closeButton, Qt::LeftButton);
    });
    EXPECT_EQ(messagesOf([this] { QTest::mouseClick(page->fontColors, Qt::LeftButton); }),
              QStringList{"Change font colors"});
    // The assertions below put lobbyColor2 at label index 1 and ingameColor6 at index 9, so the
    // labels run through the lobby colours and then the in-game colours.
    ASSERT_EQ(shown.size(), 10u);
    EXPECT_EQ(shown[1], (TRgb{1, 2, 3})) << "LOBBY, Private message to user";
    EXPECT_EQ(shown[9], (TRgb{4, 5, 6})) << "IN-GAME, Info message";
    // "Reset default" then "Close": the ten defaults are stored.
    EXPECT_EQ(stored("lobbyColor2"), "255,0,0");
    EXPECT_EQ(stored("ingameColor6"), "255,255,255");
    // The page keeps the dialog object after closing, so its visibility can be checked after the
    // click returns.
    EXPECT_FALSE(page->colourDialog()->isVisible());
}

// The lobby's top bar fills the page from the settings each time it opens it.
TEST_F(SettingsPage, TopBarButtonFillsThePage) {
    // Uses a real window, so the page is reached through the top bar button rather than directly.
    test::TRecordedActions actions;
    TForm1 w(actions);
    w.show();
    w.showPage(lobbyPage::bars);
    TSettingsPage* p = w.settingsPage();
    // The page the window hands out is the same widget it shows for the settings page.
    ASSERT_EQ(w.page(lobbyPage::settings), static_cast<QWidget*>(p));
    settings.sounds = false;
    settings.jumpKey = 'E';
    QTest::mouseClick(w.topBar()->settings, Qt::LeftButton);
    EXPECT_EQ(w.currentPage(), lobbyPage::settings);
    EXPECT_FALSE(p->sounds->isChecked());
    EXPECT_EQ(p->jumpKey->text(), "Set jump key (E)");
    // The page showed sounds off, yet the file still says "1": filling the page writes nothing.
    EXPECT_EQ(stored("sounds"), "1");
}
