#pragma once
// The command line of the service program:
//   kickfield-service [options]                 serve until SIGTERM or SIGINT
//   kickfield-service [--data DIR] admin WORDS  run one administration command

#include "service/master/settings.h"

#include <QHostAddress>
#include <QString>
#include <QStringList>

namespace kf {

inline constexpr quint16 kDefaultMasterPort = 14588;

struct TServiceOptions {
    TMasterSettings settings;
    QHostAddress listenAddress{QHostAddress::LocalHost};
    quint16 port = kDefaultMasterPort;
    QString dataDir;            // the store's folder
    bool admin = false;         // run adminArgs and exit
    QStringList adminArgs;      // the words after "admin"
    bool help = false;          // print helpText() and exit
};

// The user's data folder of the service: <XDG data home>/Kickfield/service.
QString defaultDataDir();

// args include the program name first, as QCoreApplication::arguments().
// False with *error set when an option is unknown or its value is not usable.
bool parseServiceOptions(const QStringList& args, TServiceOptions* options, QString* error);
QString serviceHelpText();

}  // namespace kf
