// Records reach the handler of their type, whole and decoded; a record without
// a handler is dropped; bytes that are no record reach nobody.

#include <gtest/gtest.h>

#include <vector>

#include "master/dispatcher.h"

using namespace kf;

namespace {

// Each of the four handlers appends a line naming its type plus a few decoded fields. A whole
// dispatch can then be compared as one list of strings, in order.
struct DispatchProbe {
    TMasterHandlers handlers;
    std::vector<std::string> calls;
    DispatchProbe() {
        handlers.on<THelloToClient>() = [this](const THelloToClient& m) { calls.push_back("hello " + m.clientVersion.str()); };
        handlers.on<TResultToClient>() = [this](const TResultToClient& m) {
            calls.push_back("result " + std::to_string(m.code));
        };
        handlers.on<TLoginReplyToClient>() = [this](const TLoginReplyToClient& m) {
            calls.push_back("loginReply " + m.username.str() + " " + std::to_string(m.teamId));
        };
        handlers.on<TChatToClient>() = [this](const TChatToClient& m) { calls.push_back("chat " + m.text.str()); };
    }
};

TEST(MasterDispatcher, EachRecordReachesTheHandlerOfItsType) {
    DispatchProbe p;
    THelloToClient hello;
    hello.clientVersion = "0092";
    TResultToClient result;
    result.code = 14;
    TLoginReplyToClient reply;
    reply.username = "Keeper";
    reply.teamId = 77;
    TChatToClient chat;
    chat.text = "hi";

    // A true return means the bytes formed a whole known record; here each one also reaches its
    // handler.
    for (const auto& bytes : {encodeRecord(hello), encodeRecord(result), encodeRecord(reply), encodeRecord(chat)})
        EXPECT_TRUE(dispatchMasterRecord(bytes, p.handlers));
    EXPECT_EQ(p.calls, (std::vector<std::string>{"hello 0092", "result 14", "loginReply Keeper 77", "chat hi"}));
}

// The probe has no handler for these two types. Dispatch still returns true, so a well-formed
// record without a handler counts as read.
TEST(MasterDispatcher, RecordWithoutHandlerIsReadAndDropped) {
    DispatchProbe p;
    TReservedToClient reserved;
    reserved.reserved = {1, 2, 3, 4, 5, 6};
    TUsersOnlineToClient users;
    EXPECT_TRUE(dispatchMasterRecord(encodeRecord(reserved), p.handlers));
    EXPECT_TRUE(dispatchMasterRecord(encodeRecord(users), p.handlers));
    EXPECT_TRUE(p.calls.empty());
}

TEST(MasterDispatcher, BytesThatAreNoWholeRecordReachNobody) {
    DispatchProbe p;
    TResultToClient result;
    // One byte short and one zero byte too many both fail, so a record must match its encoded size
    // exactly.
    std::vector<std::uint8_t> shortened = encodeRecord(result);
    shortened.pop_back();
    std::vector<std::uint8_t> longer = encodeRecord(result);
    longer.push_back(0);
    // The leading bytes carry the record type, and 11 is expected to be no type a client can
    // receive.
    const std::vector<std::uint8_t> unknownType{11, 0, 0, 0, 0, 0};
    const std::vector<std::uint8_t> clientOnlyType{63, 0, 0, 0};  // keepAlive goes only to the service
    for (const auto& bytes : {shortened, longer, unknownType, clientOnlyType})
        EXPECT_FALSE(dispatchMasterRecord(bytes, p.handlers));
    // Not even a partial record may reach a handler before it is refused.
    EXPECT_TRUE(p.calls.empty());
}

}  // namespace
