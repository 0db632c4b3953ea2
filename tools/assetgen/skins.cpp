// Lobby skins and the lobby's list images. A skin is a folder under "skins/"
// holding "skin.qss" (a Qt style sheet) and the images it names. Image paths
// in the sheet use the search-path prefix "skin:", which the lobby points at
// the chosen skin's folder (QDir::setSearchPaths("skin", {folder})) before it
// applies the sheet.
#include "assetgen.h"
#include "paint.h"

namespace assetgen {

namespace {

// One skin's colours. `window` fills every widget, `base` fills input fields, lists, check boxes
// and scroll bar tracks, and `accent` marks selection, focus borders, the tick, the selected tab
// and the headings. `button` and `buttonHover` are used for scroll handles, tabs and hovered list
// items as well as for the button images.
struct Palette {
    const char* name;
    QColor window, base, text, accent, accentText, button, buttonHover, border;
};

// Each entry becomes its own folder "skins/<name>/" in writeSkins, so names must differ: two
// entries with one name would write the same files.
const Palette kSkins[] = {
    {"KF", QColor(22, 38, 58), QColor(12, 24, 38), QColor(222, 230, 238), QColor(64, 132, 200), QColor(255, 255, 255),
     QColor(44, 78, 118), QColor(66, 110, 160), QColor(90, 130, 170)},
    {"Night", QColor(24, 24, 26), QColor(12, 12, 14), QColor(214, 210, 200), QColor(220, 132, 36),
     QColor(20, 16, 10), QColor(52, 50, 48), QColor(84, 78, 70), QColor(110, 100, 88)},
};

// HexRgb gives "#rrggbb" and drops alpha, so a translucent colour turns opaque in the sheet.
QString css(QColor c) { return c.name(QColor::HexRgb); }

// The sheet's border-image keeps 6 pixels at each edge unscaled. The 4-pixel corner radius and
// 1-pixel pen fit inside those corners, so only the middle 12 pixels stretch. The 0.5 offset puts
// the pen on pixel centres. The gradient runs from 1.25 times `top` down to 0.8 times it.
QImage buttonImage(QColor top, QColor border) {
    QImage img = filled(24, 24, QColor(0, 0, 0, 0));
    QPainter p(&img);
    p.setRenderHint(QPainter::Antialiasing, true);
    QLinearGradient g(0, 0, 0, 24);
    g.setColorAt(0, scaled(top, 1.25));
    g.setColorAt(1, scaled(top, 0.8));
    p.setBrush(g);
    p.setPen(QPen(border, 1));
    p.drawRoundedRect(QRectF(0.5, 0.5, 23, 23), 4, 4);
    return img;
}

// 14 by 14 matches the indicator size set in the sheet. `on` adds the accent tick, drawn with
// round caps so its ends stay soft.
QImage checkImage(const Palette& s, bool on) {
    QImage img = filled(14, 14, QColor(0, 0, 0, 0));
    QPainter p(&img);
    p.setRenderHint(QPainter::Antialiasing, true);
    p.setBrush(s.base);
    p.setPen(QPen(s.border, 1));
    p.drawRoundedRect(QRectF(0.5, 0.5, 13, 13), 2, 2);
    if (on) {
        p.setPen(QPen(s.accent, 2.2, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
        p.drawPolyline(QPolygonF({QPointF(3, 7.5), QPointF(6, 10.5), QPointF(11, 3.5)}));
    }
    return img;
}

// A downward triangle in the text colour; at 10 pixels wide it fits the 16-pixel drop-down area.
QImage arrowImage(const Palette& s) {
    QImage img = filled(10, 6, QColor(0, 0, 0, 0));
    QPainter p(&img);
    p.setRenderHint(QPainter::Antialiasing, true);
    p.setPen(Qt::NoPen);
    p.setBrush(s.text);
    p.drawPolygon(QPolygonF({QPointF(0, 0), QPointF(10, 0), QPointF(5, 6)}));
    return img;
}

// Widget rules come first and then the more specific states: QPushButton:hover, :pressed and
// :checked follow the plain QPushButton rule so that, at equal specificity, they win. Every
// "skin:" file named here must match a name saved in writeSkins.
QString styleSheet(const Palette& s) {
    QString q;
    q += QString("QWidget { background-color: %1; color: %2; selection-background-color: %3; "
                 "selection-color: %4; font-family: \"DejaVu Sans\"; font-size: 11px; }\n")
             .arg(css(s.window), css(s.text), css(s.accent), css(s.accentText));
    q += QString("QPushButton { border-image: url(skin:button.png) 6 6 6 6 stretch stretch; border: 6px; "
                 "padding: 0px 6px; min-height: 12px; color: %1; }\n")
             .arg(css(s.text));
    q += "QPushButton:hover { border-image: url(skin:button_hover.png) 6 6 6 6 stretch stretch; }\n";
    q += "QPushButton:pressed, QPushButton:checked { border-image: url(skin:button_pressed.png) 6 6 6 6 stretch stretch; }\n";
    q += QString("QPushButton:disabled { color: %1; }\n").arg(css(mixed(s.text, s.window, 0.55)));
    q += QString("QLineEdit, QTextEdit, QPlainTextEdit, QListWidget, QComboBox { background-color: %1; "
                 "border: 1px solid %2; border-radius: 3px; padding: 2px; }\n")
             .arg(css(s.base), css(s.border));
    q += QString("QLineEdit:focus, QComboBox:focus { border: 1px solid %1; }\n").arg(css(s.accent));
    q += "QComboBox::drop-down { border: none; width: 16px; }\n";
    q += "QComboBox::down-arrow { image: url(skin:arrow_down.png); }\n";
    q += QString("QComboBox QAbstractItemView { background-color: %1; border: 1px solid %2; }\n")
             .arg(css(s.base), css(s.border));
    q += "QCheckBox { spacing: 6px; background: transparent; }\n";
    q += "QCheckBox::indicator { width: 14px; height: 14px; }\n";
    q += "QCheckBox::indicator:unchecked { image: url(skin:check_off.png); }\n";
    q += "QCheckBox::indicator:checked { image: url(skin:check_on.png); }\n";
    q += QString("QScrollBar:vertical { background: %1; width: 14px; margin: 0px; }\n").arg(css(s.base));
    q += QString("QScrollBar:horizontal { background: %1; height: 14px; margin: 0px; }\n").arg(css(s.base));
    q += QString("QScrollBar::handle { background: %1; border: 1px solid %2; border-radius: 4px; min-height: 20px; "
                 "min-width: 20px; }\n")
             .arg(css(s.button), css(s.border));
    q += QString("QScrollBar::handle:hover { background: %1; }\n").arg(css(s.buttonHover));
    // Zero size hides the scroll arrows, and clearing the page areas lets the track's `base`
    // colour show.
    q += "QScrollBar::add-line, QScrollBar::sub-line { width: 0px; height: 0px; }\n";
    q += "QScrollBar::add-page, QScrollBar::sub-page { background: none; }\n";
    q += QString("QListWidget::item:hover { background-color: %1; }\n").arg(css(s.buttonHover));
    // "top: -1px" lifts the pane under the tab bar so that their borders overlap as one line.
    q += QString("QTabWidget::pane { border: 1px solid %1; top: -1px; }\n").arg(css(s.border));
    q += QString("QTabBar::tab { background: %1; border: 1px solid %2; padding: 4px 10px; }\n")
             .arg(css(s.button), css(s.border));
    q += QString("QTabBar::tab:selected { background: %1; color: %2; }\n").arg(css(s.accent), css(s.accentText));
    q += "QLabel { background: transparent; }\n";
    // The lobby's own parts, by object name: the two bars, framed panels and
    // sub-pages, and the headings of pages and sub-pages.
    const QColor bar = scaled(s.window, 0.72);
    // Panels and sub-pages take a colour between window and button, set apart from the plain
    // background.
    const QColor panel = mixed(s.window, s.button, 0.25);
    q += QString("QFrame#topBar { background-color: %1; border-bottom: 1px solid %2; }\n").arg(css(bar), css(s.border));
    q += QString("QFrame#chatBar { background-color: %1; border-top: 1px solid %2; }\n").arg(css(bar), css(s.border));
    q += QString("QFrame#panel, QFrame#subpage { background-color: %1; border: 1px solid %2; border-radius: 4px; }\n")
             .arg(css(panel), css(s.border));
    q += QString("QLabel#pageTitle { color: %1; font-size: 16px; font-weight: bold; }\n").arg(css(s.accent));
    q += QString("QLabel#subpageTitle { color: %1; font-size: 12px; font-weight: bold; }\n").arg(css(s.accent));
    return q;
}

// Stripes of the lobby's list rows (16 pixels high): odd rows, even rows, and
// the row under the pointer.
QImage separator(int kind) {
    // These colours are fixed rather than taken from a palette, and the stripes are saved once for
    // the lobby, not per skin. `kind` indexes this array, so it must be 0, 1 or 2.
    const QColor c[] = {QColor(26, 44, 66), QColor(34, 56, 82), QColor(64, 112, 164)};
    QImage img = filled(1000, 16, c[kind]);
    QPainter p(&img);
    // Each row ends in a darker bottom line. The pointer row also gets a lighter top line so it
    // stands out from its neighbours.
    p.fillRect(QRect(0, 15, 1000, 1), scaled(c[kind], 0.7));
    if (kind == 2) p.fillRect(QRect(0, 0, 1000, 1), scaled(c[kind], 1.3));
    return img;
}

// A 120-pixel placeholder showing a head-and-shoulders silhouette, with "No image" across the
// bottom 20 pixels.
QImage noImage() {
    QImage img = filled(120, 120, QColor(56, 62, 70));
    QPainter p(&img);
    p.setRenderHint(QPainter::Antialiasing, true);
    p.setPen(Qt::NoPen);
    p.setBrush(QColor(96, 104, 114));
    p.drawEllipse(QRectF(42, 22, 36, 36));
    p.drawRoundedRect(QRectF(26, 62, 68, 40), 18, 18);
    p.setPen(QColor(200, 206, 214));
    p.setFont(uiFont(12, true));
    p.drawText(QRect(0, 98, 120, 20), Qt::AlignCenter, "No image");
    return img;
}

}  // namespace

void writeSkins(Output& out) {
    for (const Palette& s : kSkins) {
        const QString dir = QString("skins/%1/").arg(s.name);
        // toStdString encodes the sheet as UTF-8 before it is written.
        std::string sheet = styleSheet(s).toStdString();
        out.writeBytes(dir + "skin.qss", sheet);
        out.savePng(buttonImage(s.button, s.border), dir + "button.png");
        out.savePng(buttonImage(s.buttonHover, s.accent), dir + "button_hover.png");
        // The three button states differ in fill and frame: normal uses `button` with `border`,
        // hover uses `buttonHover` with `accent`, and pressed uses `button` darkened to 0.75 with
        // `accent`.
        out.savePng(buttonImage(scaled(s.button, 0.75), s.accent), dir + "button_pressed.png");
        out.savePng(checkImage(s, false), dir + "check_off.png");
        out.savePng(checkImage(s, true), dir + "check_on.png");
        out.savePng(arrowImage(s), dir + "arrow_down.png");
    }
    // Kinds 0 to 2 are saved as separator1 to separator3.
    for (int k = 0; k < 3; ++k) out.savePng(separator(k), QString("textures/2d/lobby/misc/separator%1.png").arg(k + 1));
    out.savePng(noImage(), "textures/2d/lobby/misc/noimage.png");
}

}  // namespace assetgen
