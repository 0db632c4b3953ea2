#pragma once
// Page 1: the log-in and registration form, a panel in the middle of the
// window (shown before the top and chat bars exist). The login code reads the
// boxes and handles the two buttons and Enter.

#include "lobby/lobbypage.h"

class QCheckBox;
class QLineEdit;
class QPushButton;

namespace kf {

class TLoginPage : public QWidget {
public:
    static constexpr QRect kPanel{319, 231, 386, 258};
    explicit TLoginPage(QWidget* parent = nullptr);

    QFrame* panel;
    QLineEdit* userName;
    QLineEdit* password;
    QLineEdit* email;        // filled only to register
    QCheckBox* saveLogin;    // "Save username && password"
    QPushButton* login;
    QPushButton* registerButton;
};

}  // namespace kf
