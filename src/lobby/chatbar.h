#pragma once
// The chat panel along the bottom of the lobby: the users-online count, the
// public-chat and reply buttons on the left, the lobby chat box, and the line
// to send with (kind, target, favourites, text). The chat code drives them.

#include <QFrame>

class QComboBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QTextBrowser;

namespace kf {

class TChatBar : public QFrame {
public:
    static constexpr int kHeight = 145;
    static constexpr int kMaxText = 120;   // characters of one chat line
    static constexpr int kMaxTarget = 20;  // characters of a user or team name
    explicit TChatBar(QWidget* parent = nullptr);

    QLabel* usersOnline;       // "Users online: " + count
    QPushButton* publicChat;   // "Public chat", or "Public chat (n)" with unread lines
    QPushButton* reply;        // enabled by the first private line
    QTextBrowser* chatBox;     // the lobby chat box; hidden until logged in
    QComboBox* kind;           // "User", "Team", "Ownteam"; none chosen at first
    QComboBox* target;         // editable; its items are the favourites of the kind
    QPushButton* favourites;   // "Add to favourites" / "Remove from favourites"
    QLineEdit* text;
};

}  // namespace kf
