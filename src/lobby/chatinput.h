#pragma once
// The chat bar's line: the kind selector ("User", "Team", "Ownteam"), the
// target box with the favourites button, the text box (Enter sends) and
// "Reply". The sending rules are the chat's (chat/lobbychat.h); the
// favourites files are favourites.h's. A favourites file that cannot be read
// or written is reported in a message box and the operation ends.

#include <QObject>

#include <string>

namespace kf {

class TChatBar;

class TChatInput : public QObject {
public:
    // Kinds of the selector: its index + 1; 0 while none is chosen.
    explicit TChatInput(TChatBar& bar);

    // Prepares the line: the kind chosen (with its effects on the target box),
    // the target put in the box, the text box focused. "Reply", a player
    // page's "Chat" and a team's "Send message" come here.
    void prepare(int kind, const std::string& target);
    // Enables "Reply" (a private line came in).
    void replyAvailable();

    int kind() const;

private:
    void kindChanged(int index);
    void targetChanged(const QString& text);
    void favouritesPressed();
    void send();
    void loadFriends(int favouriteKind);
    int favouriteKindOfMode() const;
    void report(const char* what);

    TChatBar& bar_;
    std::string typingError_;  // the last failure shown while typing a target
};

}  // namespace kf
