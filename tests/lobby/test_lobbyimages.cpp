// Flags cut from the sheet and the row stripes, read from the data folder.

#include <gtest/gtest.h>

#include <QImage>
#include <QPainter>
#include <QTemporaryDir>

#include "config/settings.h"
#include "core/countries.h"
#include "core/log.h"
#include "lobby/lobbyimages.h"
#include "lobby/rowlist.h"
#include "lobbytestapp.h"

using namespace kf;

// Each listed index is checked three ways. The pixmap has the flag size, its pixels equal the
// sheet's cell from flagCell, and a second call returns the same cacheKey, so the cell is cut once
// and then kept.
TEST(LobbyImages, FlagsAreTheirCellsOfTheSheet) {
    lobbyTestApp();
    loadLobbyImages();
    // The sheet is loaded straight from the data folder and converted to ARGB32, as the pixmap's
    // image is below, so that QImage equality compares both in one pixel format.
    const QImage sheet = QImage(dataDir() + "/textures/2d/flags.png").convertToFormat(QImage::Format_ARGB32);
    ASSERT_FALSE(sheet.isNull());
    for (int index : {0, 3, 9, 10, 17, 121, 233, 239}) {
        const TRect c = flagCell(index);
        // The cell's width and height come from its edges as right minus left and bottom minus
        // top.
        const QImage want = sheet.copy(c.left, c.top, c.right - c.left, c.bottom - c.top);
        const QPixmap flag = flagPixmap(index);
        EXPECT_EQ(flag.size(), QSize(kFlagWidth, kFlagHeight)) << index;
        EXPECT_EQ(flag.toImage().convertToFormat(QImage::Format_ARGB32), want) << index;
        EXPECT_EQ(flagPixmap(index).cacheKey(), flag.cacheKey()) << "cut once: " << index;
    }
    // An index below zero, equal to kFlagCells or further past it gives a null pixmap instead of
    // reading outside the sheet.
    for (int index : {-1, kFlagCells, 255}) EXPECT_TRUE(flagPixmap(index).isNull()) << index;
}

TEST(LobbyImages, StripesAreTheSeparatorFiles) {
    lobbyTestApp();
    loadLobbyImages();
    // The stripe's enum value names its file, so each stripe is compared with separator<value>.png
    // from the same folder.
    for (TStripe s : {TStripe::odd, TStripe::even, TStripe::hover}) {
        const int n = static_cast<int>(s);
        const QImage file(dataDir() + QString("/textures/2d/lobby/misc/separator%1.png").arg(n));
        ASSERT_FALSE(file.isNull()) << n;
        EXPECT_EQ(separatorImage(s).toImage().convertToFormat(QImage::Format_ARGB32),
                  file.convertToFormat(QImage::Format_ARGB32))
            << n;
    }
}

// Without the data files the lobby still works: nothing to draw the flags
// with, and rows striped from the palette; each missing file is logged.
TEST(LobbyImages, MissingFilesAreLoggedAndRowsStillStriped) {
    lobbyTestApp();
    // The temporary directory exists but is empty, so every image the loader looks for is missing.
    QTemporaryDir empty;
    // The old value is kept so that it can be put back at the end and the images reloaded for the
    // tests that follow.
    const QByteArray old = qgetenv("KF_DATA_DIR");
    qputenv("KF_DATA_DIR", empty.path().toUtf8());
    // The log is cleared first so that the count of four covers only the lines written by this
    // load.
    clearLog();
    loadLobbyImages();
    EXPECT_EQ(logLines().size(), 4u);
    EXPECT_TRUE(flagPixmap(3).isNull());
    EXPECT_TRUE(separatorImage(TStripe::odd).isNull());

    // There are two rows with no scroll bar, sized to exactly two row heights, and the fill
    // accepts every entry, so both rows show.
    TRowList list(2, TRowList::TScroll::none);
    list.resize(100, 2 * TListRow::kHeight);
    list.setFill([](TListRow&, int) { return true; });
    list.setEntryCount(2);
    // Pixel (5, 5) is sampled inside each row, where the missing separator image would otherwise
    // have been drawn.
    const QRgb odd = list.row(1)->grab().toImage().pixel(5, 5);
    const QRgb even = list.row(2)->grab().toImage().pixel(5, 5);
    // With no image, the odd row paints the palette's base colour and the even row paints
    // something else, so the rows are still told apart.
    EXPECT_EQ(odd, list.palette().base().color().rgb());
    EXPECT_NE(odd, even);

    // Restoring the variable and loading again leaves the flags available to later tests, which
    // share the same loaded images.
    qputenv("KF_DATA_DIR", old);
    loadLobbyImages();
    EXPECT_FALSE(flagPixmap(3).isNull());
}
