/*
 * Wires the login page to the master client: both buttons, and Enter in any of the three boxes,
 * end in login or registration, which read the boxes as code-page bytes and hand them to the
 * client together with the save-login tick. loginBoxes and fillLoginBoxes convert between the
 * boxes' text and the saved bytes in both directions.
 */
#include "lobby/loginform.h"

#include <QCheckBox>
#include <QLineEdit>
#include <QPushButton>

#include "core/cp1252.h"
#include "lobby/chattext.h"
#include "lobby/loginpage.h"

namespace kf {

namespace {

// Qt's text is taken as UTF-8 and converted to the game's code page before it is sent or saved.
std::string bytes(const QLineEdit* box) { return utf8ToCp1252(box->text().toStdString()); }

void login(TLoginPage& page, TMasterClient& client) {
    client.submitLogin(bytes(page.userName), bytes(page.password), page.saveLogin->isChecked());
}

void registration(TLoginPage& page, TMasterClient& client) {
    client.submitRegistration(bytes(page.userName), bytes(page.password), bytes(page.email),
                              page.saveLogin->isChecked());
}

}  // namespace

void connectLoginPage(TLoginPage& page, TMasterClient& client) {
    // The form's limits are the wire's: 15 characters of name and password, 100 of address.
    page.userName->setMaxLength(15);
    page.password->setMaxLength(15);
    page.email->setMaxLength(100);
    QObject::connect(page.login, &QPushButton::clicked, &page, [&page, &client] { login(page, client); });
    QObject::connect(page.registerButton, &QPushButton::clicked, &page,
                     [&page, &client] { registration(page, client); });
    for (QLineEdit* box : {page.userName, page.password, page.email}) {
        QObject::connect(box, &QLineEdit::returnPressed, &page, [&page, &client] {
            // Only the e-mail box decides: with any text in it, even Enter in the name box
            // registers.
            if (page.email->text().isEmpty()) login(page, client);
            else registration(page, client);
        });
    }
}

TSavedLogin loginBoxes(const TLoginPage& page) { return {bytes(page.userName), bytes(page.password)}; }

void fillLoginBoxes(TLoginPage& page, const TSavedLogin& saved, bool ticked) {
    page.userName->setText(shownText(saved.username));
    page.password->setText(shownText(saved.password));
    page.saveLogin->setChecked(ticked);
}

}  // namespace kf
