#pragma once
// Lobby skins: a skin is a folder under "<data>/skins" holding "skin.qss", a
// style sheet for the whole application, and the images the sheet names as
// "skin:<file>".

#include <QString>
#include <QStringList>

namespace kf {

// The skins offered by the settings page: the folder names under
// "<data>/skins" (the settings' own list, skinNames()).
QStringList lobbySkins();

// Applies skin `name` to the application: points the "skin:" search path at
// its folder and sets its sheet. A skin that is not there, or whose sheet
// cannot be read, gives way to the first skin in lobbySkins() that can, and
// the substitution is logged. Returns the skin applied; empty when no skin
// could be read (the application then keeps its sheet).
QString applySkin(const QString& name);

}  // namespace kf
