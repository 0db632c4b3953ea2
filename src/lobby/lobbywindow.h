#pragma once
// The lobby window, TForm1: the top bar of page buttons, exactly one page
// below it, and the chat bar along the bottom. Pages are switched by number;
// the network code fills them and calls the switches. What the window does
// not own (the match window, the pages' loaders, the asset loading) it
// reaches through TLobbyActions, which the program implements.

#include <QWidget>

#include <map>
#include <string>

#include "lobby/lobbypage.h"
#include "lobby/startpage.h"

namespace kf {

class TChatBar;
class TFaqPage;
class TLoginPage;
class TPlayPage;
class TPublicChatPage;
class TSettingsPage;
class TTopBar;
class TVersionLogPage;

class TLobbyActions {
public:
    virtual void tutorial() = 0;      // play page, "Tutorial"
    virtual void freePractice() = 0;  // play page, "Free practice"
    virtual void training() = 0;      // play page, "Training": fetch the training servers
    virtual void matches() = 0;       // play page, "Matches": fetch matches and teams online
    virtual void quickSearch(const QString& text) = 0;  // Enter in the top bar's search box
    // Fill and show a player's page (4) or a team's page (7).
    virtual void loadPlayerData(const std::string& name) = 0;
    virtual void loadTeamData(const std::string& name) = 0;
    // Whether every match asset is loaded: while it says no, a logged-in user
    // cannot close the window (closing mid-load would tear the loaders down).
    virtual bool assetsLoaded() const = 0;

protected:
    ~TLobbyActions() = default;
};

class TForm1 : public QWidget {
    Q_OBJECT
public:
    static constexpr QSize kSize{1024, 720};

    // Builds the window with its pages, applies the skin of `settings` and
    // loads the flags and list stripes; the settings must have been loaded.
    // No page is shown and the bars are hidden until the first showPage.
    explicit TForm1(TLobbyActions& actions, QWidget* parent = nullptr);

    // Hides every page, then shows page `number` (lobbyPage). 99 shows the
    // top bar and the chat bar and leaves every page hidden; a number that
    // is no page leaves every page hidden too.
    void showPage(int number);
    // Sub-pages: the chosen one is shown and its siblings hidden; 0 hides all.
    // The choice stays while its page is hidden.
    void showUserSubpage(int number);
    void showTeamSubpage(int number);
    void showPlaySubpage(int number);
    void showSearchResults(int number);
    void showStatsList(int number);

    int currentPage() const;                      // 0 when no page is shown
    QWidget* page(int number) const;              // nullptr for no such page
    int currentSubpage(int page) const;           // 0 when none is shown
    QWidget* subpage(int page, int number) const;

    // The start screen from the login answer (the page itself is shown with
    // showPage(lobbyPage::startScreen)).
    void fillStartScreen(const TNationCounts& counts);

    TTopBar* topBar() const { return topBar_; }
    TChatBar* chatBar() const { return chatBar_; }
    TLoginPage* loginPage() const { return loginPage_; }
    TPlayPage* playPage() const { return playPage_; }
    TStartPage* startPage() const { return startPage_; }
    TVersionLogPage* versionLogPage() const { return versionLogPage_; }
    TSettingsPage* settingsPage() const { return settingsPage_; }
    TFaqPage* faqPage() const { return faqPage_; }
    TPublicChatPage* publicChatPage() const { return publicChatPage_; }

protected:
    void closeEvent(QCloseEvent* event) override;

private:
    void buildPages(QWidget* area);
    void addPage(int number, QWidget* page, QWidget* area);
    void connectTopBar();
    void connectPlayPage();
    TSubpages* subpagesOf(int page) const;

    TLobbyActions& actions_;
    TTopBar* topBar_;
    TChatBar* chatBar_;
    TLoginPage* loginPage_ = nullptr;
    TPlayPage* playPage_ = nullptr;
    TStartPage* startPage_ = nullptr;
    TVersionLogPage* versionLogPage_ = nullptr;
    TSettingsPage* settingsPage_ = nullptr;
    TFaqPage* faqPage_ = nullptr;
    TPublicChatPage* publicChatPage_ = nullptr;
    std::map<int, QWidget*> pages_;
};

}  // namespace kf
