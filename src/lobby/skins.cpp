/*
 * Finds a skin's style sheet under the data folder and applies it to the whole application.
 * readSheet accepts only a name that is a single folder and reads its skin.qss as UTF-8. setSheet
 * points the "skin" search path at the folder before it sets the sheet. applySkin tries the named
 * skin first, then every other listed skin in order, and logs the substitution or the failure.
 */
#include "lobby/skins.h"

#include <QApplication>
#include <QDir>
#include <QFile>

#include <optional>

#include "config/settings.h"
#include "core/log.h"

namespace kf {

namespace {

QString skinFolder(const QString& name) { return dataDir() + QStringLiteral("/skins/") + name; }

std::optional<QString> readSheet(const QString& name) {
    // A name is one folder: nothing that climbs out of "skins".
    if (name.isEmpty() || name.contains(QLatin1Char('/')) || name.contains(QLatin1Char('\\')) || name == QLatin1String(".") ||
        name == QLatin1String(".."))
        return std::nullopt;
    // For example, "Night" reads "<data>/skins/Night/skin.qss".
    QFile file(skinFolder(name) + QStringLiteral("/skin.qss"));
    if (!file.open(QIODevice::ReadOnly)) return std::nullopt;
    return QString::fromUtf8(file.readAll());
}

void setSheet(const QString& name, const QString& sheet) {
    // The search path first: the sheet's url(skin:...) images resolve when it is set.
    QDir::setSearchPaths(QStringLiteral("skin"), {skinFolder(name)});
    // qobject_cast yields null when the instance is not a QApplication; then no sheet is set.
    if (auto* app = qobject_cast<QApplication*>(QCoreApplication::instance())) app->setStyleSheet(sheet);
}

}  // namespace

QStringList lobbySkins() { return skinNames(); }

QString applySkin(const QString& name) {
    if (std::optional<QString> sheet = readSheet(name)) {
        setSheet(name, *sheet);
        return name;
    }
    for (const QString& other : lobbySkins()) {
        // The requested name has already failed, so it is not tried twice.
        if (other == name) continue;
        if (std::optional<QString> sheet = readSheet(other)) {
            logLine("Skin \"" + name.toStdString() + "\" not found, using \"" + other.toStdString() + "\"");
            setSheet(other, *sheet);
            return other;
        }
    }
    logLine("No skin found in " + (dataDir() + QStringLiteral("/skins")).toStdString());
    // An empty name means that no sheet was set.
    return {};
}

}  // namespace kf
