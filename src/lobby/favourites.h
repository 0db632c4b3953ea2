#pragma once
// The favourites: users and teams the chat bar's target box offers, one name
// per line (CR LF when written), names as bytes of the game's code page,
// compared exactly (letter case matters).
//
// Where they live: in the configuration folder, beside the settings
// ("friends.txt" and "teamFriends.txt" in configDir(), ~/.config/Kickfield by
// default), because the data folder of an installed game may be read-only.
// A folder of an older installation may still hold them as "friends.txt" and
// "teamFriends.txt" in the data folder: such a file is copied once, the first
// time the configuration folder has none.
//
// Every operation reads the file anew. A file that cannot be created, read or
// written throws TFavouritesError, whose text names the file and the reason;
// the caller shows it.

#include <QString>

#include <stdexcept>
#include <string>
#include <vector>

namespace kf {

namespace favouriteKind {
inline constexpr int players = 1;  // "friends.txt"
inline constexpr int teams = 2;    // "teamFriends.txt"
}  // namespace favouriteKind

class TFavouritesError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

QString favouritesFile(int kind);
// The copy of an older installation under the data folder.
QString legacyFavouritesFile(int kind);

// Creates either file when it is missing (from the data folder's copy, or empty).
void ensureFriendFiles();
// Every line of the kind's file, in order.
std::vector<std::string> readFriends(int kind);
bool isFriend(int kind, const std::string& name);
// Removes the first line equal to name, or appends name when there is none;
// the file is rewritten whole. True when the name was added.
bool toggleFriend(int kind, const std::string& name);

}  // namespace kf
