// Which command lines open the lobby and which go straight into a match.

#include <gtest/gtest.h>

#include "app/startup.h"

using namespace kf;

TEST(Startup, DeveloperOptionsSkipTheLobby) {
    const struct {
        QStringList args;
        bool lobby;
    } rows[] = {
        {{"client"}, true},
        {{"client", "--host", "10.0.0.2"}, true},
        {{"client", "--master-port=15000", "--config-dir", "/tmp/k"}, true},
        {{"client", "--practice"}, false},
        {{"client", "--tutorial"}, false},
        {{"client", "--windowed"}, false},
        {{"client", "--script", "a.txt"}, false},
        {{"client", "--screenshot=10:a.png"}, false},
        {{"client", "--quit-after", "100"}, false},
        {{"client", "--user", "Bob"}, false},
        {{"client", "--host", "h", "--", "--practice"}, true},  // after "--" nothing is an option
        {{"client", "--practiceground"}, true},                 // no such option: the lobby reports it
    };
    for (const auto& row : rows) EXPECT_EQ(lobbyWanted(row.args), row.lobby) << row.args.join(' ').toStdString();
}
