/*
 * Holds the table of the ten chat colour settings and the modal dialog that edits them. The dialog
 * builds one group box per run of equal group names and adds one clickable label per table row. A
 * click opens the system colour chooser; the chosen colour goes through storeColour into both the
 * settings store and the in-memory settings record, and then onto the label. The reset button
 * writes every default inside one settings batch and repaints all labels from the record through
 * recolour.
 */
#include "lobby/colourdialog.h"

#include <QColorDialog>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QMouseEvent>
#include <QPushButton>
#include <QVBoxLayout>

#include "config/settingsstore.h"

namespace kf {

// A function-local static is built once, on the first call. Row order is display order, and rows
// of one group must stay adjacent, because the dialog starts a new box whenever the group differs
// from the previous row's.
const std::vector<TColourEntry>& colourEntries() {
    static const std::vector<TColourEntry> entries = {
        {"LOBBY", "Private message to own team", true, 1},
        {"LOBBY", "Private message to user", true, 2},
        {"LOBBY", "Private message to team", true, 3},
        {"LOBBY", "Info message", true, 4},
        {"IN-GAME", "Private message to user", false, 1},
        {"IN-GAME", "Private message to team", false, 2},
        {"IN-GAME", "Private message to own team", false, 3},
        {"IN-GAME", "Game message to all", false, 4},
        {"IN-GAME", "Game message to own team", false, 5},
        {"IN-GAME", "Info message", false, 6},
    };
    return entries;
}

// The entry's number indexes the colour array as it stands; the table uses 1 to 4 for the lobby
// and 1 to 6 in-game.
TRgb colourOf(const TColourEntry& e) {
    return e.lobby ? settings.lobbyColors[e.number] : settings.ingameColors[e.number];
}

QString colourSettingName(const TColourEntry& e) {
    return e.lobby ? lobbyColorName(e.number) : ingameColorName(e.number);
}

// The store is written before the record changes; if writeSetting throws, the record keeps its old
// colour.
void storeColour(const TColourEntry& e, const TRgb& c) {
    writeSetting(colourSettingName(e), colorText(c));
    (e.lobby ? settings.lobbyColors[e.number] : settings.ingameColors[e.number]) = c;
}

TColourLabel::TColourLabel(const TColourEntry& entry, QWidget* parent)
    : QLabel(QString::fromLatin1(entry.label), parent), entry_(entry) {
    setObjectName(QStringLiteral("colourLabel"));
    setCursor(Qt::PointingHandCursor);
}

// Keeps the colour so shownColour can report what the label shows, independently of the settings
// record.
void TColourLabel::paintColour(const TRgb& c) {
    shown_ = c;
    // A sheet of its own: the skin's sheet colours every label otherwise.
    setStyleSheet(QStringLiteral("color: rgb(%1, %2, %3);").arg(c.r).arg(c.g).arg(c.b));
}

void TColourLabel::mouseReleaseEvent(QMouseEvent* e) {
    // Only a left-button release inside the label counts, so pressing and dragging off the label
    // cancels the click.
    if (e->button() == Qt::LeftButton && rect().contains(e->position().toPoint())) emit clicked();
    QLabel::mouseReleaseEvent(e);
}

TColourDialog::TColourDialog(QWidget* parent) : QDialog(parent) {
    setObjectName(QStringLiteral("colourDialog"));
    setWindowTitle(QStringLiteral("Change font colors"));
    setWindowFlags(Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowCloseButtonHint);
    setModal(true);

    auto* column = new QVBoxLayout(this);
    column->setContentsMargins(14, 12, 14, 12);
    column->setSpacing(10);
    QGroupBox* group = nullptr;
    QVBoxLayout* rows = nullptr;
    for (const TColourEntry& e : colourEntries()) {
        // A new group starts when the group name differs from the previous row's; the table's
        // LOBBY rows then IN-GAME rows give exactly two boxes.
        if (!group || group->title() != QLatin1String(e.group)) {
            group = new QGroupBox(QString::fromLatin1(e.group), this);
            rows = new QVBoxLayout(group);
            rows->setContentsMargins(12, 8, 12, 8);
            rows->setSpacing(6);
            column->addWidget(group);
        }
        auto* label = new TColourLabel(e, group);
        rows->addWidget(label);
        labels_.push_back(label);
        connect(label, &TColourLabel::clicked, this, [this, label] { chooseColour(label); });
    }

    auto* buttons = new QHBoxLayout;
    resetButton = new QPushButton(QStringLiteral("Reset default"), this);
    closeButton = new QPushButton(QStringLiteral("Close"), this);
    for (QPushButton* b : {resetButton, closeButton}) {
        b->setMinimumSize(100, 26);
        // Without autoDefault off, Enter in the modal dialog could press "Reset default".
        b->setAutoDefault(false);
        buttons->addWidget(b);
    }
    column->addLayout(buttons);
    connect(resetButton, &QPushButton::clicked, this, &TColourDialog::resetDefault);
    connect(closeButton, &QPushButton::clicked, this, &QDialog::accept);

    setFixedWidth(300);
    // Paints the labels only after they exist, with the colours currently in the record.
    recolour();
}

void TColourDialog::recolour() {
    for (TColourLabel* l : labels_) l->paintColour(colourOf(l->entry()));
}

void TColourDialog::chooseColour(TColourLabel* label) {
    const TRgb now = colourOf(label->entry());
    // The label's text becomes the chooser's title, such as "Info message".
    const QColor chosen = QColorDialog::getColor(QColor(now.r, now.g, now.b), this, label->text());
    if (!chosen.isValid()) return;  // Cancel
    // QColor's 8-bit components are always 0 to 255, so the casts lose nothing.
    const TRgb c{static_cast<std::uint8_t>(chosen.red()), static_cast<std::uint8_t>(chosen.green()),
                 static_cast<std::uint8_t>(chosen.blue())};
    storeColour(label->entry(), c);
    label->paintColour(c);
}

void TColourDialog::resetDefault() {
    // The batch stays alive until the function returns, so all ten writes happen while it exists.
    const TSettingsBatch batch;  // the ten values reach the launcher's file together
    for (const TColourEntry& e : colourEntries())
        storeColour(e, e.lobby ? defaultLobbyColor(e.number) : defaultIngameColor(e.number));
    // One repaint after all ten stores, reading back what storeColour put in the record.
    recolour();
}

}  // namespace kf
