#pragma once
// The bar of page buttons along the top of the lobby, with the quick search.

#include <QFrame>

class QLineEdit;
class QPushButton;

namespace kf {

class TTopBar : public QFrame {
public:
    static constexpr int kHeight = 30;
    explicit TTopBar(QWidget* parent = nullptr);

    QPushButton* play;
    QPushButton* team;
    QPushButton* user;
    QPushButton* stats;
    QPushButton* settings;
    QPushButton* versionLog;
    QPushButton* faq;
    QPushButton* advancedSearch;
    QLineEdit* search;  // the quick search, "Search..." while empty
};

}  // namespace kf
