#pragma once
// What the login keeps on this machine: the saved user name and password
// ("Kickfield.ini", readable by the owner only) and the machine-ban marker
// ("Gre.ini", value "gre"; "1" means banned). A key that cannot be opened
// reads as empty and takes no writes.

#include "master/masterclient.h"

namespace kf {

TSavedLogin readSavedLogin();
void writeSavedLogin(const TSavedLogin& login);

bool banMarkerSet();
void writeBanMarker();

}  // namespace kf
