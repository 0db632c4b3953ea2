#pragma once
// Page 3, "Play": the ways into a match. Tutorial and free practice run on
// this machine; training servers and challenge matches come from the master
// server and fill sub-pages 1 (training), 2 (matches) and 3 (start
// challenge). With no sub-page shown, the area explains the four choices.

#include "lobby/lobbypage.h"

class QLabel;
class QPushButton;

namespace kf {

namespace playSubpage {
inline constexpr int training = 1;
inline constexpr int matches = 2;
inline constexpr int startChallenge = 3;
}  // namespace playSubpage

class TPlayPage : public TLobbyPage {
public:
    static constexpr QRect kSubpagePlace{112, 32, 865, 449};
    explicit TPlayPage(QWidget* parent = nullptr);
    void showSubpage(int number);

    QPushButton* tutorial;
    QPushButton* freePractice;
    QPushButton* training;
    QPushButton* matches;

private:
    QLabel* intro_;
};

}  // namespace kf
