// What the match window shows, checked on its own frames: the tutorial's
// completion screen lies over everything of the playing frame under it, and a
// script's screenshot shows exactly its own frame. Pixels are classified with
// wide margins, so the checks hold on any GL driver.
#include <QEventLoop>
#include <QTimer>
#include <Qt>

#include <functional>

#include "app/inputscript.h"
#include "match/tutorial.h"
#include "e2e_fixture.h"

using namespace kf;
using namespace kf::e2e;

namespace {

// The panel of the completion screen, in pixels of the 1024 x 768 window.
const QRect kPanel(112, 134, 800, 520);
// The radar's dark frame along its left edge; neither grass nor stands are this dark.
const QRect kRadarFrame(8, 100, 2, 200);

bool darkFrame(QRgb c) { return qGray(c) < 45; }
// Bright green: the radar's pitch (or grass) where nothing covers it. The
// completion panel is dark blue, and the little of the grass showing through
// it stays dark.
bool brightGreen(QRgb c) { return qGreen(c) > 80 && qGreen(c) > qBlue(c) + 30 && qGreen(c) > qRed(c) + 30; }

int countIn(const QImage& img, const QRect& area, const std::function<bool(QRgb)>& pred) {
    int n = 0;
    for (int y = area.top(); y <= area.bottom(); ++y)
        for (int x = area.left(); x <= area.right(); ++x)
            if (pred(img.pixel(x, y))) ++n;
    return n;
}

class Readability : public MatchWindowTest {
protected:
    void TearDown() override {
        app->beforeFrame = nullptr;
        settings.hideRadar = false;
    }
};

}  // namespace

// Step 1 played to its end: the completion screen shows with nothing of the
// playing frame (radar, power bar, instructions) over its panel.
TEST_F(Readability, CompletionScreenIsOnTopOfThePlayingFrame) {
    start(kFirstTutorialStage);
    const QImage playing = app->grabFrame();
    ASSERT_FALSE(playing.isNull());
    EXPECT_GT(countIn(playing, kRadarFrame, darkFrame), 300) << "the radar shows while the step runs";
    while (!practiceWorld.stageDone) {
        const int area = target();
        ASSERT_TRUE(runUntil([&] {
            pointAt(tutorialTarget(area));
            return practiceWorld.stageTarget > area || practiceWorld.stageDone;
        }, 1200)) << "area " << area;
    }
    pointAtScreen(1000, 740);  // the cursor off the panel
    frame(3);
    const QImage done = app->grabFrame();
    ASSERT_FALSE(done.isNull());
    screenshot("readability-completion");
    EXPECT_LT(countIn(done, kPanel, brightGreen), kPanel.width() * kPanel.height() / 200)
        << "the radar drawn over the completion screen";
    // The panel reads dark: its blue over everything else.
    const int dark = countIn(done, kPanel.adjusted(20, 60, -20, -100), [](QRgb c) {
        return qGray(c) < 90 && qBlue(c) >= qGreen(c) - 8 && qBlue(c) >= qRed(c);
    });
    EXPECT_GT(dark, (kPanel.width() - 40) * (kPanel.height() - 160) * 9 / 10);
    // The power bar's light frame is gone with the rest of the playing HUD.
    EXPECT_EQ(countIn(done, QRect(437, 710, 150, 14), [](QRgb c) { return qGray(c) > 180; }), 0);
}

// A screenshot at frame N shows the events of frame N and none of N + 1:
// F10 at frame 2 hides the radar, at frame 3 brings it back.
TEST_F(Readability, ScriptScreenshotShowsItsOwnFrame) {
    start(0);
    QTemporaryDir dir;
    const std::string shot = dir.path().toStdString() + "/frame";
    std::vector<TScriptEvent> events;
    std::string error;
    ASSERT_TRUE(parseInputScript("1 screenshot " + shot + "1.png\n"
                                 "2 key F10\n"
                                 "2 screenshot " + shot + "2.png\n"
                                 "3 screenshot " + shot + "3.png\n"
                                 "3 key F10\n"
                                 "5 quit\n",
                                 &events, &error))
        << error;
    QEventLoop loop;
    TInputScript script(std::move(events), [&loop] { QTimer::singleShot(0, &loop, [&loop] { loop.quit(); }); });
    attachScript(*app, script);
    QTimer::singleShot(20000, &loop, [&loop] { loop.quit(); });
    app->setTimerEnabled(true);
    loop.exec();
    app->setTimerEnabled(false);
    const bool radar[] = {true, false, true};
    for (int n = 1; n <= 3; ++n) {
        const QImage img(QString::fromStdString(shot + std::to_string(n) + ".png"));
        ASSERT_FALSE(img.isNull()) << "frame " << n << " not saved";
        const int frame = countIn(img, kRadarFrame, darkFrame);
        if (radar[n - 1]) EXPECT_GT(frame, 300) << "the radar in frame " << n;
        else EXPECT_LT(frame, 20) << "no radar in frame " << n;
    }
    // Frame 0 is drawn before a grab could be asked for.
    events.clear();
    EXPECT_FALSE(parseInputScript("0 screenshot a.png\n", &events, &error));
    EXPECT_NE(error.find("frame 1 or later"), std::string::npos) << error;
}
