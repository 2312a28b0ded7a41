// The game-service bridge without a platform kit: every request answers its failure value,
// directly or through the queue the player loop empties one entry per frame, to a recording
// GameCenterPlatform script class.
#include <gtest/gtest.h>

#include <string>
#include <thread>
#include <vector>

#include "Platform/ScriptRuntime/InternalCalls/GameCenterPlatformCalls.h"
#include "Platform/ScriptRuntime/InternalCalls/GcLeaderboardCalls.h"
#include "Platform/ScriptRuntime/ScriptInternalCall.h"
#include "Platform/ScriptRuntime/ScriptRuntime.h"
#include "Runtime/core/delayedcalls/DelayedCallManager.h"
#include "Runtime/core/objects/ManagerContext.h"
#include "Runtime/core/time/TimeManager.h"
#include "Runtime/gfxdevice/GfxDevice.h"
#include "Runtime/iphone/GameCenter.h"
#include "Runtime/iphone/GameCenterBindings.h"
#include "Runtime/iphone/GameCenterCallbacks.h"
#include "Runtime/player/PlayerLoop.h"
#include "Runtime/scripting/ScriptingArrays.h"
#include "Runtime/scripting/ScriptingManager.h"
#include "Runtime/scripting/ScriptingStrings.h"
#include "Tests/Runtime/core/time/ServicesTestSupport.h"
#include "Tests/Runtime/scripting/BridgeTestClasses.h"
#include "Tests/Support/RecordingGfxDevice.h"

