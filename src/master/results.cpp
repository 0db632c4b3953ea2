#include "master/results.h"

#include <array>
#include <utility>

#include "proto/resultcodes.h"

namespace kf {

namespace {

using TEffect = std::function<void()> TResultEffects::*;

constexpr std::array<std::pair<int, TEffect>, 9> kEffects{{
    {kResultTrainingServerGone, &TResultEffects::trainingServerGone},
    {kResultServerFull, &TResultEffects::serverFull},
    {kResultInvited, &TResultEffects::invited},
    {kResultInvitationsChanged, &TResultEffects::invitationsChanged},
    {kResultHidePages, &TResultEffects::hidePages},
    {kResultChallengeServerGone, &TResultEffects::challengeServerGone},
    {kResultTeamChanged, &TResultEffects::teamChanged},
    {kResultNoSpectators, &TResultEffects::spectatorsOff},
    {kResultPlayerChanged, &TResultEffects::playerChanged},
}};

}  // namespace

TEffect resultEffect(int code) {
    for (const auto& [c, effect] : kEffects)
        if (c == code) return effect;
    return nullptr;
}

void applyResult(int code, const TResultEffects& effects, const TResultOutput& out) {
    const TResultText shown = resultText(code);
    if (shown.show == TResultShow::messageBox && out.messageBox) out.messageBox(shown.text);
    if (shown.show == TResultShow::infoLine && out.infoLine) out.infoLine(shown.text);
    if (TEffect effect = resultEffect(code); effect && effects.*effect) (effects.*effect)();
}

}  // namespace kf
