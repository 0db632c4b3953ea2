#pragma once
// Photographs of lobby widgets for looking at: PNG files in lobby-shots/ of
// the build folder (KF_LOBBY_SHOT_DIR, set by the test's build rules).

#include <gtest/gtest.h>

#include <QApplication>
#include <QDir>
#include <QImage>
#include <QString>
#include <QWidget>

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

}  // namespace kf::test