namespace game_center_tests
{
constexpr const char* kGameCenterNamespace = "RevazErevav.SocialPlatforms.GameCenter";

// No test fills in this struct. It is the element type of the achievements array, and the recorder
// reads its class name from that array even when the array is empty.
struct GcAchievementData
{
    SCRIPT_STRUCT(GcAchievementData, kEngineAssemblyName, kGameCenterNamespace, "GcAchievementData")
public:
    ScriptString* m_Identifier;
    double m_PercentCompleted;
    int32_t m_Completed;
    int32_t m_Hidden;
    int32_t m_LastReportedDate;
};

struct GcScoreData
{
    SCRIPT_STRUCT(GcScoreData, kEngineAssemblyName, kGameCenterNamespace, "GcScoreData")
public:
    ScriptString* m_Category;
    int32_t m_ValueLow;
    int32_t m_ValueHigh;
    int32_t m_Date;
    ScriptString* m_FormattedValue;
    ScriptString* m_PlayerID;
    int32_t m_Rank;
};

// Holds the callbacks recorded since the last clear. DeliverEveryFrame clears it as it works, so
// direct answers have to be compared before that function is called.
std::vector<std::string> gCalls;
// Whether the thread of the last call was attached to the scripting runtime during it.
bool gCalledAttached = false;

// Runs on whichever thread made the callback, so the attachment it notes is that thread's. There
// is no lock: tests with other threads join them before reading the results.
void RecordCall(const std::string& call)
{
    gCalls.push_back(call);
    gCalledAttached = ScriptRuntime::ThreadCurrent() != nullptr;
}

// Records every callback as "Name(value)"; arrays as "Name[length ElementClass]".
class GameCenterPlatform : public ScriptObject
{
    SCRIPT_CLASS(GameCenterPlatform, ScriptObject, kEngineAssemblyName, kGameCenterNamespace, "GameCenterPlatform")
public:
    // The wrappers only turn their argument into text. A request that fails passes 0, which is
    // recorded as "AuthenticateCallbackWrapper(0)".
    static void AuthenticateCallbackWrapper(int32_t value) { Record("AuthenticateCallbackWrapper", value); }
    static void TriggerFriendsCallbackWrapper(int32_t value) { Record("TriggerFriendsCallbackWrapper", value); }
    // Takes no argument, and the matching queue entry is likewise made without a value.
    static void TriggerUsersCallbackWrapper() { RecordCall("TriggerUsersCallbackWrapper()"); }
    static void ClearAchievementDescriptions(int32_t value) { Record("ClearAchievementDescriptions", value); }
    static void TriggerAchievementDescriptionCallback() { RecordCall("TriggerAchievementDescriptionCallback()"); }
    static void AchievementCallbackWrapper(ScriptArrayOf<GcAchievementData>* array)
    {
        RecordArray("AchievementCallbackWrapper", array);
    }
    static void ProgressCallbackWrapper(int32_t value) { Record("ProgressCallbackWrapper", value); }
    static void TriggerResetAchievementCallback(int32_t value) { Record("TriggerResetAchievementCallback", value); }
    static void ScoreCallbackWrapper(int32_t value) { Record("ScoreCallbackWrapper", value); }
    static void ScoreLoaderCallbackWrapper(ScriptArrayOf<GcScoreData>* array)
    {
        RecordArray("ScoreLoaderCallbackWrapper", array);
    }
    static void LeaderboardCallbackWrapper(int32_t value) { Record("LeaderboardCallbackWrapper", value); }

private:
    static void Record(const char* name, int32_t value)
    {
        RecordCall(std::string(name) + "(" + std::to_string(value) + ")");
    }
    // A template because the achievement and score arrays are different types. The element name is
    // read from the runtime class of the array and not from the template argument, so an array
    // made with the wrong element class would show up in the text.
    template <class Array>
    static void RecordArray(const char* name, Array* array)
    {
        ScriptArray* plain = reinterpret_cast<ScriptArray*>(array);
        // The null test comes first because a null array has no object to take a class from. An
        // empty score array still has its class and is recorded as "ScoreLoaderCallbackWrapper[0
        // GcScoreData]".
        const std::string element =
            plain != nullptr ? ScriptRuntime::ClassGetName(ScriptRuntime::ClassGetElementClass(
                                   ScriptRuntime::ObjectGetClass(plain)))
                             : "null";
        RecordCall(std::string(name) + "[" + std::to_string(GetScriptingArrayLength(plain)) + " " + element + "]");
    }
};

class GcLeaderboard : public ScriptObject
{
    SCRIPT_CLASS(GcLeaderboard, ScriptObject, kEngineAssemblyName, kGameCenterNamespace, "GcLeaderboard")
public:
    // Native pointer carried by the script object. A load sets it and Dispose puts it back to
    // null.
    void* m_InternalLeaderboard;
};

// Delivers as the player loop's frame end does, until the queue is empty; what each frame
// delivered, in order.
std::vector<std::string> DeliverEveryFrame()
{
    std::vector<std::string> delivered;
    // Ends only because every delivery removes an entry, including one whose method does not
    // exist. A step that left such an entry in the queue would keep this loop running forever.
    while (GetQueuedGameCenterCallbackCount() > 0)
    {
        gCalls.clear();
        // Goes through the player loop's step table and not straight to the delivery function, so
        // the hook itself is exercised too.
        GetPlayerLoopSubsystemSteps().deliverGameServiceCallbacks();
        // A frame with exactly one call gives that call's text. Any other number gives a count, so
        // a frame that made no call reads "frame of 0" and a frame that wrongly made two reads
        // "frame of 2".
        delivered.push_back(gCalls.size() == 1 ? gCalls[0] : "frame of " + std::to_string(gCalls.size()));
    }
    gCalls.clear();
    return delivered;
}

class GameCenterTest : public testing::Test
{
protected:
    void SetUp() override
    {
        // The scripting runtime has to be up before the binding groups are registered.
        BridgeTests::SetUpScripting();
        RegisterInternalCallGroups(GetGameCenterBindingGroups());
        gCalls.clear();
    }

    void TearDown() override
    {
        // Empties the queue, so that answers a test left undelivered do not turn up in the next
        // one.
        DeliverEveryFrame();
        // The banner switch is shared state as well, so every test ends with it off.
        GameCenterShowDefaultAchievementBanner(false);
    }
};
}

using namespace game_center_tests;

SCRIPT_MEMBERS(GcAchievementData)
{
    SCRIPT_FIELD(m_Identifier);
    SCRIPT_FIELD(m_PercentCompleted);
    SCRIPT_FIELD(m_Completed);
    SCRIPT_FIELD(m_Hidden);
    SCRIPT_FIELD(m_LastReportedDate);
}

SCRIPT_MEMBERS(GcScoreData)
{
    SCRIPT_FIELD(m_Category);
    SCRIPT_FIELD(m_ValueLow);
    SCRIPT_FIELD(m_ValueHigh);
    SCRIPT_FIELD(m_Date);
    SCRIPT_FIELD(m_FormattedValue);
    SCRIPT_FIELD(m_PlayerID);
    SCRIPT_FIELD(m_Rank);
}

