#pragma once
// The client program with its lobby: the way players start it. The developer
// options (--practice, --tutorial, --user, --script, --screenshot,
// --quit-after, --windowed) instead open straight into the match window.

#include <QStringList>

class QApplication;

namespace kf {

// True when the command line holds none of the developer options.
bool lobbyWanted(const QStringList& arguments);

// Options (--host, --master-port, --config-dir), the single instance unless
// the "debug" marker exists, the log file, the lobby window with its master
// link, the match window; then the event loop until the lobby closes.
int runLobbyClient(QApplication& app);

}  // namespace kf
