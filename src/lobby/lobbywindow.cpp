/*
 * Builds the lobby window as a column of top bar, page area and chat bar, with every page stacked
 * in one grid cell of the area so that hiding all and showing one switches pages. Pages are kept
 * by number in pages_, where showPage, currentPage and the sub-page helpers find them; subpagesOf
 * reaches a page's TSubpages only when the page is a TLobbyPage. Top-bar and play-page buttons are
 * wired either to showPage or to TLobbyActions, and closing is refused while a logged-in user's
 * assets are still loading.
 */
#include "lobby/lobbywindow.h"

#include <QCloseEvent>
#include <QGridLayout>
#include <QLineEdit>
#include <QPushButton>
#include <QScreen>
#include <QVBoxLayout>

#include "config/settings.h"
#include "core/owndata.h"
#include "lobby/chatbar.h"
#include "lobby/faqpage.h"
#include "lobby/lobbyimages.h"
#include "lobby/loginpage.h"
#include "lobby/playpage.h"
#include "lobby/publicchat.h"
#include "lobby/recordpages.h"
#include "lobby/settingspage.h"
#include "lobby/skins.h"
#include "lobby/topbar.h"
#include "lobby/versionlogpage.h"
#include "proto/wirevalues.h"

namespace kf {

TForm1::TForm1(TLobbyActions& actions, QWidget* parent) : QWidget(parent), actions_(actions) {
    setObjectName(QStringLiteral("lobby"));
    setAttribute(Qt::WA_StyledBackground, true);
    setWindowFlags(Qt::Window | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowSystemMenuHint |
                   Qt::WindowMinimizeButtonHint | Qt::WindowCloseButtonHint);
    setFixedSize(kSize);
    setWindowTitle(QStringLiteral("Kickfield v.") + QLatin1String(clientVersion));

    // Bars docked to the top and bottom; the page area takes the rest, the
    // whole window while the bars are hidden (before logging in).
    auto* column = new QVBoxLayout(this);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(0);
    topBar_ = new TTopBar(this);
    chatBar_ = new TChatBar(this);
    auto* area = new QWidget(this);
    area->setObjectName(QStringLiteral("pageArea"));
    column->addWidget(topBar_);
    column->addWidget(area, 1);
    column->addWidget(chatBar_);
    topBar_->hide();
    chatBar_->hide();
    // The pages must exist before the connect calls, since connectPlayPage reads playPage_'s
    // buttons.
    buildPages(area);
    connectTopBar();
    connectPlayPage();

    applySkin(settings.skin);
    loadLobbyImages();

    // Moves so that the window's centre lies on the centre of the screen's available area; for
    // 1024 by 720 the window's own rect centre is (511, 359).
    if (QScreen* s = screen()) move(s->availableGeometry().center() - rect().center());
}

void TForm1::buildPages(QWidget* area) {
    // All pages go to row 0, column 0 of this grid, so they overlap and only the shown one is
    // seen.
    auto* stack = new QGridLayout(area);
    stack->setContentsMargins(0, 0, 0, 0);
    loginPage_ = new TLoginPage;
    playPage_ = new TPlayPage;
    startPage_ = new TStartPage;
    versionLogPage_ = new TVersionLogPage;
    settingsPage_ = new TSettingsPage;
    faqPage_ = new TFaqPage;
    publicChatPage_ = new TPublicChatPage;
    addPage(lobbyPage::login, loginPage_, area);
    // The record pages are made without a parent; adding them to the layout reparents them to the
    // area.
    addPage(lobbyPage::createTeam, makeCreateTeamPage(nullptr), area);
    addPage(lobbyPage::play, playPage_, area);
    addPage(lobbyPage::user, makeUserPage(nullptr), area);
    addPage(lobbyPage::settings, settingsPage_, area);
    addPage(lobbyPage::searchResults, makeSearchResultsPage(nullptr), area);
    addPage(lobbyPage::team, makeTeamPage(nullptr), area);
    addPage(lobbyPage::versionLog, versionLogPage_, area);
    addPage(lobbyPage::statistics, makeStatisticsPage(nullptr), area);
    addPage(lobbyPage::startScreen, startPage_, area);
    addPage(lobbyPage::advancedSearch, makeAdvancedSearchPage(nullptr), area);
    addPage(lobbyPage::faq, faqPage_, area);
    addPage(lobbyPage::publicChat, publicChatPage_, area);
}

void TForm1::addPage(int number, QWidget* page, QWidget* area) {
    page->setObjectName(QStringLiteral("page%1").arg(number));
    // The cast relies on buildPages having set a QGridLayout on the area before any addPage.
    static_cast<QGridLayout*>(area->layout())->addWidget(page, 0, 0);
    page->hide();
    pages_[number] = page;
}

void TForm1::connectTopBar() {
    TTopBar* bar = topBar_;
    // go wires a button to a plain page switch; buttons that need work before the switch get their
    // own lambda.
    auto go = [this](QPushButton* button, int number) {
        connect(button, &QPushButton::clicked, this, [this, number] { showPage(number); });
    };
    connect(bar->play, &QPushButton::clicked, this, [this] {
        showPage(lobbyPage::play);
        showPlaySubpage(0);
    });
    connect(bar->team, &QPushButton::clicked, this, [this] {
        // A teamId of 0 leads to the create-team page; any other id asks the actions to load the
        // team by its name.
        if (ownData.teamId == 0) showPage(lobbyPage::createTeam);
        else actions_.loadTeamData(ownData.teamName);
    });
    connect(bar->user, &QPushButton::clicked, this, [this] { actions_.loadPlayerData(ownData.username); });
    go(bar->stats, lobbyPage::statistics);
    connect(bar->settings, &QPushButton::clicked, this, [this] {
        // The settings page is refilled, and the FAQ page rebuilt, on each press before it is
        // shown.
        settingsPage_->fill();
        showPage(lobbyPage::settings);
    });
    go(bar->versionLog, lobbyPage::versionLog);
    connect(bar->faq, &QPushButton::clicked, this, [this] {
        faqPage_->rebuild();
        showPage(lobbyPage::faq);
    });
    go(bar->advancedSearch, lobbyPage::advancedSearch);
    connect(bar->search, &QLineEdit::returnPressed, this, [this] {
        actions_.quickSearch(topBar_->search->text());
    });
}

void TForm1::connectPlayPage() {
    // hook binds a button to a TLobbyActions member through a pointer to member, called on
    // actions_ at click time.
    auto hook = [this](QPushButton* button, void (TLobbyActions::*action)()) {
        connect(button, &QPushButton::clicked, this, [this, action] { (actions_.*action)(); });
    };
    hook(playPage_->tutorial, &TLobbyActions::tutorial);
    hook(playPage_->freePractice, &TLobbyActions::freePractice);
    hook(playPage_->training, &TLobbyActions::training);
    hook(playPage_->matches, &TLobbyActions::matches);
}

void TForm1::showPage(int number) {
    // Hiding everything first means 0 or an unknown number leaves the page area empty.
    for (auto& [n, page] : pages_) page->hide();
    // Only reveals the two bars; nothing in this method hides them again, and the pages stay
    // hidden until the next call.
    if (number == lobbyPage::bars) {
        topBar_->show();
        chatBar_->show();
        return;
    }
    if (QWidget* p = page(number)) p->show();
}

// Each forwards to the TSubpages of its page, found by number; the play page handles its own
// sub-pages.
void TForm1::showUserSubpage(int number) { subpagesOf(lobbyPage::user)->show(number); }
void TForm1::showTeamSubpage(int number) { subpagesOf(lobbyPage::team)->show(number); }
void TForm1::showPlaySubpage(int number) { playPage_->showSubpage(number); }
void TForm1::showSearchResults(int number) { subpagesOf(lobbyPage::searchResults)->show(number); }
void TForm1::showStatsList(int number) { subpagesOf(lobbyPage::statistics)->show(number); }

int TForm1::currentPage() const {
    for (const auto& [n, page] : pages_)
        if (!page->isHidden()) return n;
    return 0;
}

QWidget* TForm1::page(int number) const {
    auto it = pages_.find(number);
    return it == pages_.end() ? nullptr : it->second;
}

TSubpages* TForm1::subpagesOf(int number) const {
    // Every page is a TLobbyPage except the login form.
    auto* p = dynamic_cast<TLobbyPage*>(page(number));
    return p ? &p->subpages() : nullptr;
}

int TForm1::currentSubpage(int number) const {
    const TSubpages* subs = subpagesOf(number);
    return subs ? subs->current() : 0;
}

QWidget* TForm1::subpage(int number, int sub) const {
    const TSubpages* subs = subpagesOf(number);
    return subs ? subs->at(sub) : nullptr;
}

void TForm1::fillStartScreen(const TNationCounts& counts) { startPage_->fill(counts); }

void TForm1::closeEvent(QCloseEvent* event) {
    // Being logged in is read from a non-empty own username.
    const bool loggedIn = !ownData.username.empty();
    // Ignoring the event keeps the window open; before login the close always goes through.
    if (loggedIn && !actions_.assetsLoaded()) {
        event->ignore();
        return;
    }
    QWidget::closeEvent(event);
}

}  // namespace kf
