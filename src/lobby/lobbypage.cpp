/*
 * Builds the lobby's page widgets: a page holds its title label and a TSubpages registry of
 * frames, each created hidden with its own heading, of which show keeps at most one visible.
 */
#include "lobby/lobbypage.h"

#include <QLabel>

namespace kf {

QLabel* addHeading(QWidget* parent, const QString& text, const char* objectName, QPoint at) {
    auto* label = new QLabel(text, parent);
    label->setObjectName(QLatin1String(objectName));
    // Wide enough for any heading in any skin: the skin sets the font after this.
    label->setGeometry(at.x(), at.y(), 600, 22);
    return label;
}

QFrame* TSubpages::add(int number, const QString& title, QRect place) {
    auto* sub = new QFrame(page_);
    sub->setObjectName(QStringLiteral("subpage"));
    sub->setGeometry(place);
    addHeading(sub, title, "subpageTitle", QPoint(8, 6));
    sub->hide();
    subpages_[number] = sub;
    return sub;
}

void TSubpages::show(int number) {
    // Hides every sub-page first, so 0 or an unknown number leaves none shown.
    for (auto& [n, sub] : subpages_) sub->hide();
    if (QFrame* sub = at(number)) sub->show();
}

int TSubpages::current() const {
    // The map iterates in ascending order, so with several visible this returns the lowest number.
    for (const auto& [n, sub] : subpages_)
        if (!sub->isHidden()) return n;
    return 0;
}

QFrame* TSubpages::at(int number) const {
    auto it = subpages_.find(number);
    return it == subpages_.end() ? nullptr : it->second;
}

TLobbyPage::TLobbyPage(const QString& title, QWidget* parent)
    : QWidget(parent), title_(addHeading(this, title, "pageTitle", QPoint(16, 8))) {}

}  // namespace kf
