// Photographs of the settings page in every generated skin, its key and
// colour dialogs, and the FAQ page, as PNG files in the build folder
// (lobby-shots/) for looking at.

#include <gtest/gtest.h>

#include "../config/configfixture.h"
#include "config/settings.h"
#include "core/owndata.h"
#include "lobby/colourdialog.h"
#include "lobby/faqpage.h"
#include "lobby/keydialog.h"
#include "lobby/lobbywindow.h"
#include "lobby/settingspage.h"
#include "lobby/skins.h"
#include "lobbyshots.h"
#include "lobbyactions.h"
#include "lobbytestapp.h"

using namespace kf;
using test::shoot;

namespace {

using SettingsShots = ConfigFolder;

}  // namespace

TEST_F(SettingsShots, SettingsPageDialogsAndFaq) {
    lobbyTestApp();
    loadSettings();
    settings.skin = QStringLiteral("KF");
    ownData.username = "Tester";
    test::TRecordedActions actions;
    TForm1 w(actions);
    w.show();
    w.showPage(lobbyPage::bars);
    w.showPage(lobbyPage::settings);

    ASSERT_NO_FATAL_FAILURE(test::shootEverySkin(w, "settings"));

    applySkin("KF");
    TKeyDialog key(TKeyMode::Jump, &w);
    key.show();
    shoot(key, "keydialog.png");
    key.hide();

    settings.lobbyColors[1] = TRgb{255, 128, 0};  // one colour changed, the rest default
    TColourDialog* colours = w.settingsPage()->colourDialog();
    colours->recolour();
    colours->show();
    shoot(*colours, "colourdialog.png");
    colours->hide();

    w.faqPage()->rebuild();
    w.showPage(lobbyPage::faq);
    shoot(w, "faq.png");
    ownData = TOwnData{};
}
