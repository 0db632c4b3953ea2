// Time from starting the client program to its login page, against a real
// local service: the service is started once, then the client is started N
// times (fresh settings, state and runtime folders each time) and the time to
// the log line written when the greeting has shown the login page is taken.
// Run under a display: xvfb-run -a bench/bench_client_start [runs]
#include <QCoreApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QProcess>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <QThread>

#include <algorithm>
#include <cstdio>
#include <vector>

namespace {

const QString kBin = QStringLiteral(KF_RUNTIME_BIN);

// Starts the service on a free port and returns the port (0 on failure).
int startService(QProcess& service, const QString& dataDir) {
    service.setProgram(kBin + "/kickfield-service");
    service.setArguments({"--listen", "127.0.0.1", "--port", "0", "--data", dataDir, "--fast-hash"});
    service.start();
    if (!service.waitForStarted(5000)) return 0;
    QRegularExpression re("listening on 127\\.0\\.0\\.1:(\\d+)");
    QByteArray out;
    for (int i = 0; i < 100 && !re.match(QString::fromUtf8(out)).hasMatch(); ++i) {
        service.waitForReadyRead(100);
        out += service.readAllStandardOutput();
    }
    const auto m = re.match(QString::fromUtf8(out));
    return m.hasMatch() ? m.captured(1).toInt() : 0;
}

// One start of the client; milliseconds to the login page, or -1.
double clientToLoginPage(int port) {
    QTemporaryDir home;
    QDir(home.path()).mkpath("state");
    QDir(home.path()).mkpath("config");
    QDir(home.path()).mkpath("runtime");
    QFile::setPermissions(home.path() + "/runtime", QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
    QProcess client;
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.insert("XDG_STATE_HOME", home.path() + "/state");
    env.insert("XDG_RUNTIME_DIR", home.path() + "/runtime");
    env.insert("KICKFIELD_CONFIG_DIR", home.path() + "/config");
    client.setProcessEnvironment(env);
    client.setWorkingDirectory(home.path());
    client.setProgram(kBin + "/client");
    client.setArguments({"--host", "127.0.0.1", "--master-port", QString::number(port)});
    const QString log = home.path() + "/state/Kickfield/client.log";
    QElapsedTimer t;
    t.start();
    client.start();
    double ms = -1;
    while (t.elapsed() < 20000 && client.state() != QProcess::NotRunning) {
        QFile f(log);
        if (f.open(QIODevice::ReadOnly) && f.readAll().contains("login page shown")) {
            ms = double(t.nsecsElapsed()) / 1e6;
            break;
        }
        QThread::msleep(2);
    }
    client.terminate();
    if (!client.waitForFinished(5000)) client.kill();
    return ms;
}

}  // namespace

int main(int argc, char** argv) {
    QCoreApplication app(argc, argv);
    const int runs = argc > 1 ? std::max(1, atoi(argv[1])) : 10;
    QTemporaryDir data;
    QProcess service;
    const int port = startService(service, data.path());
    if (port == 0) {
        std::fprintf(stderr, "the service did not start\n");
        return 1;
    }
    std::vector<double> times;
    for (int i = 0; i < runs; ++i) {
        const double ms = clientToLoginPage(port);
        if (ms < 0) {
            std::fprintf(stderr, "run %d: no login page within 20 s\n", i + 1);
            return 1;
        }
        times.push_back(ms);
    }
    service.terminate();
    service.waitForFinished(5000);
    std::sort(times.begin(), times.end());
    std::printf("client start to login page, %d runs: median %.0f ms, min %.0f ms, max %.0f ms\n", runs,
                times[times.size() / 2], times.front(), times.back());
    return 0;
}
