#pragma once
// The small modal dialogs of the session: the home-nation question and the
// team offer right after the first login, and the update notice of a client
// whose version the service does not accept.

#include <QDialog>
#include <QString>

class QLabel;
class QPushButton;

namespace kf {

// "Select nationality": England, Scotland or Wales. exec() returns the
// nation's number (1, 2, 3), or 0 when closed without a choice.
class TNationalityDialog : public QDialog {
public:
    explicit TNationalityDialog(QWidget* parent = nullptr);
    QPushButton* england;
    QPushButton* scotland;
    QPushButton* wales;
};

// "Would you like to join to team?". exec() returns the region of the team
// to join (0 Europe, 1 South America), or -1 for "No thanks" and closing.
class TTeamOfferDialog : public QDialog {
public:
    static constexpr int kNoThanks = -1;
    explicit TTeamOfferDialog(QWidget* parent = nullptr);
    int exec() override;
    QPushButton* noThanks;
    QPushButton* european;
    QPushButton* southAmerican;

private:
    void choose(int region);
    int region_ = kNoThanks;
};

// "New version available". "Download update" opens `url` in the system's
// browser and ends the program.
class TUpdateNotice : public QDialog {
public:
    TUpdateNotice(const QString& url, QWidget* parent = nullptr);
    QPushButton* download;

private:
    QString url_;
};

}  // namespace kf
