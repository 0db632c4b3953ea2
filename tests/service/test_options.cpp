/*
 * These tests cover the command-line parsing that fills the service's options and the master
 * settings inside them. parsed() expects success, and the tests check the defaults, where each
 * option lands, the conversion of seconds to milliseconds, the words taken after "admin", and the
 * values refused with an error.
 */
#include <gtest/gtest.h>

#include "service/options.h"

using namespace kf;

namespace {

// A program name is prepended because parseServiceOptions takes the whole argument list, with the
// first word being the program itself. If parsing fails, the error text goes into the failure
// message.
TServiceOptions parsed(QStringList args) {
    args.prepend("kickfield-service");
    TServiceOptions o;
    QString error;
    EXPECT_TRUE(parseServiceOptions(args, &o, &error)) << args.join(' ').toStdString() << ": " << error.toStdString();
    return o;
}

}  // namespace

TEST(ServiceOptions, Defaults) {
    const TServiceOptions o = parsed({});
    EXPECT_EQ(o.listenAddress, QHostAddress("127.0.0.1"));
    EXPECT_EQ(o.port, 14588);
    EXPECT_EQ(o.dataDir, defaultDataDir());
    EXPECT_TRUE(o.dataDir.endsWith("Kickfield/service"));
    EXPECT_EQ(o.settings.clientVersion, "0092");
    EXPECT_FALSE(o.settings.verifyClients);
    EXPECT_EQ(o.settings.passwordCost.opsLimit, TPasswordCost::standard().opsLimit);
    EXPECT_TRUE(o.settings.rehashOnLogin);
    EXPECT_EQ(o.settings.idleTimeoutMs, 60000);
    EXPECT_FALSE(o.admin);
}

// The timeouts are given in seconds and stored in milliseconds: 30 becomes 30000 and 120 becomes
// 120000. --fast-hash selects the cheapest password cost.
TEST(ServiceOptions, EveryOptionReachesTheSettings) {
    const TServiceOptions o = parsed({"--listen", "0.0.0.0", "--port", "0", "--data", "/tmp/kf", "--client-version",
                                      "0093", "--verify", "--fast-hash", "--hash-threads", "3", "--max-per-address",
                                      "5", "--max-connections", "99", "--registrations", "4", "--idle-timeout", "30",
                                      "--login-timeout", "120", "--announce-rate", "0.5"});
    EXPECT_EQ(o.listenAddress, QHostAddress("0.0.0.0"));
    EXPECT_EQ(o.port, 0);
    EXPECT_EQ(o.dataDir, "/tmp/kf");
    EXPECT_EQ(o.settings.clientVersion, "0093");
    EXPECT_TRUE(o.settings.verifyClients);
    EXPECT_EQ(o.settings.passwordCost.opsLimit, TPasswordCost::cheapest().opsLimit);
    EXPECT_EQ(o.settings.passwordCost.memLimit, TPasswordCost::cheapest().memLimit);
    EXPECT_FALSE(o.settings.rehashOnLogin) << "cheap test hashes must not replace real ones";
    EXPECT_EQ(o.settings.hashThreads, 3);
    EXPECT_EQ(o.settings.maxConnectionsPerAddress, 5);
    EXPECT_EQ(o.settings.maxConnections, 99);
    EXPECT_EQ(o.settings.registrationsPerWindow, 4);
    EXPECT_EQ(o.settings.idleTimeoutMs, 30000);
    EXPECT_EQ(o.settings.loginTimeoutMs, 120000);
    EXPECT_DOUBLE_EQ(o.settings.announceRate, 0.5);
}

// Options before "admin" are still parsed. Every word after it, even one starting with a dash, is
// kept as an admin argument.
TEST(ServiceOptions, AdminTakesEveryWordAfterIt) {
    const TServiceOptions o = parsed({"--data", "/tmp/kf", "admin", "ban", "-dash-"});
    EXPECT_TRUE(o.admin);
    EXPECT_EQ(o.adminArgs, (QStringList{"ban", "-dash-"}));
    EXPECT_EQ(o.dataDir, "/tmp/kf");
}

// Every argument list here must fail and must set a non-empty error. The cases include a port past
// 65535, a non-number, a client version that is empty, too long or non-ASCII, a zero timeout or
// thread count, a negative rate, an unknown option and a stray word.
TEST(ServiceOptions, UnusableValuesAreRefused) {
    const QStringList bad[] = {
        {"--port", "65536"},         {"--port", "x"},          {"--listen", "localhost.example"},
        {"--client-version", ""},    {"--client-version", "123456"}, {"--client-version", "\u00e9"},
        {"--idle-timeout", "0"},     {"--announce-rate", "-1"}, {"--hash-threads", "0"},
        {"--no-such-option"},        {"serve"},
    };
    for (QStringList args : bad) {
        args.prepend("kickfield-service");
        TServiceOptions o;
        QString error;
        EXPECT_FALSE(parseServiceOptions(args, &o, &error)) << args.join(' ').toStdString();
        EXPECT_FALSE(error.isEmpty());
    }
}
