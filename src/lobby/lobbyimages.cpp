/*
 * Keeps the lobby's flags and row stripes in one function-local store, filled on first use or by
 * an explicit loadLobbyImages call. flagPixmap and separatorImage both run ensureLoaded first, so
 * the files are read lazily and only once. Flags are cut from the sheet when first asked for and
 * cached by index, null results included.
 */
#include "lobby/lobbyimages.h"

#include <QHash>
#include <QImage>

#include <array>

#include "config/settings.h"
#include "core/countries.h"
#include "core/log.h"

namespace kf {

namespace {

struct TLobbyImages {
    bool loaded = false;
    QImage flagSheet;
    QHash<int, QPixmap> flags;  // filled as flags are first shown
    std::array<QPixmap, 3> separators;
};

TLobbyImages& images() {
    static TLobbyImages store;
    return store;
}

QImage readImage(const QString& relative) {
    const QString path = dataDir() + QStringLiteral("/") + relative;
    QImage img(path);
    if (img.isNull()) logLine("Lobby image missing: " + path.toStdString());
    return img;
}

void ensureLoaded() {
    if (!images().loaded) loadLobbyImages();
}

}  // namespace

void loadLobbyImages() {
    TLobbyImages& s = images();
    // Clearing the cache lets a second load with another data folder cut its flags from the new
    // sheet.
    s.flags.clear();
    s.flagSheet = readImage(QStringLiteral("textures/2d/flags.png"));
    for (int n = 1; n <= 3; ++n)
        s.separators[static_cast<std::size_t>(n - 1)] =
            QPixmap::fromImage(readImage(QStringLiteral("textures/2d/lobby/misc/separator%1.png").arg(n)));
    s.loaded = true;
}

QPixmap flagPixmap(int index) {
    ensureLoaded();
    TLobbyImages& s = images();
    // A cached null pixmap also counts as a hit, so an index without a cell is worked out only
    // once.
    if (auto it = s.flags.constFind(index); it != s.flags.constEnd()) return *it;
    const TRect cell = flagCell(index);
    QPixmap flag;
    if (!cell.isEmpty() && !s.flagSheet.isNull())
        flag = QPixmap::fromImage(s.flagSheet.copy(cell.left, cell.top, cell.right - cell.left, cell.bottom - cell.top));
    s.flags.insert(index, flag);
    return flag;
}

const QPixmap& separatorImage(TStripe stripe) {
    ensureLoaded();
    // TStripe values 1 to 3 map to slots 0 to 2, so hover (3) reads slot 2.
    return images().separators[static_cast<std::size_t>(static_cast<int>(stripe) - 1)];
}

}  // namespace kf
