// The user-authorization record: an answer grants or refuses the requested modes, clears them
// either way and finishes the request a script waits on.
#include <gtest/gtest.h>

#include "Runtime/scripting/UserAuthorization.h"

namespace
{
// The record is process-wide: each test starts from and leaves the start state.
class UserAuthorizationTest : public testing::Test
{
protected:
    void SetUp() override { GetUserAuthorizationState() = UserAuthorizationState{}; }
    void TearDown() override { GetUserAuthorizationState() = UserAuthorizationState{}; }

    // The clean-up runs whenever the completion is invoked, with or without its object.
    static void CountCompletion(void* count) { ++*static_cast<int*>(count); }
};
}

TEST_F(UserAuthorizationTest, StartsWithBothModesGrantedAndNothingRequested)
{
    const UserAuthorizationState& state = GetUserAuthorizationState();
    EXPECT_EQ(state.grantedModes, 3u);
    EXPECT_EQ(state.requestedModes, 0u);
    EXPECT_EQ(state.pendingRequest, nullptr);
}

TEST_F(UserAuthorizationTest, AnAnswerClearsTheRequestAndFinishesTheWaitingOperation)
{
    struct Case
    {
        bool granted;
        uint32_t grantedAfter;
    };
    for (const Case& test : {Case{true, 3u}, Case{false, 1u}})
    {
        UserAuthorizationState& state = GetUserAuthorizationState();
        state.grantedModes = kUserAuthorizationWebCam;
        state.requestedModes = kUserAuthorizationMicrophone;
        auto* request = new UserAuthorizationRequest();
        request->Retain(); // the test's own reference, the first is the record's
        int completions = 0;
        request->SetCompletionCallback([](Object*, void*) {}, nullptr, &completions, &CountCompletion);
        state.pendingRequest = request;

        ReplyToUserAuthorizationRequest(test.granted);

        EXPECT_EQ(state.grantedModes, test.grantedAfter) << test.granted;
        EXPECT_EQ(state.requestedModes, 0u);
        EXPECT_EQ(state.pendingRequest, nullptr);
        EXPECT_TRUE(request->IsDone());
        EXPECT_EQ(completions, 1);
        EXPECT_EQ(request->GetProgress(), 1.0f);
        EXPECT_EQ(request->GetReferenceCount(), 1);
        request->Release();
    }
}
