// Which host the client talks to.

#include <gtest/gtest.h>

#include "net/webhost.h"

using namespace kf;

// Rows check the precedence. The local flag always gives loopback. Otherwise a nonblank option
// wins, then the environment with its spaces trimmed, then loopback. An option of spaces alone
// counts as empty.
TEST(WebHost, LocalMarkerThenOptionThenEnvironmentThenLoopback) {
    const struct {
        bool local;
        const char* option;
        const char* environment;
        const char* host;
    } rows[] = {
        {true, "10.0.0.5", "10.0.0.6", "127.0.0.1"},
        {false, "10.0.0.5", "10.0.0.6", "10.0.0.5"},
        {false, "", "10.0.0.6", "10.0.0.6"},
        {false, "  ", " kick.example ", "kick.example"},
        {false, "", "", "127.0.0.1"},
    };
    for (const auto& row : rows)
        EXPECT_EQ(chooseWebHost(row.local, row.option, row.environment), row.host)
            << row.local << " '" << row.option << "' '" << row.environment << "'";
}
