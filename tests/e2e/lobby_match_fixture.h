#pragma once
// The lobby with the real match window attached (GL: runs under Xvfb), on a
// service and a configuration folder of the test's own. The lobby waits for
// its greeting; entering it is the test's (e2e::enterAs).

#include <gtest/gtest.h>

#include <QApplication>
#include <QTemporaryDir>

#include <memory>

#include "app/lobbyclient.h"
#include "app/matchwindow.h"
#include "config/settingsstore.h"
#include "modals.h"
#include "render/assets.h"
#include "service_fixture.h"

namespace kf::e2e {

class LobbyWithMatch : public ::testing::Test {
protected:
    void SetUp() override {
        setConfigDir(configDir.path());
        ASSERT_TRUE(service.start());
        lobby = std::make_unique<TLobbyClient>(lobbyOptions(workDir.path(), service.port()), assets);
        matchWindow = std::make_unique<TMyApp>(*lobby);
        matchWindow->setWindowed(true);
        matchWindow->initialise();
        lobby->attachMatchWindow(*matchWindow);
        lobby->show();
    }
    void TearDown() override {
        if (matchWindow) {
            waitForAssetLoaders();
            matchWindow->finalise();
        }
        setConfigDir({});
    }

    QApplication& app_ = lobbyApplication();
    QTemporaryDir serviceDir, configDir, workDir;
    TServiceProcess service{serviceDir.path()};
    test::TModals modals;
    TMatchAssets assets;
    std::unique_ptr<TLobbyClient> lobby;
    std::unique_ptr<TMyApp> matchWindow;  // goes before the lobby it is attached to
};

}  // namespace kf::e2e
