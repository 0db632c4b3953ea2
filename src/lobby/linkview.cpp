#include "lobby/linkview.h"

#include <QFrame>
#include <QLabel>
#include <QLineEdit>
#include <QTextBrowser>
#include <QVBoxLayout>

#include "lobby/chatbar.h"
#include "lobby/lobbywindow.h"
#include "lobby/loginpage.h"
#include "lobby/topbar.h"

namespace kf {

namespace {

constexpr QRect kStrip{319, 320, 386, 80};  // across the middle of the login panel's place

bool trouble(TLinkPhase p) { return p != TLinkPhase::connecting && p != TLinkPhase::greeted && p != TLinkPhase::loggedIn; }

}  // namespace

TLinkView::TLinkView(TForm1& form) : form_(form) {
    QWidget* area = form.loginPage()->parentWidget();
    strip = new QFrame(area ? area : &form);
    strip->setObjectName(QStringLiteral("panel"));
    strip->setGeometry(kStrip);
    auto* column = new QVBoxLayout(strip);
    column->setContentsMargins(16, 10, 16, 10);
    auto* heading = new QLabel(QStringLiteral("Kickfield"), strip);
    heading->setObjectName(QStringLiteral("pageTitle"));
    heading->setAlignment(Qt::AlignCenter);
    column->addWidget(heading);
    stripText = new QLabel(strip);
    stripText->setObjectName(QStringLiteral("linkStrip"));
    stripText->setAlignment(Qt::AlignCenter);
    stripText->setWordWrap(true);
    column->addWidget(stripText);
    strip->hide();

    mark = new QLabel(QString::fromUtf8(kReconnectingMark), form.chatBar());
    mark->setObjectName(QStringLiteral("reconnectingMark"));
    mark->setGeometry(10, 90, 144, 18);
    mark->setStyleSheet(QStringLiteral("color: rgb(255, 60, 60); font-weight: bold;"));
    mark->hide();
}

void TLinkView::show(const TLinkStatus& status) {
    const QString text = QString::fromUtf8(linkStatusText(status));
    const bool bad = trouble(status.phase);
    form_.loginPage()->setStatus(text, bad);
    stripText->setText(text);
    stripText->setStyleSheet(bad ? QStringLiteral("color: rgb(255, 90, 90); font-weight: bold;") : QString());
    // Only while the window has nothing else to show: before the first greeting.
    const bool empty = form_.currentPage() == 0 && form_.topBar()->isHidden();
    strip->setVisible(empty && !text.isEmpty());
    if (status.phase == TLinkPhase::displaced || status.phase == TLinkPhase::refused) showLoggedOut();
    showSessionMark(status);
}

// While a session waits for its link: "Reconnecting…"; a lobby whose link is
// closed for good (another version wanted): "Not connected".
void TLinkView::showSessionMark(const TLinkStatus& status) {
    const bool waiting = status.session && status.phase != TLinkPhase::loggedIn;
    const bool closed = status.phase == TLinkPhase::outdated && !form_.chatBar()->isHidden();
    if (waiting || closed) form_.chatBar()->usersOnline->setText(QString::fromUtf8(kUsersOnlineUnknown));
    mark->setText(closed ? QStringLiteral("Not connected") : QString::fromUtf8(kReconnectingMark));
    mark->setVisible(waiting || closed);
}

// Back to the login page as before the first login; the next login shows the
// lobby again. The address of a registration is gone, so Enter logs in.
void TLinkView::showLoggedOut() {
    form_.loginPage()->email->clear();
    form_.showPage(lobbyPage::login);
    form_.topBar()->hide();
    form_.chatBar()->hide();
    strip->hide();
}

}  // namespace kf