// The bridge calls these methods by name. A new wrapper belongs both in the class and in this
// list, as a callback whose method is not found is skipped silently.
SCRIPT_MEMBERS(GameCenterPlatform)
{
    SCRIPT_METHOD(AuthenticateCallbackWrapper);
    SCRIPT_METHOD(TriggerFriendsCallbackWrapper);
    SCRIPT_METHOD(TriggerUsersCallbackWrapper);
    SCRIPT_METHOD(ClearAchievementDescriptions);
    SCRIPT_METHOD(TriggerAchievementDescriptionCallback);
    SCRIPT_METHOD(AchievementCallbackWrapper);
    SCRIPT_METHOD(ProgressCallbackWrapper);
    SCRIPT_METHOD(TriggerResetAchievementCallback);
    SCRIPT_METHOD(ScoreCallbackWrapper);
    SCRIPT_METHOD(ScoreLoaderCallbackWrapper);
    SCRIPT_METHOD(LeaderboardCallbackWrapper);
}

SCRIPT_MEMBERS(GcLeaderboard)
{
    SCRIPT_FIELD(m_InternalLeaderboard);
}

TEST_F(GameCenterTest, WithoutAKitTheLocalUserIsNotSupportedAndAuthenticationFailsAtOnce)
{
    GameCenterLocalUser& user = GetGameCenterLocalUser();
    EXPECT_FALSE(user.IsSupported());
    EXPECT_FALSE(InternalCalls::GameCenterPlatform::Internal_Authenticated::Call());
    EXPECT_EQ(ScriptingStringToUTF8(InternalCalls::GameCenterPlatform::Internal_UserName::Call()), "");
    EXPECT_FALSE(user.IsUnderage());

    // Twice: each answer is direct, nothing waits for a frame.
    InternalCalls::GameCenterPlatform::Internal_Authenticate::Call();
    InternalCalls::GameCenterPlatform::Internal_Authenticate::Call();
    EXPECT_EQ(gCalls, (std::vector<std::string>{"AuthenticateCallbackWrapper(0)", "AuthenticateCallbackWrapper(0)"}));
    // Authentication does not touch the queue at all, unlike most of the other requests.
    EXPECT_EQ(GetQueuedGameCenterCallbackCount(), 0);
}

TEST_F(GameCenterTest, EveryRequestAnswersItsFailureValue)
{
    // One request with its two expected answer paths. Both are checked for every case, so an empty
    // list claims that the path stays silent.
    struct Case
    {
        const char* request;
        // A plain function pointer, so the lambdas in the table cannot capture and must build
        // their arguments themselves.
        void (*call)();
        // Calls recorded before the request returns.
        std::vector<std::string> direct;
        // One text for each later frame, in the order of delivery.
        std::vector<std::string> queued;
    };
    // The score (1 << 32) + 5 is 4294967301, which needs the full 64-bit argument. Loading
    // descriptions queues two entries and so takes two frames, the clearing before the trigger.
    const Case cases[] = {
        {"report score", [] { InternalCalls::GameCenterPlatform::Internal_ReportScore::Call((int64_t(1) << 32) + 5, ScriptingStringNewUTF8("best")); },
         {},
         {"ScoreCallbackWrapper(0)"}},
        {"load scores", [] { InternalCalls::GameCenterPlatform::Internal_LoadScores::Call(ScriptingStringNewUTF8("best")); },
         {"ScoreLoaderCallbackWrapper[0 GcScoreData]"},
         {}},
        {"load users, empty list", [] { InternalCalls::GameCenterPlatform::Internal_LoadUsers::Call(ScriptingArrayNew(GetScriptingManager().GetCommonClasses().systemString, 8, 0)); },
         {},
         {"TriggerUsersCallbackWrapper()"}},
        {"load friends", [] { GetGameCenterLocalUser().LoadFriends(); }, {}, {"TriggerFriendsCallbackWrapper(0)"}},
        {"load descriptions", [] { GameCenterLoadAchievementDescriptions(); },
         {},
         {"ClearAchievementDescriptions(0)", "TriggerAchievementDescriptionCallback()"}},
        {"load achievements", [] { GameCenterLoadAchievements(); },
         {"AchievementCallbackWrapper[0 GcAchievementData]"},
         {}},
        {"report progress", [] { GameCenterReportProgress("first", 50.0); }, {}, {"ProgressCallbackWrapper(0)"}},
        {"reset", [] { GameCenterResetAllAchievements(); }, {}, {"TriggerResetAchievementCallback(0)"}},
        {"views", [] {
             // Opening a view answers nothing on either path, so all three calls share one case.
             GameCenterShowAchievementsUI();
             GameCenterShowLeaderboardUI();
             GameCenterShowSpecificLeaderboardUI("best", 2);
         },
         {},
         {}},
    };
    for (const Case& c : cases)
    {
        gCalls.clear();
        c.call();
        // Has to come before the next line, whose first frame clears the recorded calls.
        EXPECT_EQ(gCalls, c.direct) << c.request;
        EXPECT_EQ(DeliverEveryFrame(), c.queued) << c.request;
    }
}

