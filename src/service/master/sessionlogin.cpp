// Verification, registration and login of a master session.

#include "service/master/session.h"

#include "core/cp1252.h"
#include "proto/resultcodes.h"
#include "proto/servicenotice.h"
#include "proto/verify.h"
#include "service/master/fields.h"
#include "service/master/hub.h"
#include "service/master/loginreply.h"
#include "service/store/login.h"
#include "service/store/store.h"
#include "service/store/storeworker.h"

#include <QPointer>
#include <QTimer>

#include <algorithm>

namespace kf {

void TMasterSession::onVerify(const TVerifyToServer& m) {
    // Ignored when verification is off or already passed, so a repeated answer changes nothing.
    if (!hub_.settings().verifyClients || verified_) return;
    // The expected answer depends on this connection's challenge and on the configured client
    // version.
    const TVerifyAnswer expected = verifyAnswer(challenge_, hub_.settings().clientVersion.toStdString());
    if (m.answer != expected) {
        qCInfo(lcMaster) << peerAddress_ << "failed the verification";
        close("wrong verification answer");
        return;
    }
    // mayAuthenticate refuses logins and registrations until this is set, when verification is on.
    verified_ = true;
}

bool TMasterSession::mayAuthenticate(const TStr<4>& clientVersion) {
    // One check at a time, and none once logged in: a client cannot queue
    // password work faster than it is answered.
    if (authPending_ || loggedIn_) return false;
    // A different version closes the connection rather than answering with a result code.
    if (clientVersion.view() != hub_.settings().clientVersion.toStdString()) {
        close("another client version");
        return false;
    }
    if (hub_.settings().verifyClients && !verified_) {
        close("not verified");
        return false;
    }
    // Cleared only when the delayed answer is sent, so a second attempt is refused while the delay
    // runs.
    authPending_ = true;
    authStarted_ = hub_.nowMs();
    // The delay is chosen per peer address. answerAuthentication holds every answer until
    // authStarted_ plus this delay has passed.
    authDelayMs_ = hub_.limits().loginDelayMs(peerAddress_, authStarted_);
    return true;
}

void TMasterSession::answerAuthentication(std::function<void()> answer) {
    // No delay means the answer is sent at once.
    if (authDelayMs_ <= 0) {
        answer();
        return;
    }
    // One millisecond more, as the clock counts whole ones: the delay is a lower bound.
    const qint64 remaining = authStarted_ + authDelayMs_ + 1 - hub_.nowMs();
    // Example: started at 1000 with a 300 ms delay and now 1150: remaining is 151 ms. If the check
    // itself took longer than the delay, the answer goes at once.
    if (remaining <= 0) {
        answer();
        return;
    }
    // Precise: a coarse timer may fire early.
    QTimer::singleShot(std::chrono::milliseconds(remaining), Qt::PreciseTimer, this, std::move(answer));
}

// Every refusal goes through the delay, so a wrong password is answered no faster than a right
// one.
void TMasterSession::refuseLogin(std::uint8_t code) {
    answerAuthentication([this, code] {
        authPending_ = false;
        sendResult(code);
    });
}

// The address made too many accounts lately: the client is told so, and
// how long it has to wait, rather than that the name or password is wrong.
void TMasterSession::refuseRegistrationForNow() {
    const qint64 waitMs = hub_.limits().registrationWaitMs(peerAddress_, hub_.nowMs());
    // Rounds up to whole minutes. For example, 61000 ms becomes 2 minutes and 0 ms becomes 1
    // minute; the clamp caps the value at 255 so it fits the notice's byte.
    const qint64 minutes = std::clamp<qint64>((waitMs + 59999) / 60000, 1, 255);
    answerAuthentication([this, minutes] {
        authPending_ = false;
        send(makeServiceNotice(TServiceNotice::tooManyRegistrations, static_cast<std::uint8_t>(minutes)));
    });
}

void TMasterSession::onLogin(const TLoginToServer& m) {
    if (!mayAuthenticate(m.clientVersion)) return;
    if (!validUserNameField(m.username.view()) || !validPasswordField(m.password.view())) {
        // A malformed name or password is counted as a failed login for the address, like a wrong
        // password.
        hub_.limits().loginFailed(peerAddress_, hub_.nowMs());
        refuseLogin(kResultBadLogin);
        return;
    }
    // The bytes are copied using the field's own size, not up to a terminating NUL.
    const QByteArray password(m.password.chars, m.password.size());
    const QString name = QString::fromLatin1(m.username.view());
    // self becomes null if the session is destroyed while the check waits in the queue or runs.
    QPointer<TMasterSession> self(this);
    TMasterHub& hub = hub_;
    hub_.authQueue().enqueue(this, [self, &hub, name, password](QObject* context, std::function<void()> finished) {
        checkLogin(hub.store(), hub.hasher(), name, password, context, [self, finished, password](TLoginCheck check) {
            // finished() comes first and does not depend on self, so the queue moves on even when
            // the session is gone.
            finished();
            if (self) self->onLoginChecked(check, password);
        });
    });
}

void TMasterSession::onLoginChecked(const TLoginCheck& check, const QByteArray& password) {
    if (closed_) return;
    // Every outcome other than Accepted gets the same answer and is counted as a failure for the
    // address.
    if (check.outcome != TLoginOutcome::Accepted) {
        hub_.limits().loginFailed(peerAddress_, hub_.nowMs());
        refuseLogin(kResultBadLogin);
        return;
    }
    const std::int32_t id = check.accountId;
    // The rehash is queued on its own and not awaited: the login completes whether or not the new
    // hash is ever stored.
    if (check.needsRehash && hub_.settings().rehashOnLogin) rehashPassword(id, password);
    // Even an accepted login waits out the delay before completeLogin reads the account.
    answerAuthentication([this, id] { completeLogin(id); });
}

// The stored hash has another cost than the service's: a new one waits its
// turn in the queue like any other password work, and is not made at all
// for a client that has left by then.
void TMasterSession::rehashPassword(std::int32_t accountId, const QByteArray& password) {
    QPointer<TMasterSession> self(this);
    TMasterHub& hub = hub_;
    hub_.authQueue().enqueue(this, [self, &hub, accountId, password](QObject* context, std::function<void()> finished) {
        // A session closed or destroyed by now gets no new hash, but the queue slot is still
        // released.
        if (!self || self->isClosed()) return finished();
        hub.hasher().hash(password, context, [&hub, accountId, finished](QByteArray hash) {
            finished();
            // An empty hash signals that hashing failed; the stored hash then stays as it was.
            if (hash.isEmpty()) return;
            // post expects no answer; a failed write is logged on the store thread.
            hub.store().post([accountId, hash](TStore& store) {
                if (store.setPasswordHash(accountId, hash) != TStoreStatus::Ok)
                    qCWarning(lcMaster) << "could not store the new password hash:" << store.lastError();
            });
        });
    });
}

void TMasterSession::onRegister(const TRegisterToServer& m) {
    if (!mayAuthenticate(m.clientVersion)) return;
    // Unlike a malformed login, a malformed registration is not counted with loginFailed.
    const bool valid = validUserNameField(m.username.view()) && validPasswordField(m.password.view()) &&
                       validEmailField(m.email.view());
    const QString name = QString::fromLatin1(m.username.view());
    if (!valid) {
        refuseLogin(kResultBadLogin);
        return;
    }
    // cp1252ToUtf8 converts the email field before it is stored; the name stays Latin-1.
    const QString email = QString::fromStdString(cp1252ToUtf8(m.email.view()));
    const QByteArray password(m.password.chars, m.password.size());
    // This check runs before any hashing. A name taken between this check and createAccount is
    // still caught there as NameTaken.
    hub_.store().run<bool>(
        this, [name](TStore& store) { return store.findAccount(name).has_value(); },
        [this, name, email, password](bool taken) { onNameChecked(taken, name, email, password); });
}

// A taken name is answered at once, without spending a hash on it.
void TMasterSession::onNameChecked(bool taken, const QString& name, const QString& email, const QByteArray& password) {
    if (closed_) return;
    if (taken) {
        refuseLogin(kResultUsernameTaken);
        return;
    }
    // Asked only after the name has proved free, so a taken name never reaches the registration
    // limit.
    if (!hub_.limits().startRegistration(peerAddress_, hub_.nowMs())) {
        qCInfo(lcMaster) << peerAddress_ << "registers too often";
        refuseRegistrationForNow();
        return;
    }
    QPointer<TMasterSession> self(this);
    TMasterHub& hub = hub_;
    hub_.authQueue().enqueue(this, [self, &hub, name, email, password](QObject* context,
                                                                      std::function<void()> finished) {
        // Hashing runs in the same queue as login checks, and finished() again comes before self
        // is tested.
        hub.hasher().hash(password, context, [self, finished, name, email](QByteArray hash) {
            finished();
            if (self) self->onPasswordHashed(hash, name, email);
        });
    });
}

namespace {

struct TCreated {
    // Defaults to a failure with no id, as for TWritten.
    TStoreStatus status = TStoreStatus::DatabaseError;
    std::int32_t id = 0;
    QString error;
};

// What a login answer needs from the store, read on its thread together
// with the login's record.
struct TLoginRead {
    TLoginFacts reply;
    TPlayerFacts player;
    // Stays false unless both the account and its player facts were read.
    bool found = false;
    // Set only when the start counts were read in this task; otherwise the hub's cached counts
    // stay as they are.
    bool countsRead = false;
    QString error;
};

}  // namespace

// New accounts get no nation: the service serves a local network, whose
// private addresses no country database can place.
void TMasterSession::onPasswordHashed(const QByteArray& hash, const QString& name, const QString& email) {
    if (closed_) return;
    // An empty hash means hashing failed: the registration is refused and no account is created.
    if (hash.isEmpty()) {
        qCWarning(lcMaster) << "could not hash a password (out of memory?)";
        refuseLogin(kResultBadLogin);
        return;
    }
    hub_.store().run<TCreated>(
        this,
        [name, email, hash](TStore& store) {
            const TStoreResult<std::int32_t> created = store.createAccount(name, email, hash, kNoNation);
            return TCreated{created.status, created.value, store.lastError()};
        },
        [this, name](const TCreated& created) {
            // Another registration can take the name after onRegister's check; the client then
            // hears that the name is taken.
            if (created.status == TStoreStatus::NameTaken) return refuseLogin(kResultUsernameTaken);
            if (created.status != TStoreStatus::Ok) {
                storeFailed("register", created.status, created.error);
                return refuseLogin(kResultBadLogin);
            }
            // Called only after the account really exists.
            hub_.accountCreated();
            qCDebug(lcMaster) << name << "registered from" << peerAddress_;
            const std::int32_t id = created.id;
            // The new account is logged in through the same delayed path as a login.
            answerAuthentication([this, id] { completeLogin(id); });
        });
}

// A registration logs the new account in at once, as a login would.
void TMasterSession::completeLogin(std::int32_t accountId) {
    // The counts are read in the same store task only when the hub reports them stale, so logins
    // close together reuse the cached counts.
    const bool readCounts = hub_.startCountsStale();
    hub_.store().run<TLoginRead>(
        this,
        [accountId, readCounts](TStore& store) {
            TLoginRead read;
            std::optional<TAccount> account = store.account(accountId);
            const std::vector<TPlayerFacts> player = store.playerFacts({accountId});
            // Either read failing ends the login; the error is kept for the log.
            if (!account || player.empty()) {
                read.error = store.lastError();
                return read;
            }
            read.found = true;
            read.reply.account = std::move(*account);
            read.reply.membership = store.membership(accountId);
            // Only the number of inviting teams is sent.
            read.reply.pendingInvitations = static_cast<int>(store.invitingTeams(accountId).size());
            read.player = player.front();
            // A failure to record the login is only logged; the login goes ahead.
            if (store.recordLogin(accountId) != TStoreStatus::Ok)
                qCWarning(lcMaster) << "could not record the login:" << store.lastError();
            if (readCounts) {
                read.reply.startCounts = store.startCounts();
                read.countsRead = true;
            }
            return read;
        },
        [this](const TLoginRead& read) {
            // Cleared even for a closed session, before the closed_ check returns.
            authPending_ = false;
            if (closed_) return;
            if (!read.found) {
                storeFailed("login", TStoreStatus::NotFound, read.error);
                return sendResult(kResultBadLogin);
            }
            // The hub's counts are updated before sendLoginReply reads them back through
            // hub_.startCounts().
            if (read.countsRead) hub_.setStartCounts(read.reply.startCounts);
            sendLoginReply(read.reply, read.player);
        });
}

void TMasterSession::sendLoginReply(const TLoginFacts& stored, const TPlayerFacts& player) {
    // All the session's fields are set before sessionLoggedIn, so the hub sees the final name,
    // team and ban flag.
    loggedIn_ = true;
    playerId_ = player.playerId;
    userName_ = player.name;
    teamId_ = player.teamId;
    teamName_ = player.teamName;
    banned_ = player.banned;
    // A new session key and token are drawn for every login.
    sessionKey_ = randomSessionKey();
    token_ = randomToken();
    hub_.sessionLoggedIn(this);
    qCDebug(lcMaster) << userName_ << "logged in from" << peerAddress_;

    TLoginFacts facts = stored;
    // Every reply takes the hub's counts, whether or not this login re-read them.
    facts.startCounts = hub_.startCounts();
    facts.usersOnline = hub_.usersOnline();
    facts.sessionKey = sessionKey_;
    facts.token = token_;
    send(makeLoginReply(facts));
}

}  // namespace kf
