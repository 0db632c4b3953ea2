/*
 * Applies the lobby's send rules in order: validation, cutting to the field sizes, question
 * commands, the cooldown, then the link. Each stopping point maps to a TSendOutcome for the
 * widgets.
 */
#include "chat/lobbychat.h"

#include <string>

#include "chat/ingamechat.h"
#include "core/log.h"
#include "core/owndata.h"

namespace kf {

namespace {

std::string cut(std::string_view s, std::size_t n) { return std::string(s.substr(0, n)); }

}  // namespace

TSendOutcome sendLobbyLine(int kind, std::string_view target, std::string_view text) {
    if (kind < chatUser || kind > chatOwnTeam || text.empty()) return TSendOutcome::ignored;
    // Own-team lines need a team id instead of a target; the other kinds need a target.
    if (kind == chatOwnTeam ? ownData.teamId == 0 : target.empty()) return TSendOutcome::ignored;
    // The text is cut before the command check, so a question reads its name from the cut line.
    const std::string line = cut(text, kChatTextChars);
    // Commands go before the flood limit: a question is never held back.
    if (chatQuestionCommand(line)) return TSendOutcome::question;
    if (chatCooldown > 0) return TSendOutcome::held;
    if (!sendChatLine(kind == chatOwnTeam ? ownData.teamName : cut(target, kChatTargetChars), line, kind))
        return TSendOutcome::notSent;
    return TSendOutcome::sent;
}

TSendOutcome sendPublicLine(std::string_view text) {
    if (text.empty()) return TSendOutcome::ignored;
    if (chatCooldown > 0) return TSendOutcome::held;
    if (!chatPlaces.masterLink) {
        logLine("Chat: public line not sent, no master link");
        showChatLine(kInfoSender, "", kNoMasterLinkText, chatInfo);
        // Reported as ignored rather than notSent, so the lobby keeps the text in its box.
        return TSendOutcome::ignored;
    }
    if (!chatPlaces.masterLink->sendPublicChat(cut(text, kChatTextChars))) return TSendOutcome::notSent;
    chatCooldown = kChatCooldownSeconds;
    return TSendOutcome::sent;
}

}  // namespace kf
