#pragma once
// Page 1: the log-in and registration form, a panel in the middle of the
// window (shown before the top and chat bars exist), with a line under the
// boxes that tells how the link to the server stands. The login code reads
// the boxes and handles the two buttons and Enter.

#include "lobby/lobbypage.h"

class QCheckBox;
class QLabel;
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
    QLabel* status;          // the link's state; hidden while there is nothing to say
    QPushButton* login;
    QPushButton* registerButton;

    // Shows text under the boxes (empty hides the line); `trouble` shows it in red.
    void setStatus(const QString& text, bool trouble);
};

}  // namespace kf
