#pragma once
// The administration commands of the service program: each takes the open
// store and returns the text to print and whether it succeeded. Names are
// looked up ignoring letter case.

#include <QString>
#include <QStringList>

namespace kf {

class TStore;

struct TAdminResult {
    bool ok = false;
    QString text;  // one or more lines, without a final newline
};

// One line per account: id, name, nation code ("-" for none), banned, last login (UTC).
TAdminResult adminListAccounts(TStore& store);
TAdminResult adminBan(TStore& store, const QString& playerName);
TAdminResult adminUnban(TStore& store, const QString& playerName);
TAdminResult adminCreateTeam(TStore& store, const QString& teamName, bool allowJoining = true);
// role: "Player", "Admin" or "Master" in any letter case, or 0, 1, 2.
TAdminResult adminAddToTeam(TStore& store, const QString& playerName, const QString& teamName,
                            const QString& role = QStringLiteral("Player"));
TAdminResult adminRemoveFromTeam(TStore& store, const QString& playerName);

// The command words and their arguments, as adminUsage() lists them.
TAdminResult runAdminCommand(TStore& store, const QStringList& args);
QString adminUsage();

}  // namespace kf
