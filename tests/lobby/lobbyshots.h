#pragma once
// Photographs of lobby widgets for looking at: PNG files in lobby-shots/ of
// the build folder (KF_LOBBY_SHOT_DIR, set by the test's build rules).

#include <gtest/gtest.h>

#include <QApplication>
#include <QDir>
#include <QImage>
#include <QString>
#include <QWidget>

#include <vector>

#include "lobby/skins.h"

namespace kf::test {

// Keeps image under file; returns it for comparing with others.
inline QImage keepShot(const QImage& image, const QString& file) {
    const QString dir = QStringLiteral(KF_LOBBY_SHOT_DIR);
    QDir().mkpath(dir);
    EXPECT_TRUE(image.save(dir + "/" + file)) << file.toStdString();
    return image;
}

// Photographs w as it stands, without running the event loop: callers may be
// inside a modal dialog's handler.
inline QImage shootNow(QWidget& w, const QString& file) { return keepShot(w.grab().toImage(), file); }

// Photographs w once the events waiting (layouts, paints) are handled.
inline QImage shoot(QWidget& w, const QString& file) {
    QApplication::processEvents();
    return shootNow(w, file);
}

// Photographs w in every generated skin as name_SKIN.png; the first two
// must differ, or the skins do not reach w. The last skin stays applied.
inline void shootEverySkin(QWidget& w, const QString& name) {
    std::vector<QImage> shots;
    for (const QString& skin : lobbySkins()) {
        ASSERT_EQ(applySkin(skin), skin);
        shots.push_back(shoot(w, name + "_" + skin + ".png"));
    }
    ASSERT_GE(shots.size(), 2u);
    EXPECT_NE(shots[0], shots[1]) << name.toStdString() << ": the skins look the same";
}

}  // namespace kf::test
