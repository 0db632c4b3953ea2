#pragma once
// The chat phase of a load run: N clients logged in, some of them in teams,
// and lines of every kind timed at their receivers, with what an
// administration command on the same database does to everyone's answers.
#include <string>

namespace kf::load {

struct TChatOptions {
    std::string service;      // the service program
    int publicLines = 20;     // one at a time, to everyone
    int privateLines = 200;   // one at a time, between pairs
    int teamMembers = 500;    // clients that join regional teams (50 a team)
    int teamLines = 200;      // one at a time, from outsiders to a full team
    int burstLines = 2000;    // team lines sent all at once by different clients
    double lockSeconds = 2;   // how long a writer holds the database's write lock
};

// One fresh service with n clients.
void chatPhase(const TChatOptions& o, int n);

}  // namespace kf::load
