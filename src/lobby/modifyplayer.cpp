/*
 * Builds and runs the "Modify player" editor. The constructor lays out the grid, connects each
 * control to its save button, and shows body type 1's texts until an appearance answer arrives.
 * open() clears the name box and asks the client for the appearance. fill() then sets the controls
 * with their signals blocked, so filling never turns on a save button, and it switches all three
 * buttons off. shoes_ carries the shoe colour between the colour dialog, the swatch and "Save
 * changes".
 */
#include "lobby/modifyplayer.h"

#include <QCheckBox>
#include <QColorDialog>
#include <QComboBox>
#include <QGridLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QSignalBlocker>
#include <QSlider>

#include "core/cp1252.h"
#include "master/appearance.h"
#include "master/masterclient.h"

namespace kf {

namespace {

// Latin-1 maps each byte to one character, so the names' bytes are shown as they are, with no
// UTF-8 decoding.
QString text(std::string_view s) { return QString::fromLatin1(s.data(), qsizetype(s.size())); }

// A style sheet for a label's text colour: {255, 0, 0} gives "color: rgb(255, 0, 0);".
QString colourStyle(TRGB c) { return QStringLiteral("color: rgb(%1, %2, %3);").arg(c.r).arg(c.g).arg(c.b); }

}  // namespace

TModifyPlayer::TModifyPlayer(TMasterClient& client, QWidget* parent) : QWidget(parent), client_(client) {
    setObjectName(QStringLiteral("modifyPlayer"));
    // The skins paint every plain widget; this one lies on its sub-page's panel.
    setStyleSheet(QStringLiteral("#modifyPlayer, #modifyPlayer QSlider { background: transparent; }"));
    build();
    connectControls();
    // Gives the heading and the rating labels their texts before any appearance answer fills them.
    showBodyType(1);
}

void TModifyPlayer::build() {
    auto* grid = new QGridLayout(this);
    grid->setContentsMargins(12, 34, 12, 12);
    grid->setHorizontalSpacing(10);
    grid->setVerticalSpacing(6);
    // The row counter: each group of controls takes the next grid row, so the page shows rows in
    // the order of these statements.
    int line = 0;

    bodyHeading = new QLabel(this);
    bodyHeading->setObjectName(QStringLiteral("bodyHeading"));
    grid->addWidget(bodyHeading, line++, 0, 1, 3);
    body = new QSlider(Qt::Horizontal, this);
    // One slider position per body type, 0 to kBodyTypes - 1. Page step 1 makes a click beside the
    // handle move one type.
    body->setRange(0, kBodyTypes - 1);
    body->setPageStep(1);
    body->setTickPosition(QSlider::TicksBelow);
    grid->addWidget(body, line++, 0, 1, 2);
    // Three rating rows, each with the fixed rating name in column 0 and a label that showBodyType
    // fills in column 1.
    for (int i = 0; i < 3; ++i) {
        grid->addWidget(new QLabel(text(kRatingNames[std::size_t(i)]), this), line, 0);
        ratingLabels[i] = new QLabel(this);
        grid->addWidget(ratingLabels[i], line++, 1);
    }

    // Puts a caption and an empty combo box on the next row, then returns the box so the caller
    // can add its items.
    auto list = [&](const char* caption) {
        grid->addWidget(new QLabel(QString::fromLatin1(caption), this), line, 0);
        auto* box = new QComboBox(this);
        grid->addWidget(box, line++, 1);
        return box;
    };
    skin = list("Skin");
    for (std::string_view s : kSkinNames) skin->addItem(text(s));
    hair = list("Hair");
    for (std::string_view s : kHairNames) hair->addItem(text(s));
    number = list("Shirt number");
    for (int i = 0; i < kShirtNumberItems; ++i) number->addItem(QString::fromStdString(shirtNumberText(i)));

    shoeColours = new QPushButton(QStringLiteral("Change shoe colours"), this);
    grid->addWidget(shoeColours, line, 0);
    shoeSwatch = new QLabel(this);
    shoeSwatch->setFixedSize(40, 18);
    grid->addWidget(shoeSwatch, line++, 1);
    saveChanges = new QPushButton(QStringLiteral("Save changes"), this);
    grid->addWidget(saveChanges, line++, 0);

    grid->addWidget(new QLabel(QStringLiteral("New username"), this), line, 0);
    newUsername = new QLineEdit(this);
    newUsername->setMaxLength(15);
    grid->addWidget(newUsername, line, 1);
    saveUsername = new QPushButton(QStringLiteral("Save username"), this);
    grid->addWidget(saveUsername, line++, 2);

    lookingForTeam = new QCheckBox(QStringLiteral("Looking for team"), this);
    grid->addWidget(lookingForTeam, line, 0, 1, 2);
    saveLooking = new QPushButton(QStringLiteral("Save  change"), this);
    grid->addWidget(saveLooking, line++, 2);
    grid->setRowStretch(line, 1);
    grid->setColumnStretch(1, 1);

    // All three save buttons start off. Only the edits wired in connectControls turn one on.
    for (QPushButton* b : {saveChanges, saveUsername, saveLooking}) b->setEnabled(false);
    // Paints the swatch with the starting black of shoes_.
    setShoeColour(shoes_);
}

void TModifyPlayer::connectControls() {
    // Shared by the body slider and the three lists: any change turns "Save changes" on.
    auto changed = [this] { saveChanges->setEnabled(true); };
    connect(body, &QSlider::valueChanged, this, [this, changed](int v) {
        showBodyType(v);
        changed();
    });
    // currentIndexChanged also fires when code sets an index, so fill() must block these boxes'
    // signals.
    for (QComboBox* box : {skin, hair, number}) connect(box, &QComboBox::currentIndexChanged, this, changed);
    connect(shoeColours, &QPushButton::clicked, this, [this] { chooseShoeColour(); });
    connect(saveChanges, &QPushButton::clicked, this, [this] {
        // Sends the list indexes as they stand, plus shoes_, the colour last set either by the
        // dialog or by fill().
        client_.saveAppearance(body->value(), skin->currentIndex(), hair->currentIndex(), number->currentIndex(),
                               shoes_);
    });
    // textEdited fires only when the user types, not on clear() in open(), so opening the page
    // leaves the button off.
    connect(newUsername, &QLineEdit::textEdited, this, [this] { saveUsername->setEnabled(true); });
    connect(saveUsername, &QPushButton::clicked, this,
            [this] { client_.changeUsername(utf8ToCp1252(newUsername->text().toStdString())); });
    // clicked, unlike toggled, fires only on the user's click, so the checkbox can be set in code
    // without turning the button on.
    connect(lookingForTeam, &QCheckBox::clicked, this, [this] { saveLooking->setEnabled(true); });
    connect(saveLooking, &QPushButton::clicked, this, [this] {
        const bool looking = lookingForTeam->isChecked();
        if (!client_.setLookingForTeam(looking)) return;  // not sent: the page keeps the old value
        // Runs only when the client reports the flag sent, so the owner copies only a value that
        // went out.
        if (onLookingSaved) onLookingSaved(looking);
    });
}

void TModifyPlayer::open() {
    newUsername->clear();
    // The controls keep their old values until fill() receives the answer.
    client_.requestAppearance();
}

void TModifyPlayer::fill(const TAppearanceToClient& a) {
    {
        // Blocking stops the value changes from turning on "Save changes" or redrawing the
        // ratings. The blockers end at the closing brace.
        const QSignalBlocker b1(body), b2(skin), b3(hair), b4(number);
        body->setValue(a.body);
        // An index past the list falls back to item 0: skin 7 with 5 skin names shows the first
        // skin.
        skin->setCurrentIndex(a.skin < skin->count() ? a.skin : 0);
        hair->setCurrentIndex(a.hair < hair->count() ? a.hair : 0);
        number->setCurrentIndex(a.number < number->count() ? a.number : 0);
    }
    // Called by hand because the blocked slider sent no valueChanged. body->value() is the value
    // after the slider kept it inside its range.
    showBodyType(body->value());
    // The stored shoe colour, so that saving the other choices keeps it.
    setShoeColour(fromRgb565(static_cast<std::uint16_t>(a.shoeColour)));
    // Switched off after the values are set, because the page now matches what the service holds.
    for (QPushButton* b : {saveChanges, saveUsername, saveLooking}) b->setEnabled(false);
}

void TModifyPlayer::showBodyType(int type) {
    const TBodyTypeTexts t = bodyTypeTexts(type);
    bodyHeading->setText(text(t.heading));
    for (int i = 0; i < 3; ++i) {
        ratingLabels[i]->setText(text(t.ratings[std::size_t(i)].text));
        ratingLabels[i]->setStyleSheet(colourStyle(t.ratings[std::size_t(i)].colour));
    }
}

void TModifyPlayer::setShoeColour(TRGB c) {
    shoes_ = c;
    shoeSwatch->setStyleSheet(QStringLiteral("background: rgb(%1, %2, %3); border: 1px solid gray;")
                                  .arg(c.r)
                                  .arg(c.g)
                                  .arg(c.b));
}

void TModifyPlayer::chooseShoeColour() {
    QColorDialog dialog(QColor(shoes_.r, shoes_.g, shoes_.b), this);
    dialog.setWindowTitle(QStringLiteral("Change shoe colours"));
    dialog.setOption(QColorDialog::DontUseNativeDialog);  // skinned like the lobby, on every desktop
    // Cancel leaves shoes_, the swatch and "Save changes" as they were.
    if (dialog.exec() != QDialog::Accepted) return;
    const QColor c = dialog.selectedColor();
    // QColor's components are 0 to 255, so each one fits the 8-bit TRGB field.
    setShoeColour(TRGB{std::uint8_t(c.red()), std::uint8_t(c.green()), std::uint8_t(c.blue())});
    saveChanges->setEnabled(true);
}

}  // namespace kf
