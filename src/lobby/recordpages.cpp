/*
 * Builds the record pages as bare TLobbyPage frames owned by parent. pageWithSubpages gives each
 * page its title and numbered sub-pages, all at one shared rectangle; the create-team page gets
 * only its panel. The pages come back empty, and the code that fetches records adds their content.
 */
#include "lobby/recordpages.h"

#include <QLabel>

namespace kf {

namespace {

// Each page's sub-pages share one rectangle. The user and team places differ in left edge and
// width, but both end at x 985 (436 + 549, 356 + 629).
constexpr QRect kUserSubpages{436, 56, 549, 425};
constexpr QRect kTeamSubpages{356, 56, 629, 425};
constexpr QRect kSearchResultLists{130, 56, 863, 425};
constexpr QRect kStatisticsLists{130, 56, 865, 425};

struct TSubpageName {
    int number;
    const char* title;
};

// Adds each listed sub-page under its own number at the same place. The user page lists 1, 2, 3, 5
// and 6, so it has no sub-page 4.
TLobbyPage* pageWithSubpages(const char* title, QWidget* parent, QRect place, std::initializer_list<TSubpageName> subs) {
    auto* page = new TLobbyPage(QString::fromLatin1(title), parent);
    for (const TSubpageName& s : subs) page->subpages().add(s.number, QString::fromLatin1(s.title), place);
    return page;
}

}  // namespace

TLobbyPage* makeCreateTeamPage(QWidget* parent) {
    auto* page = new TLobbyPage(QStringLiteral("Create team"), parent);
    // The "panel" object name lets the style sheets draw this frame. The create-team form is
    // placed inside kCreateTeamPanel.
    auto* panel = new QFrame(page);
    panel->setObjectName(QStringLiteral("panel"));
    panel->setGeometry(kCreateTeamPanel);
    return page;
}

TLobbyPage* makeUserPage(QWidget* parent) {
    using namespace userSubpage;
    return pageWithSubpages("User", parent, kUserSubpages,
                            {{career, "Career"},
                             {invitations, "Invitations"},
                             {modifyPlayer, "Modify player"},
                             {sendMessage, "Send message"},
                             {sameAddress, "Players from the same address"}});
}

TLobbyPage* makeSearchResultsPage(QWidget* parent) {
    return pageWithSubpages("Search results", parent, kSearchResultLists,
                            {{listSubpage::players, "Players"}, {listSubpage::teams, "Teams"}});
}

TLobbyPage* makeTeamPage(QWidget* parent) {
    using namespace teamSubpage;
    return pageWithSubpages("Team", parent, kTeamSubpages,
                            {{general, "General"},
                             {administration, "Administration"},
                             {invitations, "Invitations"},
                             {latestResults, "Latest results"},
                             {records, "Records"},
                             {teamSettings, "Team settings"},
                             {matchDetails, "Match details"}});
}

TLobbyPage* makeStatisticsPage(QWidget* parent) {
    return pageWithSubpages("Statistics", parent, kStatisticsLists,
                            {{listSubpage::players, "Players"}, {listSubpage::teams, "Teams"}});
}

// Advanced search gets only its title and no sub-pages.
TLobbyPage* makeAdvancedSearchPage(QWidget* parent) { return new TLobbyPage(QStringLiteral("Advanced search"), parent); }

}  // namespace kf
