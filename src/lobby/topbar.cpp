/*
 * Lays out the lobby's top bar in a horizontal row: eight page buttons from the left, then a
 * stretch, then the fixed-width search field at the right edge.
 */
#include "lobby/topbar.h"

#include <QHBoxLayout>
#include <QLineEdit>
#include <QPushButton>

namespace kf {

TTopBar::TTopBar(QWidget* parent) : QFrame(parent) {
    setObjectName(QStringLiteral("topBar"));
    setFixedHeight(kHeight);
    auto* row = new QHBoxLayout(this);
    row->setContentsMargins(6, 3, 6, 3);
    row->setSpacing(4);
    auto button = [this, row](const char* text) {
        auto* b = new QPushButton(QString::fromLatin1(text), this);
        b->setMinimumWidth(78);
        // A click leaves keyboard focus where it was, for example in the search field.
        b->setFocusPolicy(Qt::NoFocus);
        row->addWidget(b);
        return b;
    };
    play = button("Play");
    team = button("Team");
    user = button("User");
    stats = button("Stats");
    settings = button("Settings");
    versionLog = button("Version log");
    faq = button("FAQ");
    advancedSearch = button("Adv. search");
    // The stretch takes all spare width, which pushes the search field to the right end.
    row->addStretch(1);
    search = new QLineEdit(this);
    search->setPlaceholderText(QStringLiteral("Search..."));
    search->setFixedWidth(180);
    row->addWidget(search);
}

}  // namespace kf
