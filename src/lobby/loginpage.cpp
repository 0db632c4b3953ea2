/*
 * Lays out the login panel at kPanel within the page as one vertical column: a centred heading, a
 * three-row grid of captions and boxes, the save tick, a status line that starts hidden, a stretch
 * and a row with the two buttons. setStatus later shows or hides that status line, colouring it
 * red for trouble.
 */
#include "lobby/loginpage.h"

#include <QCheckBox>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

namespace kf {

TLoginPage::TLoginPage(QWidget* parent) : QWidget(parent) {
    panel = new QFrame(this);
    panel->setObjectName(QStringLiteral("panel"));
    panel->setGeometry(kPanel);

    auto* column = new QVBoxLayout(panel);
    column->setContentsMargins(24, 14, 24, 18);
    column->setSpacing(10);
    auto* heading = new QLabel(QStringLiteral("Kickfield"), panel);
    heading->setObjectName(QStringLiteral("pageTitle"));
    heading->setAlignment(Qt::AlignCenter);
    column->addWidget(heading);

    auto* form = new QGridLayout;
    form->setHorizontalSpacing(10);
    form->setVerticalSpacing(8);
    // box puts a caption in column 0 and a new line edit in column 1 of the given row, and returns
    // the edit.
    auto box = [this, form](int line, const char* caption) {
        form->addWidget(new QLabel(QString::fromLatin1(caption), panel), line, 0);
        auto* edit = new QLineEdit(panel);
        form->addWidget(edit, line, 1);
        return edit;
    };
    userName = box(0, "Username");
    password = box(1, "Password");
    password->setEchoMode(QLineEdit::Password);
    email = box(2, "Email");
    email->setPlaceholderText(QStringLiteral("only to register"));
    column->addLayout(form);

    // A single & would mark a shortcut key in the check box's text; the doubled one shows as one
    // &.
    saveLogin = new QCheckBox(QStringLiteral("Save username && password"), panel);
    column->addWidget(saveLogin);
    status = new QLabel(panel);
    status->setObjectName(QStringLiteral("linkStatus"));
    status->setWordWrap(true);
    status->setAlignment(Qt::AlignCenter);
    status->hide();
    column->addWidget(status);
    // The stretch takes the spare height, pushing the buttons to the bottom of the panel.
    column->addStretch(1);

    auto* buttons = new QHBoxLayout;
    login = new QPushButton(QStringLiteral("Login"), panel);
    registerButton = new QPushButton(QStringLiteral("Register"), panel);
    for (QPushButton* b : {login, registerButton}) {
        b->setMinimumHeight(26);
        buttons->addWidget(b);
    }
    column->addLayout(buttons);
}

void TLoginPage::setStatus(const QString& text, bool trouble) {
    status->setText(text);
    // An empty style sheet drops the red, bold look of an earlier trouble message.
    status->setStyleSheet(trouble ? QStringLiteral("color: rgb(255, 90, 90); font-weight: bold;") : QString());
    status->setVisible(!text.isEmpty());
}

}  // namespace kf
