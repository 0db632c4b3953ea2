// The generated data tree: same bytes on every run, every file the client
// names, valid images and sounds of the sizes the client relies on.
#include "rungenerator.h"

#include <QDirIterator>
#include <QFile>
#include <QImage>
#include <QRegularExpression>

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstring>

namespace {

// The root of the generated data tree, used by every test. It is empty when the generator failed,
// which the first test checks.
const QString& data() { return probe::generated(); }

// A missing or unreadable file gives a null image, which the tests count as a failure.
QImage image(const QString& rel) { return QImage(data() + "/" + rel); }

// Relative paths of all regular files below root, sorted so that two trees compare as equal lists
// whatever order the directory walk takes.
QStringList allFiles(const QString& root) {
    QStringList out;
    QDirIterator it(root, QDir::Files, QDirIterator::Subdirectories);
    while (it.hasNext()) out << QDir(root).relativeFilePath(it.next());
    out.sort();
    return out;
}

// Gives an empty array when the file cannot be opened. A missing file therefore equals another
// missing or empty file but not a non-empty one.
QByteArray bytes(const QString& path) {
    QFile f(path);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

// Runs the generator a second time into a fresh temporary folder, then compares the two file lists
// and after that each file's bytes. A failure names the file that differs.
TEST(AssetgenFiles, TwoRunsGiveIdenticalBytes) {
    ASSERT_FALSE(data().isEmpty()) << "generator failed";
    QTemporaryDir other;
    const QString second = other.path() + "/data";
    ASSERT_TRUE(probe::runGenerator(second));
    const QStringList a = allFiles(data()), b = allFiles(second);
    // The lists are asserted first, so the byte comparison only runs over trees that hold the same
    // files.
    ASSERT_EQ(a, b);
    for (const QString& f : a) EXPECT_EQ(bytes(data() + "/" + f), bytes(second + "/" + f)) << qPrintable(f);
}

// Every file the client loads by name, listed here from the client's tables
// rather than taken from the generator.
const char* const kExpected[] = {
    "models/player.glb", "models/goalkeeper.glb", "models/field.glb", "models/ball.glb", "models/net.glb",
    "models/bench.glb", "models/adboard.glb", "models/stad1.glb",
    "textures/2d/ingame/gui/panel.png", "textures/2d/ingame/gui/readySign.png", "textures/2d/ingame/gui/ready.png",
    "textures/2d/ingame/gui/quit.png", "textures/2d/ingame/gui/change.png", "textures/2d/ingame/gui/next.png",
    "textures/2d/ingame/gui/tryAgain.png", "textures/2d/ingame/gui/scoreBoard.png", "textures/2d/ingame/gui/readyh.png",
    "textures/2d/ingame/gui/quith.png", "textures/2d/ingame/gui/changeh.png", "textures/2d/ingame/gui/nexth.png",
    "textures/2d/ingame/gui/tryAgainh.png", "textures/2d/ingame/gui/editSmall.png", "textures/2d/ingame/gui/editBig.png",
    "textures/2d/ingame/powerbar/power.png", "textures/2d/ingame/powerbar/powerback.png",
    "textures/2d/ingame/radar/smallfield.png", "textures/2d/ingame/radar/smallfield2.png",
    "textures/2d/ingame/radar/s1.png", "textures/2d/ingame/radar/s2.png", "textures/2d/ingame/radar/s3.png",
    "textures/2d/ingame/misc/cursor.png", "textures/2d/flags.png",
    "textures/3d/misc/ballShadow.png", "textures/3d/misc/netShadow1.png", "textures/3d/misc/netShadow2.png",
    "textures/3d/misc/adboardShadow1.png", "textures/3d/misc/adboardShadow2.png", "textures/3d/misc/shadow.png",
    "textures/3d/misc/tutCircle.png", "textures/3d/misc/benchShadow.png",
    "textures/3d/grass/grassLow.png", "textures/3d/grass/grass.png",
    "textures/3d/adboards/adboard1.png", "textures/3d/adboards/adboard2.png", "textures/3d/adboards/adboard3.png",
    "textures/3d/adboards/adboard4.png",
    "textures/3d/staticModels/ball.png", "textures/3d/staticModels/net.png", "textures/3d/staticModels/bench.png",
    "textures/3d/stadium/concrete.png", "textures/3d/stadium/board.png", "textures/3d/stadium/steps.png",
    "textures/3d/stadium/chairs.png", "textures/3d/stadium/back.png", "textures/3d/stadium/steps2.png",
    "textures/3d/player/skin.png", "textures/3d/player/hair.png", "textures/3d/player/shirt.png",
    "textures/3d/player/shirt1.png", "textures/3d/player/shirt2.png", "textures/3d/player/shirt3.png",
    "textures/3d/player/pants.png", "textures/3d/player/socks.png", "textures/3d/player/shoe.png",
    "textures/3d/player/gloves.png",
    "textures/2d/lobby/kits/shirt2D.png", "textures/2d/lobby/kits/pants2D.png", "textures/2d/lobby/kits/socks2D.png",
    "textures/2d/lobby/kits/shirt2D1.png", "textures/2d/lobby/kits/shirt2D2.png", "textures/2d/lobby/kits/shirt2D3.png",
    "textures/2d/lobby/misc/separator1.png", "textures/2d/lobby/misc/separator2.png",
    "textures/2d/lobby/misc/separator3.png", "textures/2d/lobby/misc/noimage.png",
    "sounds/default.wav", "sounds/app.wav", "sounds/boo.wav", "sounds/finalwhis.wav", "sounds/goal.wav",
    "sounds/goal2.wav", "sounds/horn.wav", "sounds/kick.wav", "sounds/near.wav", "sounds/post.wav", "sounds/whis.wav",
    "skins/KF/skin.qss",
};

// Checks only that each file exists; the tests below cover the contents.
TEST(AssetgenFiles, EveryNamedFileExists) {
    for (const char* f : kExpected) EXPECT_TRUE(QFile::exists(data() + "/" + f)) << f;
}

// Every PNG in the tree, not only the named ones, must load and measure 6 to 2048 pixels per side.
// One image that fails to load stops the test.
TEST(AssetgenFiles, EveryPngLoadsAtASensibleSize) {
    for (const QString& f : allFiles(data())) {
        if (!f.endsWith(".png")) continue;
        const QImage img = image(f);
        ASSERT_FALSE(img.isNull()) << qPrintable(f);
        EXPECT_GE(img.width(), 6) << qPrintable(f);
        EXPECT_GE(img.height(), 6) << qPrintable(f);
        EXPECT_LE(img.width(), 2048) << qPrintable(f);
        EXPECT_LE(img.height(), 2048) << qPrintable(f);
    }
}

// Sizes the drawing code depends on: sprites are drawn at their image size.
TEST(AssetgenFiles, HudImagesHaveTheSizesTheScreenNeeds) {
    // The ready button's size is the reference that every other button state must match exactly.
    const QSize button = image("textures/2d/ingame/gui/ready.png").size();
    // The button x positions 125, 219 and 313 step by 94, so a wider button would run into its
    // neighbour.
    EXPECT_LE(button.width(), 94) << "buttons stand 94 apart";
    for (const char* b : {"ready", "readyh", "quit", "quith", "change", "changeh", "next", "nexth", "tryAgain",
                          "tryAgainh"})
        EXPECT_EQ(image(QString("textures/2d/ingame/gui/%1.png").arg(b)).size(), button) << b;
    EXPECT_EQ(image("textures/2d/ingame/misc/cursor.png").size(), QSize(29, 29));
    EXPECT_EQ(image("textures/2d/ingame/powerbar/power.png").width(), 150);
    // The panel at (112, 134) holds the buttons at y 586 and the rows from x 220 to 660.
    const QSize panel = image("textures/2d/ingame/gui/panel.png").size();
    // The rightmost button starts at x 313, so the panel drawn from x 112 must reach at least that
    // button's right edge.
    EXPECT_GE(112 + panel.width(), 313 + button.width());
    // Likewise, the button row at y 586 plus the button height must lie inside the panel drawn
    // from y 134.
    EXPECT_GE(134 + panel.height(), 586 + button.height());
    EXPECT_GE(112 + panel.width(), 760);
    for (int k = 1; k <= 3; ++k)
        EXPECT_EQ(image(QString("textures/2d/lobby/misc/separator%1.png").arg(k)).height(), 16) << k;
}

// A pixel counts as line white only when all three channels exceed 170.
bool lineWhite(QRgb p) { return qRed(p) > 170 && qGreen(p) > 170 && qBlue(p) > 170; }

// The radar's backgrounds are drawn centred on the radar's centre, which the
// client maps the touchlines and goal lines round: 102 and 128 units away
// behind a goal, 101.8 and 128.5 from the side. The lines are drawn there,
// with room round them, and nothing of the scene shows through.
TEST(AssetgenFiles, RadarFieldsOpaqueWithTheirLinesWhereTheDotsAreMapped) {
    struct Row {
        const char* file;
        QSize size;
        double across, along;  // half width and half length in the image's x, y
    } rows[] = {{"smallfield", QSize(216, 268), 102, 128}, {"smallfield2", QSize(270, 216), 128.5, 101.8}};
    for (const Row& r : rows) {
        const QImage img = image(QString("textures/2d/ingame/radar/%1.png").arg(r.file));
        ASSERT_EQ(img.size(), r.size) << r.file;
        // Any pixel with alpha below 255 is counted as see-through.
        int seeThrough = 0;
        for (int y = 0; y < img.height(); ++y)
            for (int x = 0; x < img.width(); ++x)
                if (qAlpha(img.pixel(x, y)) != 255) ++seeThrough;
        EXPECT_EQ(seeThrough, 0) << r.file;
        // The image is drawn centred on the radar's centre, so each mapped line sits at the image
        // centre plus or minus a half extent.
        const double cx = img.width() / 2.0, cy = img.height() / 2.0;
        // A white line within a pixel of the mapped line, half way along each side.
        auto whiteNear = [&](double x, double y, bool vertical) {
            // Scans three pixels across the line, floor(x) - 1 .. + 1 for a vertical line and
            // floor(y) - 1 .. + 1 for a horizontal one, allowing a pixel of rounding either way.
            for (int d = -1; d <= 1; ++d) {
                const int px = int(std::floor(x)) + (vertical ? d : 0), py = int(std::floor(y)) + (vertical ? 0 : d);
                if (lineWhite(img.pixel(px, py))) return true;
            }
            return false;
        };
        // Each line is probed 20 units past the centre along its length.
        EXPECT_TRUE(whiteNear(cx - r.across, cy + 20, true)) << r.file << " left line";
        EXPECT_TRUE(whiteNear(cx + r.across, cy + 20, true)) << r.file << " right line";
        EXPECT_TRUE(whiteNear(cx + 20, cy - r.along, false)) << r.file << " top line";
        EXPECT_TRUE(whiteNear(cx + 20, cy + r.along, false)) << r.file << " bottom line";
        // A pixel four units outside the left line must not be white, so the line stays thin with
        // room beside it.
        EXPECT_FALSE(lineWhite(img.pixel(int(cx - r.across) - 4, int(cy) + 20))) << r.file << " margin";
    }
}

// The ball's shadow quad is 0.24 wide, the ball 0.057 across: the dark part
// of the shadow stays about the ball's size, or it reads as the ball.
TEST(AssetgenFiles, BallShadowNoWiderThanTheBall) {
    const QImage img = image("textures/3d/misc/ballShadow.png");
    ASSERT_FALSE(img.isNull());
    // left starts past the right edge and right before the left edge. If no pixel is dark enough,
    // right stays below left and the assert below fails.
    int left = img.width(), right = -1;
    for (int y = 0; y < img.height(); ++y)
        for (int x = 0; x < img.width(); ++x)
            if (qAlpha(img.pixel(x, y)) >= 32) {
                left = std::min(left, x);
                right = std::max(right, x);
            }
    ASSERT_GE(right, left) << "no shadow";
    // Pixel columns become world units through the 0.24-wide quad. Sixteen dark columns of a
    // 64-pixel image give 0.06, inside the allowed range of 0.0285 to 0.0741.
    const double width = (right - left + 1) * 0.24 / img.width();
    EXPECT_LE(width, 1.3 * 0.057);
    EXPECT_GE(width, 0.5 * 0.057);
}

// The whole images are compared, so one differing pixel or a different size is enough.
TEST(AssetgenFiles, HighlightedButtonsDifferFromNormalOnes) {
    for (const char* b : {"ready", "quit", "change", "next", "tryAgain"})
        EXPECT_NE(image(QString("textures/2d/ingame/gui/%1.png").arg(b)),
                  image(QString("textures/2d/ingame/gui/%1h.png").arg(b)))
            << b;
}

// Red and blue above 200 and green below 80, excluding the exact opaque magenta itself.
bool nearMagenta(QRgb p) { return qRed(p) > 200 && qBlue(p) > 200 && qGreen(p) < 80 && p != 0xffff00ff; }

// Tinting leaves exact magenta alone; a pixel close to it would turn pink.
TEST(AssetgenFiles, TemplatesUseExactMagentaOnly) {
    const char* const templates[] = {"3d/player/shirt", "3d/player/shirt1", "3d/player/shirt2", "3d/player/shirt3",
                                     "3d/player/pants", "3d/player/socks", "3d/player/shoe", "3d/player/skin",
                                     "3d/player/hair", "3d/player/gloves", "2d/lobby/kits/shirt2D",
                                     "2d/lobby/kits/shirt2D1", "2d/lobby/kits/shirt2D2", "2d/lobby/kits/shirt2D3",
                                     "2d/lobby/kits/pants2D", "2d/lobby/kits/socks2D"};
    for (const char* t : templates) {
        // Conversion to ARGB32 lets pixels compare directly with 0xffff00ff, whatever format the
        // file was stored in.
        const QImage img = image(QString("textures/%1.png").arg(t)).convertToFormat(QImage::Format_ARGB32);
        int magenta = 0, other = 0, fringe = 0;
        for (int y = 0; y < img.height(); ++y)
            for (int x = 0; x < img.width(); ++x) {
                const QRgb p = img.pixel(x, y);
                // A template must hold some exact magenta, some other pixels and no near-magenta
                // pixel at all.
                if (p == 0xffff00ff) ++magenta;
                else ++other;
                if (nearMagenta(p)) ++fringe;
            }
        EXPECT_GT(magenta, 0) << t;
        EXPECT_GT(other, 0) << t;
        EXPECT_EQ(fringe, 0) << t;
    }
}

// A pattern pixel replaces the shirt pixel; it keeps the shirt's shading.
TEST(AssetgenFiles, PatternsFollowTheirShirt) {
    const struct {
        const char* shirt;
        const char* prefix;
    } sets[] = {{"textures/3d/player/shirt.png", "textures/3d/player/shirt"},
                {"textures/2d/lobby/kits/shirt2D.png", "textures/2d/lobby/kits/shirt2D"}};
    // The three patterns of the 3D shirt and the three of the 2D kit shirt are each checked
    // against their base shirt at the same size.
    for (const auto& s : sets) {
        const QImage shirt = image(s.shirt).convertToFormat(QImage::Format_ARGB32);
        for (int k = 1; k <= 3; ++k) {
            const QImage pat = image(QString("%1%2.png").arg(s.prefix).arg(k)).convertToFormat(QImage::Format_ARGB32);
            ASSERT_EQ(pat.size(), shirt.size()) << s.prefix << k;
            int used = 0, wrong = 0;
            for (int y = 0; y < pat.height(); ++y)
                for (int x = 0; x < pat.width(); ++x) {
                    const QRgb p = pat.pixel(x, y);
                    // Magenta is where the pattern leaves the shirt alone. Every other pixel must
                    // equal the base shirt's pixel at the same place, and more than 100 of them
                    // must exist, so the pattern is not empty.
                    if (p == 0xffff00ff) continue;
                    ++used;
                    if (p != shirt.pixel(x, y)) ++wrong;
                }
            EXPECT_GT(used, 100) << s.prefix << k;
            EXPECT_EQ(wrong, 0) << s.prefix << k;
        }
    }
}

// The grass shows one half pitch: top edge = the end, bottom edge = centre
// line; the marks sit at the fractions every pitch size shares.
TEST(AssetgenFiles, GrassMarkingsLineUpWithThePitchProportions) {
    for (const char* f : {"textures/3d/grass/grass.png", "textures/3d/grass/grassLow.png"}) {
        const QImage g = image(f);
        const int w = g.width(), h = g.height();
        // Looks for white in a 5 x 5 block round the point (u, v), given as fractions of width and
        // height and clamped to the image. White here means red above 170 and blue above 150;
        // green is not checked.
        auto whiteAt = [&](double u, double v) {
            for (int dy = -2; dy <= 2; ++dy)
                for (int dx = -2; dx <= 2; ++dx) {
                    const QColor c = g.pixelColor(std::clamp(static_cast<int>(u * w) + dx, 0, w - 1),
                                                  std::clamp(static_cast<int>(v * h) + dy, 0, h - 1));
                    if (c.red() > 170 && c.blue() > 150) return true;
                }
            return false;
        };
        // u runs across the image with 0.5 in the middle, and v runs from the end (0) to the
        // centre line (1). The side lines sit at 0.5 ± 0.362, the goal line at v 0.185, the
        // penalty area's front at v 0.429 and its sides at u 0.5 ± 0.1915. The rows marked false
        // check plain grass, grass outside the side line and grass behind the goal line.
        const struct {
            const char* what;
            double u, v;
            bool white;
        } rows[] = {
            {"side line", 0.5 + 0.5 * 0.724, 0.6, true},
            {"other side line", 0.5 - 0.5 * 0.724, 0.6, true},
            {"goal line", 0.3, 1 - 0.815, true},
            {"penalty-area front", 0.5, 1 - 0.571, true},
            {"penalty-area side", 0.5 + 0.5 * 0.383, 0.3, true},
            {"centre line", 0.1, 0.999, true},
            {"plain grass", 0.3, 0.6, false},
            {"outside the side line", 0.05, 0.6, false},
            {"behind the goal line", 0.3, 0.08, false},
        };
        // Each failure names the texture and the mark that failed.
        for (const auto& r : rows) EXPECT_EQ(whiteAt(r.u, r.v), r.white) << f << ": " << r.what;
    }
}

// Source icons come from the folder given by KF_FLAG_ICON_DIR; a missing icon loads as a null
// image.
QImage icon(const char* name) { return QImage(QString(KF_FLAG_ICON_DIR "/%1.png").arg(name)).convertToFormat(QImage::Format_ARGB32); }

TEST(AssetgenFiles, FlagSheetHoldsTheIconsInCountryOrder) {
    const QImage sheet = image("textures/2d/flags.png").convertToFormat(QImage::Format_ARGB32);
    // 160 x 264 is a grid of 10 columns of 16-pixel-wide cells by 24 rows of 11-pixel-high cells,
    // 240 cells in all.
    ASSERT_EQ(sheet.size(), QSize(160, 264));
    const struct {
        int index;
        const char* icon;
        int dx, dy;  // where the icon's top-left lies inside its cell
    } rows[] = {{0, "gb", 0, 0},  {3, "se", 0, 0},        {57, "no", 0, 0},      {11, "ch", 2, 0},
                {170, "np", 3, 0}, {185, "me", 0, 0},     {231, "england", 0, 0}, {232, "scotland", 0, 0},
                {233, "wales", 0, 0}, {91, "cz", 0, 0},   {130, "br", 0, 0}};
    for (const auto& r : rows) {
        const QImage src = icon(r.icon);
        ASSERT_FALSE(src.isNull()) << r.icon;
        // Cell n sits at column n % 10 and row n / 10, so index 57 starts at pixel (112, 55), plus
        // the icon's own offset.
        const int cx = (r.index % 10) * 16 + r.dx, cy = (r.index / 10) * 11 + r.dy;
        int diff = 0;
        // Only the part of the icon that fits in a 16 x 11 cell is compared, and every compared
        // pixel must match exactly.
        for (int y = 0; y < std::min(src.height(), 11); ++y)
            for (int x = 0; x < std::min(src.width(), 16); ++x)
                if (sheet.pixel(cx + x, cy + y) != src.pixel(x, y)) ++diff;
        EXPECT_EQ(diff, 0) << "cell " << r.index << " (" << r.icon << ")";
    }
    // Counts the cell's pixels with any opacity; a full cell has 16 x 11 = 176.
    auto cellAlpha = [&](int n) {
        int opaque = 0;
        for (int y = 0; y < 11; ++y)
            for (int x = 0; x < 16; ++x) opaque += qAlpha(sheet.pixel((n % 10) * 16 + x, (n / 10) * 11 + y)) > 0;
        return opaque;
    };
    // Cells without an icon hold a fully opaque placeholder, while unused cells and cells past the
    // table stay fully transparent.
    EXPECT_EQ(cellAlpha(180), 176) << "Jersey has no icon: placeholder";
    EXPECT_EQ(cellAlpha(187), 176) << "Antarctica has no icon: placeholder";
    EXPECT_EQ(cellAlpha(229), 0) << "unused index";
    EXPECT_EQ(cellAlpha(239), 0) << "beyond the table";
}

// format is the WAV format tag. samples holds the data read as 16-bit values, with all channels
// interleaved. Every field stays 0 and samples stays empty when the bytes are not a RIFF WAVE.
struct Wav {
    int channels = 0, rate = 0, bits = 0, format = 0;
    std::vector<std::int16_t> samples;
};

// Walks the RIFF chunks after the 12-byte header, reading little-endian fields. The fmt chunk
// gives the format tag at offset 8, channels at 10, rate at 12 and bits at 22. A data chunk whose
// full length fits in the buffer is copied into samples.
Wav readWav(const QByteArray& b) {
    Wav w;
    if (b.size() < 12 || std::memcmp(b.data(), "RIFF", 4) != 0 || std::memcmp(b.data() + 8, "WAVE", 4) != 0) return w;
    // Bytes are cast to unsigned char before shifting, so values above 127 do not sign-extend.
    auto u16 = [&](int o) { return static_cast<int>(static_cast<unsigned char>(b[o]) | (static_cast<unsigned char>(b[o + 1]) << 8)); };
    auto u32 = [&](int o) { return static_cast<std::uint32_t>(u16(o)) | (static_cast<std::uint32_t>(u16(o + 2)) << 16); };
    int o = 12;
    while (o + 8 <= b.size()) {
        const std::uint32_t len = u32(o + 4);
        if (std::memcmp(b.data() + o, "fmt ", 4) == 0) {
            w.format = u16(o + 8);
            w.channels = u16(o + 10);
            w.rate = static_cast<int>(u32(o + 12));
            w.bits = u16(o + 22);
        } else if (std::memcmp(b.data() + o, "data", 4) == 0 && o + 8 + static_cast<int>(len) <= b.size()) {
            // len / 2 drops an odd trailing byte. The memcpy reads the samples in host byte order,
            // while WAV data is little-endian.
            w.samples.resize(len / 2);
            std::memcpy(w.samples.data(), b.data() + o + 8, w.samples.size() * 2);
        }
        // Chunks are padded to an even length, so an odd len skips one extra byte. The walk stops
        // when fewer than 8 bytes remain for a chunk header.
        o += 8 + static_cast<int>(len + (len & 1));
    }
    return w;
}

TEST(AssetgenFiles, SoundsAreSixteenBitPcmOfUsefulLengths) {
    const struct {
        const char* name;
        double minSeconds, maxSeconds;
    } rows[] = {{"default", 10.2, 30}, {"app", 1, 10}, {"boo", 1, 10},    {"finalwhis", 1.5, 6},
                {"goal", 2, 10},       {"goal2", 2, 10}, {"horn", 0.5, 5}, {"kick", 0.05, 1},
                {"near", 0.8, 5},      {"post", 0.2, 3}, {"whis", 0.2, 3}};
    for (const auto& r : rows) {
        const Wav w = readWav(bytes(data() + "/sounds/" + r.name + ".wav"));
        EXPECT_EQ(w.format, 1) << r.name;
        EXPECT_EQ(w.bits, 16) << r.name;
        EXPECT_TRUE(w.rate == 22050 || w.rate == 44100) << r.name;
        ASSERT_GE(w.channels, 1) << r.name;
        // Seconds are samples / channels / rate, so 441000 stereo samples at 44100 Hz make 5 s.
        // max(1, rate) keeps a missing fmt chunk from dividing by zero.
        const double seconds = static_cast<double>(w.samples.size()) / w.channels / std::max(1, w.rate);
        EXPECT_GE(seconds, r.minSeconds) << r.name;
        EXPECT_LE(seconds, r.maxSeconds) << r.name;
        int peak = 0;
        for (std::int16_t s : w.samples) peak = std::max(peak, std::abs(static_cast<int>(s)));
        // The loudest sample must exceed 3000 out of a possible 32767.
        EXPECT_GT(peak, 3000) << r.name << " is nearly silent";
    }
}

// Played as a loop, the last sample runs into the first one.
TEST(AssetgenFiles, CrowdLoopJoinsWithoutAClick) {
    const Wav w = readWav(bytes(data() + "/sounds/default.wav"));
    ASSERT_GT(w.samples.size(), 1000u);
    // step is the largest jump between neighbouring samples, and the seam from the last sample to
    // the first must be no larger. If the largest inner step is 500, a seam of 600 fails.
    int step = 0;
    for (std::size_t i = 1; i < w.samples.size(); ++i)
        step = std::max(step, std::abs(w.samples[i] - w.samples[i - 1]));
    const int join = std::abs(w.samples.front() - w.samples.back());
    EXPECT_LE(join, step) << "the seam is a bigger jump than anywhere inside";
}

TEST(AssetgenFiles, SkinsAreStyleSheetsWithTheirImages) {
    // Every skin folder, not only KF, must be a style sheet that mentions each listed widget class
    // and has more than three loadable skin: images. At least two skins must exist.
    const QStringList skins = QDir(data() + "/skins").entryList(QDir::Dirs | QDir::NoDotAndDotDot);
    EXPECT_TRUE(skins.contains("KF"));
    EXPECT_GE(skins.size(), 2);
    for (const QString& s : skins) {
        const QString dir = data() + "/skins/" + s;
        const QString sheet = QString::fromUtf8(bytes(dir + "/skin.qss"));
        for (const char* w : {"QWidget", "QPushButton", "QLineEdit", "QComboBox", "QCheckBox", "QScrollBar",
                              "QListWidget", "QTabWidget"})
            EXPECT_TRUE(sheet.contains(w)) << qPrintable(s) << " " << w;
        // Captures the file name inside url(skin:...) up to the closing parenthesis; each name is
        // resolved inside the skin's own folder.
        QRegularExpressionMatchIterator it = QRegularExpression("url\\(skin:([^)]+)\\)").globalMatch(sheet);
        int images = 0;
        while (it.hasNext()) {
            const QString file = it.next().captured(1);
            ++images;
            EXPECT_FALSE(QImage(dir + "/" + file).isNull()) << qPrintable(s + "/" + file);
        }
        EXPECT_GT(images, 3) << qPrintable(s);
    }
}

}  // namespace
