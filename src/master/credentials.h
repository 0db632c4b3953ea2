#pragma once
// What the login keeps on this machine: the saved user name and password,
// and the machine-ban marker ("Gre.ini", value "gre"; "1" means banned). A
// key that cannot be opened reads as empty and takes no writes.
//
// The user name lives in "Kickfield.ini" (readable by the owner only). The
// password lives in the desktop's keyring (the Secret Service, through
// QtKeychain) when there is one; without one it stays in "Kickfield.ini"
// under "password". Until loadSavedLogin() has asked the keyring, the file
// alone is used.

#include "master/masterclient.h"

namespace kf {

// Asks the keyring once for the saved password, waiting at most `waitMs` on
// the event loop; call it at start-up, before the master link connects. A
// keyring that answers later still counts; one that fails leaves the
// password in the file (logged once). A password still in the file while the
// keyring works moves into the keyring.
inline constexpr int kKeyringWaitMs = 3000;
void loadSavedLogin(int waitMs = kKeyringWaitMs);

// Waits (at most `waitMs`, on the event loop) until the keyring has taken
// every write; the program calls it before it ends.
inline constexpr int kKeyringFinishMs = 2000;
void finishSavedLoginWrites(int waitMs = kKeyringFinishMs);

// Where the saved password is kept now.
enum class TPasswordStore {
    File,     // "Kickfield.ini": no keyring, or loadSavedLogin() not called
    Keyring,  // the desktop's keyring
    Asking,   // the keyring has not answered yet
};
TPasswordStore passwordStore();

// Never waits for the keyring: reads give what was loaded or written last,
// writes reach the keyring in the background (a failure falls back to the file).
TSavedLogin readSavedLogin();
void writeSavedLogin(const TSavedLogin& login);

bool banMarkerSet();
void writeBanMarker();

}  // namespace kf
