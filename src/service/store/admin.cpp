/*
 * Carries out administration commands on a TStore and turns every outcome into a TAdminResult: a
 * success flag plus a text for the operator. runAdminCommand matches the command word and the
 * exact argument count, then hands off to one admin function. Each of these looks up accounts or
 * teams by name, makes at most one store change, and maps the store status to a message. When a
 * lookup returns nothing, the store's lastError decides whether to report "not found" or a
 * database error.
 */
#include "service/store/admin.h"

#include "core/countries.h"
#include "core/cp1252.h"
#include "core/reftables.h"
#include "service/store/store.h"

#include <QDateTime>

namespace kf {

namespace {

TAdminResult failed(const QString& text) { return {false, text}; }
TAdminResult done(const QString& text) { return {true, text}; }

QString quoted(const QString& s) { return QLatin1Char('"') + s + QLatin1Char('"'); }

QString noAccount(const QString& name) { return QStringLiteral("no account named %1").arg(quoted(name)); }
QString noTeam(const QString& name) { return QStringLiteral("no team named %1").arg(quoted(name)); }

QString databaseFailure(TStore& store) {
    return QStringLiteral("database error: %1").arg(store.lastError());
}

// What to say when a lookup found nothing: the store may have failed to read.
QString lookupFailure(TStore& store, const QString& notFound) {
    // An empty lastError is taken to mean the read worked and simply matched nothing.
    return store.lastError().isEmpty() ? notFound : databaseFailure(store);
}

// A nation with no code prints as "-". Codes are converted from code page 1252 to UTF-8 for
// output.
QString nationText(int nation) {
    const std::string code = countryCode(nation);
    return code.empty() ? QStringLiteral("-") : QString::fromStdString(cp1252ToUtf8(code));
}

// Zero or a negative value means no login was recorded. For example, 86400 prints as "1970-01-02
// 00:00 UTC".
QString timeText(std::int64_t seconds) {
    if (seconds <= 0) return QStringLiteral("never");
    return QDateTime::fromSecsSinceEpoch(seconds, Qt::UTC).toString(QStringLiteral("yyyy-MM-dd HH:mm")) +
           QStringLiteral(" UTC");
}

// Tries every role from Player to Master, inclusive. Each role matches either its number as text
// or its roleName compared without regard to letter case.
std::optional<TTeamRole> parseRole(const QString& text) {
    for (int role = int(TTeamRole::Player); role <= int(TTeamRole::Master); ++role) {
        if (text == QString::number(role) ||
            text.compare(QString::fromStdString(roleName(role)), Qt::CaseInsensitive) == 0)
            return TTeamRole(role);
    }
    return std::nullopt;
}

QString roleText(TTeamRole role) { return QString::fromStdString(roleName(int(role))); }

// setBanned is written even when the flag already has that value. The message compares against the
// value read before the write, so it can report "was banned already".
TAdminResult setBan(TStore& store, const QString& playerName, bool banned) {
    const std::optional<TAccount> account = store.findAccount(playerName);
    if (!account) return failed(lookupFailure(store, noAccount(playerName)));
    if (store.setBanned(account->id, banned) != TStoreStatus::Ok) return failed(databaseFailure(store));
    if (account->banned == banned)
        return done(QStringLiteral("%1 was %2 already").arg(account->name, banned ? "banned" : "not banned"));
    return done(QStringLiteral("%1 %2").arg(banned ? "Banned" : "Unbanned", account->name));
}

}  // namespace

// A negative field width in QString::arg pads on the right, which left-aligns the name, nation and
// banned columns. The id column is right-aligned in 6 characters.
TAdminResult adminListAccounts(TStore& store) {
    const std::vector<TAccountSummary> accounts = store.listAccounts();
    if (accounts.empty()) {
        // An empty list is only reported as "no accounts" when the store has no error.
        if (!store.lastError().isEmpty()) return failed(databaseFailure(store));
        return done(QStringLiteral("no accounts"));
    }
    QStringList lines{QStringLiteral("%1  %2  %3  %4  %5")
                          .arg(QStringLiteral("id"), 6)
                          .arg(QStringLiteral("name"), -int(kUserNameChars))
                          .arg(QStringLiteral("nation"), -6)
                          .arg(QStringLiteral("banned"), -6)
                          .arg(QStringLiteral("last login"))};
    for (const TAccountSummary& a : accounts)
        lines << QStringLiteral("%1  %2  %3  %4  %5")
                     .arg(a.id, 6)
                     .arg(a.name, -int(kUserNameChars))
                     .arg(nationText(a.nation), -6)
                     .arg(a.banned ? QStringLiteral("yes") : QStringLiteral("no"), -6)
                     .arg(timeText(a.lastLogin));
    return done(lines.join(QLatin1Char('\n')));
}

TAdminResult adminBan(TStore& store, const QString& playerName) { return setBan(store, playerName, true); }
TAdminResult adminUnban(TStore& store, const QString& playerName) { return setBan(store, playerName, false); }

// Any status other than the three handled here is reported as a database error.
TAdminResult adminCreateTeam(TStore& store, const QString& teamName, bool allowJoining) {
    const TStoreResult<std::int32_t> created = store.createTeam(teamName, allowJoining);
    switch (created.status) {
    case TStoreStatus::Ok:
        return done(QStringLiteral("Created team %1 (id %2)").arg(quoted(teamName)).arg(created.value));
    case TStoreStatus::NameTaken:
        return failed(QStringLiteral("a team named %1 exists already").arg(quoted(teamName)));
    case TStoreStatus::InvalidName:
        return failed(QStringLiteral("%1 is not a valid team name: 1 to %2 characters of a-z, A-Z, 0-9, "
                                     "blank and ' _ @ . - !, no blank at either end")
                          .arg(quoted(teamName))
                          .arg(int(kTeamNameChars)));
    default:
        return failed(databaseFailure(store));
    }
}

// The role is parsed first, so a bad role fails before any store lookup. A NotFound from addMember
// is reported as a missing account.
TAdminResult adminAddToTeam(TStore& store, const QString& playerName, const QString& teamName, const QString& role) {
    const std::optional<TTeamRole> parsedRole = parseRole(role);
    if (!parsedRole) return failed(QStringLiteral("unknown role %1: Player, Admin or Master").arg(quoted(role)));
    const std::optional<TAccount> account = store.findAccount(playerName);
    if (!account) return failed(lookupFailure(store, noAccount(playerName)));
    const std::optional<TTeam> team = store.findTeam(teamName);
    if (!team) return failed(lookupFailure(store, noTeam(teamName)));
    switch (store.addMember(team->id, account->id, *parsedRole)) {
    case TStoreStatus::Ok:
        return done(QStringLiteral("Added %1 to %2 as %3").arg(account->name, quoted(team->name), roleText(*parsedRole)));
    case TStoreStatus::AlreadyInTeam: {
        // Membership is read again only to name the other team. If that read fails, the message
        // shows empty quotes.
        const std::optional<TMembership> current = store.membership(account->id);
        return failed(QStringLiteral("%1 is in team %2 already")
                          .arg(account->name, quoted(current ? current->teamName : QString())));
    }
    case TStoreStatus::TeamFull:
        return failed(QStringLiteral("team %1 has %2 members already").arg(quoted(team->name)).arg(kMaxTeamMembers));
    case TStoreStatus::NotFound:
        return failed(noAccount(playerName));
    default:
        return failed(databaseFailure(store));
    }
}

// The team is taken from the player's current membership, so the command needs only the player's
// name.
TAdminResult adminRemoveFromTeam(TStore& store, const QString& playerName) {
    const std::optional<TAccount> account = store.findAccount(playerName);
    if (!account) return failed(lookupFailure(store, noAccount(playerName)));
    const std::optional<TMembership> current = store.membership(account->id);
    if (!current) return failed(lookupFailure(store, QStringLiteral("%1 is in no team").arg(account->name)));
    if (store.removeMember(current->teamId, account->id) != TStoreStatus::Ok) return failed(databaseFailure(store));
    return done(QStringLiteral("Removed %1 from %2").arg(account->name, quoted(current->teamName)));
}

QString adminUsage() {
    return QStringLiteral(
        "accounts                          list the accounts\n"
        "ban PLAYER                        ban an account\n"
        "unban PLAYER                      lift a ban\n"
        "create-team TEAM [closed]         create a team (closed: joining only by invitation)\n"
        "add-to-team PLAYER TEAM [ROLE]    make a player a member; ROLE Player (default), Admin or Master\n"
        "remove-from-team PLAYER           take a player out of the team");
}

// Each command needs an exact word count. For example, "create-team Reds closed" makes a team that
// is joined only by invitation, while "create-team Reds open" falls through to the usage message.
// With no words at all, value(0) is empty and the usage message is returned. The three-word
// add-to-team form leaves the role to adminAddToTeam's default.
TAdminResult runAdminCommand(TStore& store, const QStringList& args) {
    const QString command = args.value(0);
    const qsizetype n = args.size();
    if (command == QLatin1String("accounts") && n == 1) return adminListAccounts(store);
    if (command == QLatin1String("ban") && n == 2) return adminBan(store, args[1]);
    if (command == QLatin1String("unban") && n == 2) return adminUnban(store, args[1]);
    if (command == QLatin1String("create-team") && n == 2) return adminCreateTeam(store, args[1], true);
    if (command == QLatin1String("create-team") && n == 3 && args[2] == QLatin1String("closed"))
        return adminCreateTeam(store, args[1], false);
    if (command == QLatin1String("add-to-team") && (n == 3 || n == 4))
        return n == 4 ? adminAddToTeam(store, args[1], args[2], args[3]) : adminAddToTeam(store, args[1], args[2]);
    if (command == QLatin1String("remove-from-team") && n == 2) return adminRemoveFromTeam(store, args[1]);
    return failed(QStringLiteral("unknown command or wrong arguments: %1\n%2").arg(args.join(QLatin1Char(' ')), adminUsage()));
}

}  // namespace kf
