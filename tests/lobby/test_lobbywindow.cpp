// The lobby window: page and sub-page switching by number, the bars, the top
// bar's buttons, the play page's hooks and the close rule.

#include <gtest/gtest.h>

#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>
#include <QTextBrowser>

#include <memory>

#include "config/settings.h"
#include "core/owndata.h"
#include "lobby/chatbar.h"
#include "lobby/loginpage.h"
#include "lobby/lobbywindow.h"
#include "lobby/playpage.h"
#include "lobby/recordpages.h"
#include "lobby/topbar.h"
#include "lobbyactions.h"
#include "lobbytestapp.h"

using namespace kf;

namespace {

// Each row pairs a page number with the text its "pageTitle" label must show.
struct PageRow {
    int number;
    // The null title makes the heading check in EachNumberShowsExactlyItsPage skip the login page.
    const char* title;  // the heading; the login form has none
};

// shownPages checks only the pages listed here, so a page left out of this table would never be
// seen as shown.
const PageRow kPages[] = {
    {lobbyPage::login, nullptr},
    {lobbyPage::createTeam, "Create team"},
    {lobbyPage::play, "Play"},
    {lobbyPage::user, "User"},
    {lobbyPage::settings, "Settings"},
    {lobbyPage::searchResults, "Search results"},
    {lobbyPage::team, "Team"},
    {lobbyPage::versionLog, "Version log"},
    {lobbyPage::statistics, "Statistics"},
    {lobbyPage::startScreen, "Players from nations"},
    {lobbyPage::advancedSearch, "Advanced search"},
    {lobbyPage::faq, "FAQ"},
    {lobbyPage::publicChat, "Public chat"},
};

class LobbyWindow : public ::testing::Test {
protected:
    // settings and ownData are shared state outside the fixture, so they are reset before each new
    // window is built.
    void SetUp() override {
        lobbyTestApp();
        settings.skin = QStringLiteral("KF");
        ownData = TOwnData{};
        w = std::make_unique<TForm1>(actions);
        w->show();
        // The tests check geometry and visibility, so they wait until the window is really exposed
        // on screen.
        ASSERT_TRUE(QTest::qWaitForWindowExposed(w.get()));
    }
    // The username and team that tests set in ownData would otherwise leak into the next test.
    void TearDown() override { ownData = TOwnData{}; }

    // Numbers of the pages not hidden.
    std::vector<int> shownPages() const {
        // isHidden reports a page's own hidden flag, so a page counts as shown even when an
        // ancestor is invisible.
        std::vector<int> shown;
        for (const PageRow& p : kPages)
            if (!w->page(p.number)->isHidden()) shown.push_back(p.number);
        return shown;
    }
    QString headingOf(int number) const {
        // FindDirectChildrenOnly keeps a deeper label of the same name, such as one inside a
        // sub-page, from being taken as the heading.
        QLabel* title = w->page(number)->findChild<QLabel*>("pageTitle", Qt::FindDirectChildrenOnly);
        return title ? title->text() : QString();
    }

    // The window reports the controls that need outside work to this recorder, and
    // ControlsReachTheirActions reads its calls list.
    test::TRecordedActions actions;
    std::unique_ptr<TForm1> w;
};

}  // namespace

// The caption and the 1024 by 720 size are fixed. Equal minimum and maximum sizes plus the missing
// maximise hint mean the window cannot be resized.
TEST_F(LobbyWindow, FixedSizeAndCaption) {
    EXPECT_EQ(w->windowTitle(), "Kickfield v.0092");
    EXPECT_EQ(w->size(), QSize(1024, 720));
    EXPECT_EQ(w->minimumSize(), w->maximumSize());
    EXPECT_FALSE(w->windowFlags() & Qt::WindowMaximizeButtonHint);
}

// A new window shows page 0, which is no page, and both bars and the chat box start hidden.
TEST_F(LobbyWindow, OpensWithNoPageAndNoBars) {
    EXPECT_TRUE(shownPages().empty());
    EXPECT_EQ(w->currentPage(), 0);
    EXPECT_TRUE(w->topBar()->isHidden());
    EXPECT_TRUE(w->chatBar()->isHidden());
    EXPECT_TRUE(w->chatBar()->chatBox->isHidden());
}

// Every page is shown in turn. Each call must hide whatever page was shown before, leaving exactly
// one page visible.
TEST_F(LobbyWindow, EachNumberShowsExactlyItsPage) {
    for (const PageRow& p : kPages) {
        w->showPage(p.number);
        EXPECT_EQ(shownPages(), std::vector<int>{p.number}) << "page " << p.number;
        EXPECT_EQ(w->currentPage(), p.number);
        if (p.title) {
            EXPECT_EQ(headingOf(p.number), QString::fromLatin1(p.title)) << "page " << p.number;
        }
    }
    // page(number) must return the same widgets as the typed accessors for the login and play
    // pages.
    EXPECT_EQ(w->page(lobbyPage::login), w->loginPage());
    EXPECT_EQ(w->page(lobbyPage::play), static_cast<QWidget*>(w->playPage()));
}

