// kickfield-service: the master server of a local Kickfield service, or one
// administration command on its data folder.

#include "service/master/accept.h"
#include "service/master/hub.h"
#include "service/net/listener.h"
#include "service/net/process.h"
#include "service/options.h"
#include "service/store/admin.h"
#include "service/store/store.h"
#include "service/store/storeworker.h"

#include <QCoreApplication>
#include <QDir>

#include <algorithm>
#include <cstdio>

#include <malloc.h>

using namespace kf;

namespace {

void printLine(std::FILE* to, const QString& text) {
    std::fprintf(to, "%s\n", qPrintable(text));
    std::fflush(to);
}

bool openStore(TStore& store, const QString& dataDir) {
    if (store.open(dataDir)) return true;
    printLine(stderr, QStringLiteral("kickfield-service: cannot use the database %1: %2")
                          .arg(QDir::toNativeSeparators(TStore::databasePath(dataDir)), store.lastError()));
    return false;
}

int runAdmin(const TServiceOptions& options) {
    TStore store;
    if (!openStore(store, options.dataDir)) return 1;
    const TAdminResult result = runAdminCommand(store, options.adminArgs);
    if (!result.text.isEmpty()) printLine(result.ok ? stdout : stderr, result.text);
    return result.ok ? 0 : 1;
}

// Descriptors the service keeps for itself beyond its clients: the
// database, its journal, the listening socket, the poller, the signal pipe.
constexpr long kSpareFiles = 64;

int serve(QCoreApplication& app, const TServiceOptions& options) {
    TMasterSettings settings = options.settings;
    const long files = raiseFileLimit();
    // More clients than descriptors would only fail later, at accept time.
    if (files > kSpareFiles) settings.maxConnections = int(std::min<long>(settings.maxConnections, files - kSpareFiles));
    // One malloc arena for all threads: the store's and the hashes' threads
    // allocate little, and an arena of their own would keep megabytes resident.
    mallopt(M_ARENA_MAX, 1);
    // The store lives on a thread of its own; the event loop never waits for it.
    TStoreWorker store;
    QString storeError;
    if (!store.start(options.dataDir, &storeError)) {
        printLine(stderr, QStringLiteral("kickfield-service: cannot use the database %1: %2")
                              .arg(QDir::toNativeSeparators(TStore::databasePath(options.dataDir)), storeError));
        return 1;
    }
    TQuitOnSignals quitOnSignals;
    TMasterHub hub(store, settings);
    TListener server(settings, hub.limits(), masterSessions(hub));
    serveMaster(server, hub);
    if (!server.listen(options.listenAddress, options.port)) {
        printLine(stderr, QStringLiteral("kickfield-service: cannot listen on %1:%2: %3")
                              .arg(options.listenAddress.toString())
                              .arg(options.port)
                              .arg(server.errorString()));
        return 1;
    }
    // End-to-end tests and launch scripts wait for this line.
    printLine(stdout, QStringLiteral("Kickfield service listening on %1:%2 (data: %3)")
                          .arg(options.listenAddress.toString())
                          .arg(server.port())
                          .arg(QDir::toNativeSeparators(options.dataDir)));
    const int code = app.exec();
    // Everyone online hears that the service stops before the sockets close.
    hub.closeAll();
    server.close();
    hub.hasher().waitForDone();
    store.stop();  // the writes already given are done first
    printLine(stdout, QStringLiteral("Kickfield service stopped"));
    return code;
}

}  // namespace

int main(int argc, char** argv) {
    QCoreApplication app(argc, argv);
    QCoreApplication::setApplicationName(QStringLiteral("kickfield-service"));
    TServiceOptions options;
    QString error;
    if (!parseServiceOptions(QCoreApplication::arguments(), &options, &error)) {
        printLine(stderr, "kickfield-service: " + error);
        return 2;
    }
    if (options.help) {
        printLine(stdout, serviceHelpText());
        return 0;
    }
    return options.admin ? runAdmin(options) : serve(app, options);
}
