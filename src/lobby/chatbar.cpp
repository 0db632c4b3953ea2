#include "lobby/chatbar.h"

#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTextBrowser>

namespace kf {

TChatBar::TChatBar(QWidget* parent) : QFrame(parent) {
    setObjectName(QStringLiteral("chatBar"));
    setFixedHeight(kHeight);

    usersOnline = new QLabel(QStringLiteral("Users online: "), this);
    usersOnline->setGeometry(10, 9, 144, 16);
    publicChat = new QPushButton(QStringLiteral("Public chat"), this);
    publicChat->setGeometry(8, 32, 144, 24);
    reply = new QPushButton(QStringLiteral("Reply"), this);
    reply->setGeometry(8, 60, 144, 24);
    reply->setEnabled(false);

    chatBox = new QTextBrowser(this);
    chatBox->setObjectName(QStringLiteral("chatBox"));
    chatBox->setGeometry(160, 7, 834, 107);
    chatBox->setFrameShape(QFrame::NoFrame);
    chatBox->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    chatBox->setOpenLinks(false);  // a clicked link goes to the system's browser, not into the box
    chatBox->hide();

    kind = new QComboBox(this);
    kind->addItems({QStringLiteral("User"), QStringLiteral("Team"), QStringLiteral("Ownteam")});
    kind->setGeometry(160, 119, 84, 22);
    target = new QLineEdit(this);
    target->setMaxLength(20);
    target->setGeometry(248, 119, 130, 22);
    favourites = new QPushButton(QStringLiteral("Add to favourites"), this);
    favourites->setGeometry(382, 119, 126, 22);
    favourites->setEnabled(false);
    text = new QLineEdit(this);
    text->setMaxLength(kMaxText);
    text->setGeometry(512, 119, 482, 22);
}

}  // namespace kf