TEST_F(GameCenterTest, QueuedAnswersReachScriptsOnePerFrameInOrder)
{
    // Checks the hook by address, since DeliverEveryFrame would work with any function that
    // empties the queue.
    EXPECT_EQ(GetPlayerLoopSubsystemSteps().deliverGameServiceCallbacks, &DeliverGameCenterCallback);
    // The same method is queued again later with the value 1, which shows that entries sharing a
    // name are neither merged nor reordered.
    QueueGameCenterCallback("ScoreCallbackWrapper", 0);
    QueueGameCenterCallback("ProgressCallbackWrapper", 1);
    QueueGameCenterCallback("TriggerUsersCallbackWrapper");
    QueueGameCenterCallback("LeaderboardCallbackWrapper", 1);
    QueueGameCenterCallback("ScoreCallbackWrapper", 1);
    // A method the class lacks is skipped without a call; its entry still takes its frame.
    QueueGameCenterCallback("NoSuchCallback", 3);
    EXPECT_EQ(DeliverEveryFrame(),
              (std::vector<std::string>{"ScoreCallbackWrapper(0)", "ProgressCallbackWrapper(1)",
                                        "TriggerUsersCallbackWrapper()", "LeaderboardCallbackWrapper(1)",
                                        "ScoreCallbackWrapper(1)", "frame of 0"}));
    // An empty queue delivers nothing.
    DeliverGameCenterCallback();
    // DeliverEveryFrame left the list empty, so an entry here could only come from the extra
    // delivery.
    EXPECT_TRUE(gCalls.empty());
}

TEST_F(GameCenterTest, DirectCallsFromOtherThreadsAreAttachedForTheCallOnly)
{
    // Both flags start as the opposite of what the first thread should report, so a lambda that
    // never set them would fail the checks.
    bool attachedBefore = true;
    bool attachedAfter = true;
    std::thread foreign([&] {
        attachedBefore = ScriptRuntime::ThreadCurrent() != nullptr;
        // Calls straight through on this thread without using the queue, so the bridge has to
        // attach the thread itself.
        InvokeGameCenterCallback("AuthenticateCallbackWrapper", 0);
        attachedAfter = ScriptRuntime::ThreadCurrent() != nullptr;
    });
    // The lambda writes to locals by reference and to the unlocked globals; joining first makes
    // the reads below valid.
    foreign.join();
    EXPECT_FALSE(attachedBefore);
    // Noted inside the callback, between the other two readings, which gives the sequence
    // detached, attached, detached.
    EXPECT_TRUE(gCalledAttached);
    EXPECT_FALSE(attachedAfter);

    // A thread its owner attached stays attached after the call.
    std::thread owned([&] {
        ScriptThread* thread = ScriptRuntime::ThreadAttach();
        InvokeGameCenterCallback("ScoreCallbackWrapper", 1);
        // Read before the owner detaches, so it shows what the bridge left behind and not the
        // owner's own clean-up.
        attachedAfter = ScriptRuntime::ThreadCurrent() != nullptr;
        ScriptRuntime::ThreadDetach(thread);
    });
    owned.join();
    // The first thread left this flag false, so true can only come from the second.
    EXPECT_TRUE(attachedAfter);
    EXPECT_EQ(gCalls, (std::vector<std::string>{"AuthenticateCallbackWrapper(0)", "ScoreCallbackWrapper(1)"}));
}