// Each number is shown with a page already up, so the test proves that a number without a page
// hides the previous page and that page() returns nullptr for it.
TEST_F(LobbyWindow, NumberWithoutPageHidesAll) {
    for (int n : {0, 8, 26, 34, 100, -1}) {
        w->showPage(lobbyPage::versionLog);
        w->showPage(n);
        EXPECT_TRUE(shownPages().empty()) << n;
        EXPECT_EQ(w->page(n), nullptr) << n;
    }
}

// lobbyPage::bars shows only the top and chat bars and hides the login page. The bars then stay up
// while other pages are chosen.
TEST_F(LobbyWindow, Page99ShowsTheBarsAndNoPage) {
    w->showPage(lobbyPage::login);
    w->showPage(lobbyPage::bars);
    EXPECT_TRUE(shownPages().empty());
    EXPECT_FALSE(w->topBar()->isHidden());
    EXPECT_FALSE(w->chatBar()->isHidden());
    w->showPage(lobbyPage::startScreen);
    EXPECT_EQ(shownPages(), std::vector<int>{lobbyPage::startScreen});
    EXPECT_FALSE(w->topBar()->isHidden()) << "the bars stay";
}

TEST_F(LobbyWindow, PagesFillTheSpaceTheBarsLeave) {
    w->showPage(lobbyPage::login);
    QApplication::processEvents();
    // The login page takes the whole client area. Its panel is centred, since (1024 - 386) / 2 =
    // 319 and (720 - 258) / 2 = 231.
    EXPECT_EQ(QRect(w->loginPage()->mapTo(w.get(), QPoint(0, 0)), w->loginPage()->size()), QRect(0, 0, 1024, 720));
    EXPECT_EQ(w->loginPage()->panel->geometry(), QRect(319, 231, 386, 258));
    EXPECT_EQ(w->loginPage()->panel->geometry().center(), QRect(0, 0, 1024, 720).center());

    w->showPage(lobbyPage::bars);
    w->showPage(lobbyPage::createTeam);
    QApplication::processEvents();
    // Once the bars are up, a page starts below the top bar, and its height is 720 minus both bar
    // heights.
    const QRect area(0, TTopBar::kHeight, 1024, 720 - TTopBar::kHeight - TChatBar::kHeight);
    QWidget* page = w->page(lobbyPage::createTeam);
    EXPECT_EQ(QRect(page->mapTo(w.get(), QPoint(0, 0)), page->size()), area);
    EXPECT_EQ(w->topBar()->geometry(), QRect(0, 0, 1024, TTopBar::kHeight));
    EXPECT_EQ(w->chatBar()->geometry(), QRect(0, 720 - TChatBar::kHeight, 1024, TChatBar::kHeight));
    EXPECT_EQ(w->chatBar()->chatBox->geometry(), QRect(160, 7, 834, 107));
}

// Each row gives a page, the member function that switches its sub-pages, the valid sub-page
// numbers and the geometry every sub-page of that page must take.
TEST_F(LobbyWindow, SubpagesSwitchAmongSiblings) {
    struct Switch {
        int page;
        void (TForm1::*show)(int);
        std::vector<int> numbers;
        QRect place;
    } switches[] = {
        {lobbyPage::user, &TForm1::showUserSubpage, {1, 2, 3, 5, 6}, {436, 56, 549, 425}},
        {lobbyPage::team, &TForm1::showTeamSubpage, {1, 2, 3, 4, 5, 6, 7}, {356, 56, 629, 425}},
        {lobbyPage::play, &TForm1::showPlaySubpage, {1, 2, 3}, {112, 32, 865, 449}},
        {lobbyPage::searchResults, &TForm1::showSearchResults, {1, 2}, {130, 56, 863, 425}},
        {lobbyPage::statistics, &TForm1::showStatsList, {1, 2}, {130, 56, 865, 425}},
    };
    // The owning page is shown first, and every valid number must leave exactly one sibling shown,
    // placed at the row's rectangle.
    for (const Switch& s : switches) {
        w->showPage(s.page);
        for (int n : s.numbers) {
            (w.get()->*s.show)(n);
            EXPECT_EQ(w->currentSubpage(s.page), n) << "page " << s.page << " sub-page " << n;
            int shown = 0;
            for (int m : s.numbers) shown += w->subpage(s.page, m)->isHidden() ? 0 : 1;
            EXPECT_EQ(shown, 1) << "page " << s.page << " sub-page " << n;
            EXPECT_EQ(w->subpage(s.page, n)->geometry(), s.place) << "page " << s.page << " sub-page " << n;
        }
        (w.get()->*s.show)(0);
        // Sub-page 0 selects none. A number one past the last also ends at 0, rather than keeping
        // the last valid choice.
        EXPECT_EQ(w->currentSubpage(s.page), 0) << "page " << s.page;
        (w.get()->*s.show)(s.numbers.back());
        (w.get()->*s.show)(s.numbers.back() + 1);  // no such sub-page
        EXPECT_EQ(w->currentSubpage(s.page), 0) << "page " << s.page;
    }
    // The user page has no sub-page 4, so subpage() returns nullptr for it.
    EXPECT_EQ(w->subpage(lobbyPage::user, 4), nullptr);
}

