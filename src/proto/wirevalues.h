#pragma once
// Values of the master protocol that the client, the service and the
// service's store all depend on: the client version, the capacities of the
// text fields, the chat kinds, the ranges of the appearance bytes and the
// team roles. Each is defined here once; the records (master_*.h) and both
// sides use these names.
#include <cstddef>
#include <cstdint>
#include <string_view>

namespace kf {

// Sent in `login` and `register`, compared with `hello`, shown in the
// window caption and stored as "versio".
inline constexpr const char* clientVersion = "0092";
static_assert(std::string_view(clientVersion).size() <= 4, "the version travels in a str[4]");

// Capacities of the text fields (str[n]).
inline constexpr std::size_t kUserNameChars = 15;
inline constexpr std::size_t kPasswordChars = 15;
inline constexpr std::size_t kEmailChars = 100;
inline constexpr std::size_t kTeamNameChars = 20;
inline constexpr std::size_t kShortNameChars = 3;
inline constexpr std::size_t kChatTargetChars = 20;  // the addressed user or team
inline constexpr std::size_t kChatTextChars = 120;
inline constexpr std::size_t kPublicChatTextChars = 120;
inline constexpr std::size_t kServerNameChars = 15;

// The kind byte of a chat line. Kinds 1-3 travel on the master link, 4 and 5
// on the game-server link; 6 is the client's own information line.
enum TChatKind : std::uint8_t {
    chatUser = 1,
    chatTeam = 2,
    chatOwnTeam = 3,
    chatGameAll = 4,
    chatGameTeam = 5,
    chatInfo = 6,
};
inline constexpr bool masterChatKind(int kind) { return kind >= chatUser && kind <= chatOwnTeam; }

// Ranges of the appearance bytes (`appearance`, `saveAppearance`).
inline constexpr int kMaxBodyType = 2;     // 0 Small, 1 Normal, 2 Large
inline constexpr int kMaxSkin = 2;         // "Light", "Medium", "Dark"
inline constexpr int kMaxHair = 5;         // "Black" ... "Bald"
inline constexpr int kMaxShirtNumber = 99;  // 0 "-", then 1 ... 99

// Team roles (`loginReply`, `setRole`): 0 Player, 1 Admin, 2 Master.
inline constexpr int kMaxTeamRole = 2;

// Regions (`joinRegionTeam`, `teamSettings`, `teamsOnline`).
inline constexpr int kRegionEurope = 0;
inline constexpr int kRegionSouthAmerica = 1;

}  // namespace kf
