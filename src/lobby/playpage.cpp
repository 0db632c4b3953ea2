/*
 * Builds the Play page: four buttons stacked on the left, an introduction label over the sub-page
 * area, and three sub-pages registered at kSubpagePlace. showSubpage switches sub-pages and shows
 * the introduction only while current() is 0.
 */
#include "lobby/playpage.h"

#include <QLabel>
#include <QPushButton>

namespace kf {

namespace {

const char* const kIntro =
    "<p><b>Tutorial</b><br>Seven short steps on this machine that teach the controls: "
    "moving, passing in the air and along the ground, sliding tackles and shooting.</p>"
    "<p><b>Free practice</b><br>You, a ball and two goalkeepers on an empty pitch.</p>"
    "<p><b>Training</b><br>Public servers where anyone can join a side and play; "
    "some rooms ask for a password.</p>"
    "<p><b>Matches</b><br>Challenge matches between teams. Each team needs at least three "
    "players online.</p>";

}  // namespace

TPlayPage::TPlayPage(QWidget* parent) : TLobbyPage(QStringLiteral("Play"), parent) {
    // Each button is 94 by 26 pixels at x 10. The tops step by 32, except for 44 between Free
    // practice and Training, which leaves a gap between the local choices and the server ones.
    auto button = [this](const char* text, int top) {
        auto* b = new QPushButton(QString::fromLatin1(text), this);
        b->setGeometry(10, top, 94, 26);
        return b;
    };
    tutorial = button("Tutorial", 40);
    freePractice = button("Free practice", 72);
    training = button("Training", 116);
    matches = button("Matches", 148);

    intro_ = new QLabel(QString::fromLatin1(kIntro), this);
    intro_->setObjectName(QStringLiteral("panel"));
    intro_->setMargin(12);
    intro_->setWordWrap(true);
    intro_->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    // The label sits 8 pixels inside the sub-page area's top-left corner, so it and a shown
    // sub-page would overlap.
    intro_->setGeometry(kSubpagePlace.left() + 8, kSubpagePlace.top() + 8, 460, 204);

    subpages().add(playSubpage::training, QStringLiteral("Training servers"), kSubpagePlace);
    subpages().add(playSubpage::matches, QStringLiteral("Matches"), kSubpagePlace);
    subpages().add(playSubpage::startChallenge, QStringLiteral("Start challenge"), kSubpagePlace);
}

void TPlayPage::showSubpage(int number) {
    subpages().show(number);
    // Reads current() after show(), so the label's visibility follows whatever sub-page show()
    // left current.
    intro_->setVisible(subpages().current() == 0);
}

}  // namespace kf
