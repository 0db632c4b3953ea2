#pragma once
// For the lobby's settings widgets: a fresh configuration folder with the
// settings loaded from it, and the modal dialogs the widgets open answered
// by modals.

#include <QString>

#include <memory>

#include "../config/configfixture.h"
#include "config/settings.h"
#include "config/settingsstore.h"
#include "lobbytestapp.h"
#include "modals.h"

class LobbySettingsFolder : public ConfigFolder {
protected:
    void SetUp() override {
        ConfigFolder::SetUp();
        lobbyTestApp();
        modals = std::make_unique<kf::test::TModals>();
        kf::loadSettings();
    }
    void TearDown() override {
        modals.reset();
        ConfigFolder::TearDown();
    }

    // The value as the store gives it back.
    QString stored(const QString& name) const { return kf::readSetting(name, QStringLiteral("(missing)")); }

    std::unique_ptr<kf::test::TModals> modals;
};
