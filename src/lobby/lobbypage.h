#pragma once
// A page of the lobby: a title at the top left and, for pages with a column of
// small switch buttons, numbered sub-pages of which at most one is shown.

#include <QFrame>
#include <QRect>
#include <QString>
#include <QWidget>

#include <map>

class QLabel;

namespace kf {

// Page numbers of showPage; `bars` is no page: it shows the top bar and the
// chat bar and hides every page.
namespace lobbyPage {
inline constexpr int login = 1;
inline constexpr int createTeam = 2;
inline constexpr int play = 3;
inline constexpr int user = 4;
inline constexpr int settings = 5;
inline constexpr int searchResults = 6;
inline constexpr int team = 7;
inline constexpr int versionLog = 9;
inline constexpr int statistics = 25;
inline constexpr int startScreen = 29;
inline constexpr int advancedSearch = 31;
inline constexpr int faq = 32;
inline constexpr int publicChat = 33;
inline constexpr int bars = 99;
}  // namespace lobbyPage

// Sub-pages of one page, by number. Showing one hides its siblings first;
// 0, or a number the page does not have, leaves all of them hidden.
class TSubpages {
public:
    explicit TSubpages(QWidget* page) : page_(page) {}
    // A new hidden sub-page at `place` within the page, with its heading.
    QFrame* add(int number, const QString& title, QRect place);
    void show(int number);
    int current() const;  // 0 when none is shown
    QFrame* at(int number) const;

private:
    QWidget* page_;
    std::map<int, QFrame*> subpages_;
};

class TLobbyPage : public QWidget {
public:
    explicit TLobbyPage(const QString& title, QWidget* parent = nullptr);
    QLabel* title() const { return title_; }
    TSubpages& subpages() { return subpages_; }
    const TSubpages& subpages() const { return subpages_; }

private:
    QLabel* title_;
    TSubpages subpages_{this};
};

// A heading label; the skins style them by object name ("pageTitle", "subpageTitle").
QLabel* addHeading(QWidget* parent, const QString& text, const char* objectName, QPoint at);

}  // namespace kf
