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
    publicChat->setObjectName(QStringLiteral("publicChat"));
    reply = new QPushButton(QStringLiteral("Reply"), this);
    reply->setGeometry(8, 60, 144, 24);
    reply->setEnabled(false);

    chatBox = new QTextBrowser(this);
    chatBox->setObjectName(QStringLiteral("chatBox"));
    chatBox->setGeometry(160, 7, 834, 107);
    chatBox->setFrameShape(QFrame::NoFrame);
    // Borderless; the background stays the skin's memo colour.
    chatBox->setStyleSheet(QStringLiteral("QTextBrowser#chatBox { border: none; }"));
    chatBox->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    chatBox->setOpenLinks(false);  // a clicked link goes to the system's browser, not into the box
    chatBox->hide();

    kind = new QComboBox(this);
    kind->setObjectName(QStringLiteral("chatKind"));
    kind->addItems({QStringLiteral("User"), QStringLiteral("Team"), QStringLiteral("Ownteam")});
    kind->setCurrentIndex(-1);  // no kind until the user picks one
    kind->setGeometry(160, 119, 84, 22);
    // The target is typed or picked from the favourites; typing neither
    // completes a name nor adds one to the list.
    target = new QComboBox(this);
    target->setObjectName(QStringLiteral("chatTarget"));
    target->setEditable(true);
    target->setInsertPolicy(QComboBox::NoInsert);
    target->setCompleter(nullptr);
    target->lineEdit()->setMaxLength(kMaxTarget);
    target->setGeometry(248, 119, 130, 22);
    favourites = new QPushButton(QStringLiteral("Add to favourites"), this);
    favourites->setGeometry(382, 119, 166, 22);  // wide enough for "Remove from favourites"
    favourites->setEnabled(false);
    text = new QLineEdit(this);
    text->setObjectName(QStringLiteral("chatText"));
    text->setMaxLength(kMaxText);
    text->setGeometry(552, 119, 442, 22);
}

}  // namespace kf
