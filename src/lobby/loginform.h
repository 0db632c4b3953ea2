#pragma once
// The login page's behaviour: "Login", "Register", and Enter in its three
// boxes (login while the e-mail box is empty, registration otherwise). The
// checks and the sending are the master client's.

#include "master/masterclient.h"

namespace kf {

class TLoginPage;

void connectLoginPage(TLoginPage& page, TMasterClient& client);

// The boxes as bytes of the game's code page, and back.
TSavedLogin loginBoxes(const TLoginPage& page);
void fillLoginBoxes(TLoginPage& page, const TSavedLogin& saved, bool ticked);

}  // namespace kf
