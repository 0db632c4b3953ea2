/*
 * Builds the user summary as a four-row grid: the name across both columns, the "Looking for team"
 * caption and its value, the online label, and the button. Row 4 and column 1 absorb the spare
 * space, so the content stays packed at the top left. The setters only change texts, and the
 * online label stays hidden until setOnline.
 */
#include "lobby/usersummary.h"

#include <QGridLayout>
#include <QLabel>
#include <QPushButton>

namespace kf {

TUserSummary::TUserSummary(QWidget* parent) : QWidget(parent) {
    setObjectName(QStringLiteral("userSummary"));
    // Only this widget's own background is made transparent, not its children's.
    setStyleSheet(QStringLiteral("#userSummary { background: transparent; }"));  // lies on the page
    setGeometry(kPlace);
    auto* grid = new QGridLayout(this);
    grid->setContentsMargins(0, 0, 0, 0);
    grid->setVerticalSpacing(6);
    name = new QLabel(this);
    name->setObjectName(QStringLiteral("pageTitle"));
    grid->addWidget(name, 0, 0, 1, 2);
    grid->addWidget(new QLabel(QStringLiteral("Looking for team"), this), 1, 0);
    lookingForTeam = new QLabel(this);
    grid->addWidget(lookingForTeam, 1, 1);
    online = new QLabel(this);
    // Hidden until setOnline runs; setOnline shows it every time.
    online->hide();
    grid->addWidget(online, 2, 0, 1, 2);
    modifyPlayer = new QPushButton(QStringLiteral("Modify player"), this);
    modifyPlayer->setFixedWidth(120);
    grid->addWidget(modifyPlayer, 3, 0);
    // The empty fifth row takes the spare height, so rows 0 to 3 keep their natural size.
    grid->setRowStretch(4, 1);
    grid->setColumnStretch(1, 1);
}

void TUserSummary::setName(const QString& text) { name->setText(text); }

void TUserSummary::setLookingForTeam(bool looking) {
    lookingForTeam->setText(looking ? QStringLiteral("Yes") : QStringLiteral("No"));
}

void TUserSummary::setOnline(bool on) {
    online->setText(on ? QStringLiteral("Online") : QStringLiteral("Offline"));
    online->setStyleSheet(on ? QStringLiteral("color: rgb(0, 255, 0);") : QStringLiteral("color: rgb(255, 0, 0);"));
    online->show();
}

}  // namespace kf
