/*
 * Turns the service's command line into a TServiceOptions. One TOptionSet holds every option with
 * its default, and describe() registers those options plus help and the "admin" positional
 * argument, so parsing and the help text come from the same parser setup. parseServiceOptions runs
 * QCommandLineParser, then readSettings checks each value against its range and copies it into the
 * settings, then the positional words switch to admin mode. The first unusable value stops parsing
 * with a message in *error, and *options is only written once everything has passed.
 */
#include "service/options.h"

#include "proto/wirevalues.h"
#include "service/store/admin.h"

#include <QCommandLineParser>
#include <QDir>
#include <QStandardPaths>

namespace kf {

namespace {

struct TOptionSet {
    QCommandLineOption listen{"listen", "Address to listen on (default 127.0.0.1).", "address", "127.0.0.1"};
    QCommandLineOption port{"port", "Master-server port (default 14588; 0 picks a free one).", "port", "14588"};
    // This option has no default value, so readSettings uses isSet to choose between the given
    // folder and defaultDataDir().
    QCommandLineOption data{"data", "Data folder of the service (default " + defaultDataDir() + ").", "folder"};
    QCommandLineOption clientVersion{"client-version",
                                     QStringLiteral("Client version the service expects (default %1).")
                                         .arg(QLatin1String(kf::clientVersion)),
                                     "version", QString::fromLatin1(kf::clientVersion)};
    QCommandLineOption verify{"verify", "Send the verification challenge and close clients that answer wrongly."};
    QCommandLineOption fastHash{"fast-hash", "Cheapest password hashes: for tests and load runs only."};
    QCommandLineOption hashThreads{"hash-threads", "Threads for password hashes (default 2).", "count", "2"};
    QCommandLineOption perAddress{"max-per-address", "Connections per peer address (default 8).", "count", "8"};
    QCommandLineOption maxConnections{"max-connections", "Connections in all (default 20000).", "count", "20000"};
    QCommandLineOption registrations{"registrations", "Registrations per address in 10 minutes (default 10).",
                                     "count", "10"};
    QCommandLineOption idle{"idle-timeout", "Seconds a logged-in client may stay silent (default 60).", "seconds",
                            "60"};
    QCommandLineOption loginTimeout{"login-timeout", "Seconds a client may stay silent before login (default 900).",
                                    "seconds", "900"};
    QCommandLineOption announceRate{"announce-rate",
                                    "Logins per second told to everyone online; the others go to team mates "
                                    "(default 2; 0 tells everyone of every login).",
                                    "rate", "2"};

