#pragma once
// The lobby's shared pictures: the nation flags, cut from one sheet, and the
// three stripes behind list rows. Both are read once from the data folder and
// kept for the whole run; every list and page asks here instead of loading.

#include <QPixmap>

namespace kf {

// Reads "textures/2d/flags.png" and the separators "textures/2d/lobby/misc/
// separator1.png" .. "separator3.png" below the data folder (again, when called
// twice, so a test can point the data folder elsewhere). A missing file is
// logged; its pictures are then null and the rows draw a plain stripe.
void loadLobbyImages();

// Flag of country `index`, cut from the sheet with flagCell and cached. Null
// when the index has no cell or the sheet is missing: callers hide the flag.
QPixmap flagPixmap(int index);

// Row background 1 (odd rows), 2 (even rows) or 3 (the row under the pointer).
enum class TStripe { odd = 1, even = 2, hover = 3 };
const QPixmap& separatorImage(TStripe stripe);

}  // namespace kf
