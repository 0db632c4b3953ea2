/*
 * Drives one client session. Incoming bytes go through the splitter into dispatch, which decodes
 * each record, drops those not allowed before login, and calls the handler for its type. All
 * output passes through sendBytes, which puts whatever the outbox holds for this session in front,
 * so the client gets lines in the order they were routed. close and the destructor both report the
 * end to the hub. updateFacts keeps the name and team in step with the store and with the
 * registry's indexes.
 */
#include "service/master/session.h"

#include "service/master/hub.h"

#include <type_traits>
#include <variant>

namespace kf {

TMasterSession::TMasterSession(TMasterHub& hub, TLink& link, QString peerAddress, QObject* parent)
    : QObject(parent),
      hub_(hub),
      link_(link),
      peerAddress_(std::move(peerAddress)),
      splitter_(makeMasterSplitter(TDirection::toServer)),
      lastHeard_(hub.nowMs()),
      chatLines_(hub.settings().chatLineIntervalMs, hub.settings().chatLineBurst),
      infoRequests_(hub.settings().infoRequestIntervalMs, hub.settings().infoRequestBurst) {
    hub_.sessionStarted(this);
}

// Reports the end even for a session destroyed without close; after close the hub hears of it
// twice.
TMasterSession::~TMasterSession() { hub_.sessionEnded(this); }

void TMasterSession::start() {
    // The challenge goes first: a client answers it as it arrives, before
    // its answer to `hello` (which may be a login) can follow.
    if (hub_.settings().verifyClients) {
        // The challenge is kept so that the client's verify answer can be checked against it.
        challenge_ = randomChallenge();
        TVerifyToClient verify;
        verify.challenge = challenge_;
        send(verify);
    }
    THelloToClient hello;
    // The version travels as Latin-1 bytes; Qt turns characters outside Latin-1 into '?'.
    hello.clientVersion = hub_.settings().clientVersion.toLatin1().toStdString();
    send(hello);
}

void TMasterSession::receive(std::span<const std::uint8_t> bytes) {
    if (closed_) return;
    // Any bytes count as a sign of life, even when they do not complete a record.
    lastHeard_ = hub_.nowMs();
    const TSplitState state = splitter_.feed(bytes, [this](std::span<const std::uint8_t> record) {
        dispatch(record);
        // Once a handler closes the session, the splitter stops, so no further record of the same
        // batch is dispatched.
        if (closed_) splitter_.stop();
    });
    if (state == TSplitState::outOfStep) {
        // The unknown type is logged before the session closes.
        qCInfo(lcMaster) << peerAddress_ << "sent unknown type" << splitter_.outOfStepType();
        close("out of step");
    }
}

void TMasterSession::close(const char* reason) {
    if (closed_) return;
    // closed_ is set first, so calls made while closing, such as sendBytes or a second close,
    // return early.
    closed_ = true;
    splitter_.stop();
    if (loggedIn_) qCDebug(lcMaster) << userName_ << "leaves:" << reason;
    else qCDebug(lcMaster) << peerAddress_ << "closed:" << reason;
    hub_.sessionEnded(this);
    loggedIn_ = false;
    link_.close();
}

void TMasterSession::sendBytes(std::span<const std::uint8_t> bytes) {
    if (closed_) return;
    // Lines from others that wait in the outbox go first, in one write.
    std::vector<std::uint8_t> waiting = hub_.outbox().take(this);
    if (waiting.empty()) return link_.send(bytes);
    waiting.insert(waiting.end(), bytes.begin(), bytes.end());
    link_.send(waiting);
}

void TMasterSession::sendResult(std::uint8_t code) {
    TResultToClient result;
    result.code = code;
    send(result);
}

bool TMasterSession::acceptedBeforeLogin(int type) const {
    // These four types are the only ones dispatched before login.
    return type == TVerifyToServer::type || type == TRegisterToServer::type || type == TLoginToServer::type ||
           type == TKeepAliveToServer::type;
}

namespace {
// TOverload merges the lambdas into one callable for std::visit, and the guide below lets the
// template arguments be deduced from the lambdas.
template <class... F>
struct TOverload : F... {
    using F::operator()...;
};
template <class... F>
TOverload(F...) -> TOverload<F...>;
}  // namespace

void TMasterSession::dispatch(std::span<const std::uint8_t> record) {
    const std::optional<TMasterToServer> decoded = decodeMasterToServer(record);
    if (!decoded) return;  // the splitter hands on only whole known records
    // Each alternative carries a static type constant, which the visit reads without knowing which
    // alternative is held.
    const int type = std::visit([](const auto& m) { return int(std::decay_t<decltype(m)>::type); }, *decoded);
    // Before login, any other record is dropped with no answer.
    if (!loggedIn_ && !acceptedBeforeLogin(type)) return;
    // One named handler for every record: a record added to the catalogue
    // without one here does not compile.
    std::visit(TOverload{
                   [this](const TVerifyToServer& m) { onVerify(m); },
                   [this](const TRegisterToServer& m) { onRegister(m); },
                   [this](const TLoginToServer& m) { onLogin(m); },
                   [this](const TKeepAliveToServer&) { onKeepAlive(); },
                   [this](const TAppearanceToServer&) { onAppearance(); },
                   [this](const TSaveAppearanceToServer& m) { onSaveAppearance(m); },
                   [this](const TChangeUsernameToServer& m) { onChangeUsername(m); },
                   [this](const TLookingForTeamToServer& m) { onLookingForTeam(m); },
                   [this](const TSetNationalityToServer& m) { onSetNationality(m); },
                   [this](const TDeleteCareerToServer& m) { onDeleteCareer(m); },
                   [this](const TOnlineStatusToServer& m) { onOnlineStatus(m); },
                   [this](const TJoinRegionTeamToServer& m) { onJoinRegionTeam(m); },
                   [this](const TChatToServer& m) { onChat(m); },
                   [this](const TPublicChatToServer& m) { onPublicChat(m); },
                   [this](const TInfoToServer& m) { onInfo(m); },
                   // Training and challenge servers and matches.
                   [this](const TTrainingServersToServer& m) { notServedYet(m); },
                   [this](const TTrainingServerToServer& m) { notServedYet(m); },
                   [this](const TChallengeMatchesToServer& m) { notServedYet(m); },
                   [this](const TChallengeMatchToServer& m) { notServedYet(m); },
                   [this](const TOpponentInfoToServer& m) { notServedYet(m); },
                   [this](const TChallengeServersToServer& m) { notServedYet(m); },
                   [this](const TChallengeToServer& m) { notServedYet(m); },
                   [this](const TStartMatchToServer& m) { notServedYet(m); },
                   // Teams the players run.
                   [this](const TCreateTeamToServer& m) { notServedYet(m); },
                   [this](const TLeaveTeamToServer& m) { notServedYet(m); },
                   [this](const TInvitePlayerToServer& m) { notServedYet(m); },
                   [this](const TAnswerInvitationToServer& m) { notServedYet(m); },
                   [this](const TCancelInvitationToServer& m) { notServedYet(m); },
                   [this](const TSetRoleToServer& m) { notServedYet(m); },
                   [this](const TKickMemberToServer& m) { notServedYet(m); },
                   [this](const TTeamSettingsToServer& m) { notServedYet(m); },
                   [this](const TTeamsOnlineToServer& m) { notServedYet(m); },
                   [this](const TMembersOnlineToServer& m) { notServedYet(m); },
                   [this](const TJoinTeamToServer& m) { notServedYet(m); },
               },
               *decoded);
}

template <WireRecord M>
void TMasterSession::notServedYet(const M&) {
    qCDebug(lcMaster) << userName_ << "sent" << QLatin1String(M::name.data(), qsizetype(M::name.size()))
                      << "(not served yet)";
}

void TMasterSession::updateFacts(const TPlayerFacts& facts) {
    // Facts for another player, or any facts before login, are ignored.
    if (!loggedIn_ || facts.playerId != playerId_) return;
    banned_ = facts.banned;
    if (facts.name != userName_) {
        // The old name is kept because byName_ is still keyed by it; rename runs after userName_
        // changes, since it reads the new name from the session.
        const QString oldName = userName_;
        userName_ = facts.name;
        hub_.registry().rename(this, oldName);
    }
    // The team name has no index of its own, so it is simply overwritten.
    teamName_ = facts.teamName;
    if (facts.teamId != teamId_) {
        const std::int32_t oldTeam = teamId_;
        // As with the name, the old team is passed on because byTeam_ still holds the session
        // under that team.
        teamId_ = facts.teamId;
        hub_.registry().moveTeam(this, oldTeam);
    }
}

void TMasterSession::onKeepAlive() {
    TUsersOnlineToClient m;
    // Each keepAlive is answered with the current number of users online.
    m.usersOnline = hub_.usersOnline();
    send(m);
}

}  // namespace kf