// Leaving the team page keeps the chosen sub-page visible relative to its page, so showing the
// page again brings back the records sub-page.
TEST_F(LobbyWindow, SubpageChoiceStaysWhileItsPageIsHidden) {
    w->showPage(lobbyPage::team);
    w->showTeamSubpage(teamSubpage::records);
    w->showPage(lobbyPage::versionLog);
    EXPECT_TRUE(w->subpage(lobbyPage::team, teamSubpage::records)->isVisibleTo(w->page(lobbyPage::team)));
    w->showPage(lobbyPage::team);
    EXPECT_EQ(w->currentSubpage(lobbyPage::team), teamSubpage::records);
    EXPECT_TRUE(w->subpage(lobbyPage::team, teamSubpage::records)->isVisible());
}

// Each row gives a top-bar button, its caption and the page a click leads to when ownData is
// empty. The start screen is shown before every click.
TEST_F(LobbyWindow, TopBarButtonsOpenTheirPages) {
    w->showPage(lobbyPage::bars);
    TTopBar* bar = w->topBar();
    struct Button {
        QPushButton* button;
        const char* text;
        int page;
    } buttons[] = {
        {bar->play, "Play", lobbyPage::play},
        {bar->team, "Team", lobbyPage::createTeam},  // no team yet
        {bar->user, "User", lobbyPage::startScreen},  // the player's loader shows the page
        {bar->stats, "Stats", lobbyPage::statistics},
        {bar->settings, "Settings", lobbyPage::settings},
        {bar->versionLog, "Version log", lobbyPage::versionLog},
        {bar->faq, "FAQ", lobbyPage::faq},
        {bar->advancedSearch, "Adv. search", lobbyPage::advancedSearch},
    };
    for (const Button& b : buttons) {
        w->showPage(lobbyPage::startScreen);
        EXPECT_EQ(b.button->text(), QString::fromLatin1(b.text));
        QTest::mouseClick(b.button, Qt::LeftButton);
        EXPECT_EQ(w->currentPage(), b.page) << b.text;
    }
    EXPECT_EQ(bar->search->placeholderText(), "Search...");
}

// The Play button resets the play page's sub-page to 0 even when one was chosen earlier.
TEST_F(LobbyWindow, PlayButtonShowsThePageWithoutSubpage) {
    w->showPage(lobbyPage::bars);
    w->showPlaySubpage(2);
    QTest::mouseClick(w->topBar()->play, Qt::LeftButton);
    EXPECT_EQ(w->currentPage(), lobbyPage::play);
    EXPECT_EQ(w->currentSubpage(lobbyPage::play), 0);
}

// The top bar's Team and User, its search box and the play page's buttons
// reach the window's actions.
TEST_F(LobbyWindow, ControlsReachTheirActions) {
    // The username is set so that the User button's recorded call can carry it.
    w->showPage(lobbyPage::bars);
    ownData.username = "Keeper";
    QTest::mouseClick(w->topBar()->team, Qt::LeftButton);
    // With no team id in ownData, the Team button only opens the create-team page and records
    // nothing.
    EXPECT_TRUE(actions.calls.empty()) << "no own team: the create-team page instead";
    EXPECT_EQ(w->currentPage(), lobbyPage::createTeam);

    // With a team set, Team, User and Return in the search box each record a call carrying the
    // team name, username or typed text. The four play buttons follow in click order.
    ownData.teamId = 12;
    ownData.teamName = "Rovers";
    QTest::mouseClick(w->topBar()->team, Qt::LeftButton);
    QTest::mouseClick(w->topBar()->user, Qt::LeftButton);
    QTest::keyClicks(w->topBar()->search, "Rov");
    QTest::keyClick(w->topBar()->search, Qt::Key_Return);

    w->showPage(lobbyPage::play);
    TPlayPage* play = w->playPage();
    EXPECT_EQ(play->tutorial->text(), "Tutorial");
    EXPECT_EQ(play->freePractice->text(), "Free practice");
    for (QPushButton* b : {play->tutorial, play->freePractice, play->training, play->matches})
        QTest::mouseClick(b, Qt::LeftButton);
    EXPECT_EQ(actions.calls, (std::vector<std::string>{"team Rovers", "player Keeper", "search Rov", "tutorial",
                                                       "practice", "training", "matches"}));
}

// Each case sets the username and the loaded flag. close() must be refused only when a user is
// logged in and loading has not finished.
TEST_F(LobbyWindow, CloseRefusedOnlyWhileLoggedInAndLoading) {
    // The reference lets each case set the flag held in the recorded actions.
    bool& loaded = actions.loaded;
    struct Case {
        const char* user;
        bool loaded;
        bool closes;
    } cases[] = {{"", false, true}, {"Keeper", false, false}, {"Keeper", true, true}};
    for (const Case& c : cases) {
        ownData.username = c.user;
        loaded = c.loaded;
        // The window is shown again in every case because a close that is accepted hides it.
        w->show();
        EXPECT_EQ(w->close(), c.closes) << "user '" << c.user << "', loaded " << c.loaded;
        EXPECT_EQ(w->isVisible(), !c.closes);
    }
}
