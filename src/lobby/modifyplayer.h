#pragma once
// The user page's sub-page 3, "Modify player": the appearance editor (body
// type with its three ratings, skin, hair, shirt number, shoe colour), the new
// user name, and the looking-for-team flag, each with its save button.
// Filled by the service's appearance answer; saving sends through the
// master client.

#include <QWidget>

#include <functional>

#include "core/rgb.h"
#include "proto/master_account.h"

class QCheckBox;
class QComboBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QSlider;

namespace kf {

class TMasterClient;

class TModifyPlayer : public QWidget {
public:
    TModifyPlayer(TMasterClient& client, QWidget* parent);

    // The appearance answer: the controls take its values and the three save
    // buttons go off until something changes.
    void fill(const TAppearanceToClient& appearance);
    // "Modify player": empties the new-name box and asks for the appearance.
    void open();
    // The shoe colour "Save changes" sends.
    TRGB shoeColour() const { return shoes_; }
    void setShoeColour(TRGB c);

    QLabel* bodyHeading;
    QSlider* body;
    QLabel* ratingLabels[3];
    QComboBox* skin;
    QComboBox* hair;
    QComboBox* number;
    QPushButton* shoeColours;  // "Change shoe colours"
    QLabel* shoeSwatch;
    QPushButton* saveChanges;
    QLineEdit* newUsername;
    QPushButton* saveUsername;
    QCheckBox* lookingForTeam;
    QPushButton* saveLooking;  // "Save  change"

    // Set by "Save  change": the user page's "Looking for team" value.
    std::function<void(bool looking)> onLookingSaved;

private:
    void build();
    void connectControls();
    void showBodyType(int type);
    void chooseShoeColour();

    TMasterClient& client_;
    TRGB shoes_{0, 0, 0};
};

}  // namespace kf