    void addTo(QCommandLineParser& parser) const {
        parser.addOptions({listen, port, data, clientVersion, verify, fastHash, hashThreads, perAddress,
                           maxConnections, registrations, idle, loginTimeout, announceRate});
    }
};

void describe(QCommandLineParser& parser, const TOptionSet& set) {
    parser.setApplicationDescription(
        "Kickfield service: the master server players host for their friends.\n"
        "Administration: kickfield-service [--data DIR] admin COMMAND (see below); it runs and exits.");
    parser.addHelpOption();
    set.addTo(parser);
    parser.addPositionalArgument("admin", "Run an administration command on the data folder:\n" + adminUsage(),
                                 "[admin COMMAND ...]");
    // Everything after "admin" belongs to the command, even a name starting with "-".
    parser.setOptionsAfterPositionalArgumentsMode(QCommandLineParser::ParseAsPositionalArguments);
}

// Parses one integer option and accepts it only within the inclusive range low..high. toInt fails
// on non-digits and on values too large for an int. The error names the option, for example
// "--port wants a whole number from 0 to 65535". On failure *out is left unchanged.
bool readInt(const QCommandLineParser& parser, const QCommandLineOption& option, int low, int high, int* out,
             QString* error) {
    bool ok = false;
    const int v = parser.value(option).toInt(&ok);
    if (!ok || v < low || v > high) {
        *error = QStringLiteral("--%1 wants a whole number from %2 to %3").arg(option.names().first()).arg(low).arg(high);
        return false;
    }
    *out = v;
    return true;
}

bool readSettings(const QCommandLineParser& parser, const TOptionSet& set, TServiceOptions* o, QString* error) {
    TMasterSettings& s = o->settings;
    // setAddress only accepts a literal IPv4 or IPv6 address, so a host name is rejected here.
    if (!o->listenAddress.setAddress(parser.value(set.listen))) {
        *error = "--listen wants an IP address, not " + parser.value(set.listen);
        return false;
    }
    int port = 0, idleSeconds = 0, loginSeconds = 0;
    // The || chain stops at the first bad option, so only that option is reported. Values read
    // before it have already been written into the local options, which are then thrown away.
    if (!readInt(parser, set.port, 0, 65535, &port, error) ||
        !readInt(parser, set.hashThreads, 1, 64, &s.hashThreads, error) ||
        !readInt(parser, set.perAddress, 1, 1000000, &s.maxConnectionsPerAddress, error) ||
        !readInt(parser, set.maxConnections, 1, 1000000, &s.maxConnections, error) ||
        !readInt(parser, set.registrations, 0, 1000000, &s.registrationsPerWindow, error) ||
        !readInt(parser, set.idle, 1, 86400, &idleSeconds, error) ||
        !readInt(parser, set.loginTimeout, 1, 86400, &loginSeconds, error))
        return false;
    o->port = static_cast<quint16>(port);
    // The 86400-second cap keeps the product within int: 86400 × 1000 = 86,400,000. The default of
    // 60 gives 60000 ms.
    s.idleTimeoutMs = idleSeconds * 1000;
    s.loginTimeoutMs = loginSeconds * 1000;
    bool ok = false;
    // Fractions are accepted, for example 0.5. Only negative values, and text that is not a
    // number, are refused.
    s.announceRate = parser.value(set.announceRate).toDouble(&ok);
    if (!ok || s.announceRate < 0) {
        *error = "--announce-rate wants a number of 0 or more";
        return false;
    }
    s.clientVersion = parser.value(set.clientVersion);
    // The greeting carries at most 5 characters of the code page.
    if (s.clientVersion.isEmpty() || s.clientVersion.size() > 5 || s.clientVersion.toLatin1() != s.clientVersion.toUtf8()) {
        *error = "--client-version wants 1 to 5 plain characters";
        return false;
    }
    s.verifyClients = parser.isSet(set.verify);
    // Both settings change only when the flag is given. Otherwise the defaults of TMasterSettings
    // stay as they are.
    if (parser.isSet(set.fastHash)) {
        s.passwordCost = TPasswordCost::cheapest();
        s.rehashOnLogin = false;
    }
    o->dataDir = parser.isSet(set.data) ? parser.value(set.data) : defaultDataDir();
    return true;
}

}  // namespace

QString defaultDataDir() {
    return QDir(QStandardPaths::writableLocation(QStandardPaths::GenericDataLocation))
        .filePath(QStringLiteral("Kickfield/service"));
}

// The help flag is read before readSettings, so a bad option value still fails even when --help is
// present. Any words after "admin" become adminArgs, which may be empty. Because of the mode set
// in describe(), "admin ban -x" gives {"ban", "-x"}.
bool parseServiceOptions(const QStringList& args, TServiceOptions* options, QString* error) {
    QCommandLineParser parser;
    TOptionSet set;
    describe(parser, set);
    if (!parser.parse(args)) {
        *error = parser.errorText();
        return false;
    }
    TServiceOptions o;
    o.help = parser.isSet(QStringLiteral("help"));
    if (!readSettings(parser, set, &o, error)) return false;
    const QStringList words = parser.positionalArguments();
    if (!words.isEmpty()) {
        if (words.first() != QLatin1String("admin")) {
            *error = "unknown command " + words.first() + " (only \"admin\" takes words)";
            return false;
        }
        o.admin = true;
        o.adminArgs = words.mid(1);
    }
    *options = o;
    return true;
}

// Builds a fresh parser the same way parseServiceOptions does, so the help text lists the same
// options and includes adminUsage().
QString serviceHelpText() {
    QCommandLineParser parser;
    TOptionSet set;
    describe(parser, set);
    return parser.helpText();
}

}  // namespace kf