TEST_F(GameCenterTest, ALeaderboardIsBoundFromItsLoadUntilDispose)
{
    GcLeaderboard* leaderboard = ScriptNew<GcLeaderboard>();
    InternalCalls::GcLeaderboard::Internal_LoadScores::Call(leaderboard, ScriptingStringNewUTF8("best"), 1, 10, 0, 2);
    void* first = leaderboard->m_InternalLeaderboard;
    // Stops here on null, as the remaining steps all assume that a load binds something.
    ASSERT_NE(first, nullptr);
    // Answers false although the load's own callback is still waiting in the queue.
    EXPECT_FALSE(InternalCalls::GcLeaderboard::Loading::Call(leaderboard));
    // A second load binds a new native leaderboard.
    InternalCalls::GcLeaderboard::Internal_LoadScores::Call(leaderboard, ScriptingStringNewUTF8("best"), 1, 10, 0, 2);
    // Checks for a bound pointer only. Comparing it with the first would prove little, because a
    // freed address can be handed out again.
    EXPECT_NE(leaderboard->m_InternalLeaderboard, nullptr);
    EXPECT_EQ(DeliverEveryFrame(),
              (std::vector<std::string>{"LeaderboardCallbackWrapper(0)", "LeaderboardCallbackWrapper(0)"}));

    InternalCalls::GcLeaderboard::Dispose::Call(leaderboard);
    EXPECT_EQ(leaderboard->m_InternalLeaderboard, nullptr);
    // With nothing bound the question still has to be answered, and the answer is false.
    EXPECT_FALSE(InternalCalls::GcLeaderboard::Loading::Call(leaderboard));
}

TEST_F(GameCenterTest, TheDefaultPlayerImageComesFromTheTexturesHook)
{
    const GameCenterImageFunctions saved = GetGameCenterImageFunctions();
    // With an empty set of hooks the user has no image, and the result is null.
    SetGameCenterImageFunctions({});
    EXPECT_EQ(GetGameCenterLocalUser().GetImage(), nullptr);

    // Static, so that the hook can return it without capturing anything.
    static ScriptObject* made = nullptr;
    made = ScriptNew<BridgeTests::PlainClass>();
    SetGameCenterImageFunctions({[] { return made; }});
    EXPECT_EQ(GetGameCenterLocalUser().GetImage(), made);
    SetGameCenterImageFunctions(saved);
}

TEST_F(GameCenterTest, AReportedScoreIsAnsweredAtTheEndOfTheNextFrame)
{
    // The test runs whole frames of the player loop, so it supplies a clock, the two managers and
    // a device. The clock is declared first and is therefore destroyed after the managers.
    ManualClock clock;
    ScopedManager<TimeManager> time{kTimeManagerSlot};
    ScopedManager<DelayedCallManager> delayedCalls{kDelayedCallManagerSlot};
    RecordingGfxDevice device;
    GfxDevice* previousDevice = GetGfxDevicePointer();
    // The device is a local object, so the previous pointer has to be back in place before the
    // function ends.
    SetGfxDevice(&device);

    // Two reports are made before any frame runs, so the frames can show that each delivers just
    // one answer.
    InternalCalls::GameCenterPlatform::Internal_ReportScore::Call(7, ScriptingStringNewUTF8("best"));
    InternalCalls::GameCenterPlatform::Internal_ReportScore::Call(8, ScriptingStringNewUTF8("best"));
    EXPECT_TRUE(gCalls.empty());
    ASSERT_TRUE(PlayerLoop());
    EXPECT_EQ(gCalls, (std::vector<std::string>{"ScoreCallbackWrapper(0)"}));
    ASSERT_TRUE(PlayerLoop());
    // The list is not cleared between the frames, so it grows from one entry to two.
    EXPECT_EQ(gCalls, (std::vector<std::string>{"ScoreCallbackWrapper(0)", "ScoreCallbackWrapper(0)"}));
    EXPECT_EQ(GetQueuedGameCenterCallbackCount(), 0);

    SetGfxDevice(previousDevice);
}
