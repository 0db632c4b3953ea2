#pragma once
// The left column of the user page as far as the session fills it: the
// player's name, the "Looking for team" value, the online label and the
// "Modify player" button. The web profile adds its own rows around them.

#include <QWidget>

class QLabel;
class QPushButton;

namespace kf {

class TUserSummary : public QWidget {
public:
    static constexpr QRect kPlace{10, 56, 410, 200};
    explicit TUserSummary(QWidget* parent);

    void setName(const QString& name);
    void setLookingForTeam(bool looking);  // "Yes" / "No"
    // "Online" in green or "Offline" in red; the label shows from then on.
    void setOnline(bool online);

    QLabel* name;
    QLabel* lookingForTeam;
    QLabel* online;
    QPushButton* modifyPlayer;
};

}  // namespace kf
