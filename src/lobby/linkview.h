#pragma once
// The master link's state in the lobby window: a strip where the login panel
// will be while nothing has greeted the client yet, the login page's status
// line, and, while a logged-in session waits for its link, "Users online: –"
// with a red "Reconnecting…" mark in the chat bar. A session taken over by
// another client, or whose silent login is refused, returns the window to the
// login page.

#include "master/linkstate.h"

class QFrame;
class QLabel;

namespace kf {

class TForm1;

class TLinkView {
public:
    // Adds the strip and the mark to the window; both stay hidden until the
    // first status arrives (a banned machine never connects, and shows neither).
    explicit TLinkView(TForm1& form);

    void show(const TLinkStatus& status);

    QFrame* strip;     // before the first greeting, in the page area
    QLabel* stripText;
    QLabel* mark;      // in the chat bar, under "Reply": "Reconnecting…" or "Not connected"

private:
    void showSessionMark(const TLinkStatus& status);
    void showLoggedOut();

    TForm1& form_;
};

}  // namespace kf
