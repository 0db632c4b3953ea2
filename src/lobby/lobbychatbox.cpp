#include "lobby/lobbychatbox.h"

#include <QScrollBar>
#include <QTextBrowser>
#include <QTime>

#include "chat/ingamechat.h"
#include "config/settings.h"
#include "core/cp1252.h"
#include "core/owndata.h"
#include "lobby/chatbar.h"
#include "lobby/lobbywindow.h"

namespace kf {

namespace {

// Which of the four lobby colours a kind uses.
int lobbyColourOf(int kind) {
    switch (kind) {
    case chatUser: return 2;
    case chatTeam: return 3;
    case chatInfo: return 4;
    default: return 1;  // own team and both in-game kinds
    }
}

QString html(const std::string& bytes) { return QString::fromStdString(cp1252ToUtf8(bytes)).toHtmlEscaped(); }

}  // namespace

void appendLobbyLine(QTextBrowser* box, const std::string& sender, const std::string& team, const std::string& text,
                     int kind) {
    QString line = QTime::currentTime().toString(QStringLiteral("hh:mm:ss")) + ' ' + html(sender) + ' ';
    if (!team.empty() && team != ownData.teamName) line += '(' + html(team) + ") ";
    line += QStringLiteral("-- ") + html(text);
    const TRgb c = settings.lobbyColors[lobbyColourOf(kind)];
    box->append(QStringLiteral("<span style='color:rgb(%1,%2,%3)'>%4</span>").arg(c.r).arg(c.g).arg(c.b).arg(line));
    box->verticalScrollBar()->setValue(box->verticalScrollBar()->maximum());
}

void connectLobbyChatBox(TForm1& form) {
    QTextBrowser* box = form.chatBar()->chatBox;
    chatHooks.lobbyLine = [box](const std::string& sender, const std::string& team, const std::string& text, int kind) {
        appendLobbyLine(box, sender, team, text, kind);
    };
    QObject::connect(box, &QObject::destroyed, [] { chatHooks.lobbyLine = nullptr; });
}

}  // namespace kf
