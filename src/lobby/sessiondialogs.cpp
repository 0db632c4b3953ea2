/*
 * Builds the session's modal dialogs: the nationality choice, the offer to join a team, and the
 * update notice. Each is a centred heading over a row of buttons made by button(). The nationality
 * dialog returns its choice as the done() code 1, 2 or 3, and the team offer's exec() returns the
 * stored region_. The update notice opens its link and then ends the application.
 */
#include "lobby/sessiondialogs.h"

#include <QCoreApplication>
#include <QDesktopServices>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QUrl>
#include <QVBoxLayout>

namespace kf {

namespace {

QLabel* heading(QWidget* parent, const QString& text) {
    auto* l = new QLabel(text, parent);
    // The "subpageTitle" object name lets the skin style this heading like the sub-page titles.
    l->setObjectName(QStringLiteral("subpageTitle"));
    l->setAlignment(Qt::AlignCenter);
    l->setWordWrap(true);
    return l;
}

QPushButton* button(QWidget* parent, QHBoxLayout* row, const char* text) {
    auto* b = new QPushButton(QString::fromLatin1(text), parent);
    // With autoDefault off, pressing Enter does not click the first button.
    b->setAutoDefault(false);
    b->setMinimumHeight(26);
    row->addWidget(b);
    return b;
}

}  // namespace

TNationalityDialog::TNationalityDialog(QWidget* parent) : QDialog(parent) {
    setObjectName(QStringLiteral("nationalityDialog"));
    setWindowTitle(QStringLiteral("Select nationality"));
    setModal(true);
    auto* column = new QVBoxLayout(this);
    column->addWidget(heading(this, QStringLiteral("Select nationality")));
    auto* row = new QHBoxLayout;
    england = button(this, row, "England");
    scotland = button(this, row, "Scotland");
    wales = button(this, row, "Wales");
    column->addLayout(row);
    // done(n) closes the dialog and makes exec() return n: 1 England, 2 Scotland, 3 Wales. Closing
    // the window without a button gives 0.
    connect(england, &QPushButton::clicked, this, [this] { done(1); });
    connect(scotland, &QPushButton::clicked, this, [this] { done(2); });
    connect(wales, &QPushButton::clicked, this, [this] { done(3); });
}

TTeamOfferDialog::TTeamOfferDialog(QWidget* parent) : QDialog(parent) {
    setObjectName(QStringLiteral("teamOfferDialog"));
    setWindowTitle(QStringLiteral("Kickfield"));
    setModal(true);
    auto* column = new QVBoxLayout(this);
    column->addWidget(heading(this, QStringLiteral("Would you like to join to team?")));
    auto* row = new QHBoxLayout;
    noThanks = button(this, row, "No thanks");
    european = button(this, row, "Join to european team");
    southAmerican = button(this, row, "Join to south american team");
    column->addLayout(row);
    connect(noThanks, &QPushButton::clicked, this, [this] { choose(kNoThanks); });
    // Region 0 is the European team, 1 the South American one, and kNoThanks means no team.
    connect(european, &QPushButton::clicked, this, [this] { choose(0); });
    connect(southAmerican, &QPushButton::clicked, this, [this] { choose(1); });
}

// A join disables all three buttons first, so a second click cannot send twice.
void TTeamOfferDialog::choose(int region) {
    if (region != kNoThanks)
        for (QPushButton* b : {noThanks, european, southAmerican}) b->setEnabled(false);
    // Stored before accept() so that exec() can return it once the dialog closes.
    region_ = region;
    accept();
}

int TTeamOfferDialog::exec() {
    // Reset before each run, so closing the window without a click reports kNoThanks. QDialog's
    // own result is not used.
    region_ = kNoThanks;
    QDialog::exec();
    return region_;
}

TUpdateNotice::TUpdateNotice(const QString& url, QWidget* parent) : QDialog(parent), url_(url) {
    setObjectName(QStringLiteral("updateNotice"));
    setWindowTitle(QStringLiteral("New version available"));
    setModal(true);
    auto* column = new QVBoxLayout(this);
    column->addWidget(heading(this, QStringLiteral("New version available")));
    auto* row = new QHBoxLayout;
    row->addStretch(1);
    download = button(this, row, "Download update");
    row->addStretch(1);
    column->addLayout(row);
    connect(download, &QPushButton::clicked, this, [this] {
        // Opens the address with the desktop's handler, closes the dialog, then asks the
        // application to exit with code 0.
        QDesktopServices::openUrl(QUrl(url_));
        accept();
        QCoreApplication::exit(0);
    });
}

}  // namespace kf
