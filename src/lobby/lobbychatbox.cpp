/*
 * Formats lobby chat lines and routes the chat's lobby lines into the newest window's chat box.
 * appendLobbyLine picks a lobby colour by message kind and builds "time sender (team) -- text",
 * with links made clickable only in the text. One file-level TBoxPlace holds the current box;
 * connectLobbyChatBox points it and chatPlaces.lobbyBox at the window's box, and clears both when
 * that box is destroyed.
 */
#include "lobby/lobbychatbox.h"

#include <QTextBrowser>

#include "chat/ingamechat.h"
#include "config/settings.h"
#include "core/owndata.h"
#include "lobby/chatbar.h"
#include "lobby/chattext.h"
#include "lobby/lobbywindow.h"

namespace kf {

// Index into settings.lobbyColors; for example a team message uses lobbyColors[3], and any
// unlisted kind uses 1.
int lobbyColourOf(int kind) {
    switch (kind) {
    case chatUser: return 2;
    case chatTeam: return 3;
    case chatInfo: return 4;
    default: return 1;  // own team and both in-game kinds
    }
}

QString lobbyLineText(const QString& time, const std::string& sender, const std::string& team,
                      const std::string& text) {
    QString line = time + ' ' + shownText(sender) + ' ';
    // The team appears only when it is given and is not the player's own; for example "12:00:01
    // Ann (Reds) -- hi".
    if (!team.empty() && team != ownData.teamName) line += '(' + shownText(team) + ") ";
    return line + QStringLiteral("-- ") + shownText(text);
}

void appendLobbyLine(QTextBrowser* box, const std::string& sender, const std::string& team, const std::string& text,
                     int kind) {
    const TRgb c = settings.lobbyColors[lobbyColourOf(kind)];
    const QString colour = QStringLiteral("rgb(%1,%2,%3)").arg(c.r).arg(c.g).arg(c.b);
    // Only the text may hold links; the head of the line is names and the time.
    const QString head = lobbyLineText(chatTimeNow(), sender, team, {});
    const QString html = head.toHtmlEscaped() + linkedHtml(shownText(text), colour);
    appendChatParagraph(box, QStringLiteral("<span style=\"color:%1\">%2</span>").arg(colour, html));
}

namespace {

// The chat's lobby box: the newest window's, while it lives.
class TBoxPlace final : public TLobbyChatBox {
public:
    void lobbyLine(const std::string& sender, const std::string& team, const std::string& text, int kind) override {
        if (box) appendLobbyLine(box, sender, team, text, kind);
    }
    QTextBrowser* box = nullptr;
};

// One instance serves every window; only its box pointer changes.
TBoxPlace boxPlace;

}  // namespace

void connectLobbyChatBox(TForm1& form) {
    QTextBrowser* box = form.chatBar()->chatBox;
    openLinksInBrowser(box);
    boxPlace.box = box;
    chatPlaces.lobbyBox = &boxPlace;
    // The check keeps a newer window's box registered when an older box is destroyed after it.
    QObject::connect(box, &QObject::destroyed, [box] {
        if (boxPlace.box != box) return;
        boxPlace.box = nullptr;
        chatPlaces.lobbyBox = nullptr;
    });
}

}  // namespace kf
