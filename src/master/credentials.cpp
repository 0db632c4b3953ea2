#include "master/credentials.h"

#include "config/settingsstore.h"
#include "core/cp1252.h"

namespace kf {

namespace {

// The store keeps text; the session keeps bytes of the game's code page.
std::string fromStore(const QString& text) { return utf8ToCp1252(text.toStdString()); }
QString toStore(const std::string& bytes) { return QString::fromStdString(cp1252ToUtf8(bytes)); }

const QString kUsername = QStringLiteral("username");
const QString kPassword = QStringLiteral("password");
const QString kBan = QStringLiteral("gre");

}  // namespace

TSavedLogin readSavedLogin() {
    TSettingsBatch batch(TSettingsKey::Credentials);
    return {fromStore(readSetting(kUsername, {}, TSettingsKey::Credentials)),
            fromStore(readSetting(kPassword, {}, TSettingsKey::Credentials))};
}

void writeSavedLogin(const TSavedLogin& login) {
    TSettingsBatch batch(TSettingsKey::Credentials);
    writeSetting(kUsername, toStore(login.username), TSettingsKey::Credentials);
    writeSetting(kPassword, toStore(login.password), TSettingsKey::Credentials);
}

bool banMarkerSet() { return readSetting(kBan, {}, TSettingsKey::BanMarker) == QLatin1String("1"); }

void writeBanMarker() { writeSetting(kBan, QStringLiteral("1"), TSettingsKey::BanMarker); }

}  // namespace kf
