/*
 * Applies a result code in two independent parts: its fixed text goes to the output its show kind
 * names, then the code's effect is looked up by a linear search of a nine-entry table and called
 * on the given TResultEffects.
 */
#include "master/results.h"

#include <array>
#include <utility>

#include "proto/resultcodes.h"

namespace kf {

namespace {

constexpr std::array<std::pair<int, TResultEffect>, 9> kEffects{{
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

TResultEffect resultEffect(int code) {
    for (const auto& [c, effect] : kEffects)
        if (c == code) return effect;
    // Codes missing from the table have no effect.
    return nullptr;
}

void applyResult(int code, TResultEffects& effects, TResultOutput& out) {
    const TResultText shown = resultText(code);
    if (shown.show == TResultShow::messageBox) out.resultBox(shown.text);
    if (shown.show == TResultShow::infoLine) out.resultLine(shown.text);
    // Calls the member function through the pointer, so kResultTeamChanged runs
    // effects.teamChanged() after any text.
    if (TResultEffect effect = resultEffect(code)) (effects.*effect)();
}

}  // namespace kf
