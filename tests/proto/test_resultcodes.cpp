/*
 * Pins resultText, which maps a numeric result code to a text and to where it is shown (message
 * box, info line or nowhere), and pins each named result constant to its number.
 */
#include <gtest/gtest.h>

#include <string>

#include "proto/resultcodes.h"

using namespace kf;

// Codes with no text (0, 10, 12, 13, 16, 20, 22) and codes outside the table (255 and -1) must
// give nothing with an empty text; only codes 1 and 2 go to a message box.
TEST(ResultCodes, FixedTextsAndWhereTheyAreShown) {
    // Codes 4 and 15 both show this same text.
    const std::string gone = "Server is no more available. retrieving servers...";
    const TResultShow box = TResultShow::messageBox, line = TResultShow::infoLine, none = TResultShow::nothing;
    struct Row { int code; TResultShow show; std::string text; } rows[] = {
        {0, none, ""},
        {1, box, "Username already taken"},
        {2, box, "Invalid username or password"},
        {3, line, "Team already created"},
        {4, line, gone},
        {5, line, "Server is full"},
        {6, line, "User doesn't exist"},
        {7, line, "User is offline"},
        {8, line, "Team doesn't exist"},
        {9, line, "All users are offline"},
        {10, none, ""},
        {11, line, "Team have maximum 50 players"},
        {12, none, ""},
        {13, none, ""},
        {14, line, "Changes saved"},
        {15, line, gone},
        {16, none, ""},
        {17, line, "Invalid password"},
        {18, line, "Spectator mode disabled"},
        {19, line, "No rooms available"},
        {20, none, ""},
        {21, line, "You cant delete your current career"},
        {22, none, ""},
        {255, none, ""},
        {-1, none, ""},
    };
    for (const Row& r : rows) {
        const TResultText t = resultText(r.code);
        EXPECT_EQ(t.show, r.show) << "code " << r.code;
        EXPECT_EQ(t.text, r.text) << "code " << r.code;
    }
}

TEST(ResultCodes, NamedConstantsHoldTheirCodes) {
    const int codes[] = {kResultUsernameTaken, kResultBadLogin, kResultTeamExists, kResultTrainingServerGone,
                         kResultServerFull, kResultNoSuchUser, kResultUserOffline, kResultNoSuchTeam,
                         kResultAllOffline, kResultInvited, kResultTeamFull, kResultInvitationsChanged,
                         kResultHidePages, kResultChangesSaved, kResultChallengeServerGone, kResultTeamChanged,
                         kResultBadPassword, kResultNoSpectators, kResultNoRooms, kResultPlayerChanged,
                         kResultCurrentCareer};
    // The 21 constants must hold 1 to 21 in the order listed, so kResultInvited is 10 and
    // kResultChallengeServerGone is 15, matching the rows above for those codes.
    for (int i = 0; i < 21; ++i) EXPECT_EQ(codes[i], i + 1);
}
