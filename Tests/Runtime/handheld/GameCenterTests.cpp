// The game-service bridge without a platform kit: every request answers its failure value,
// directly or through the queue the player loop empties one entry per frame, to the script
// side's GameCenterPlatform, whose stored callbacks record what they heard.
#include <gc/gc_allocator.h>
#include <gtest/gtest.h>

#include <cstring>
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
#include "Runtime/handheld/GameCenter.h"
#include "Runtime/handheld/GameCenterBindings.h"
#include "Runtime/handheld/GameCenterCallbacks.h"
#include "Runtime/player/PlayerLoop.h"
#include "Runtime/scripting/ScriptingArrays.h"
#include "Runtime/scripting/ScriptingManager.h"
#include "Runtime/scripting/ScriptingStrings.h"
#include "Runtime/scripting/bindings/DebugBindings.h"
#include "ScriptEngine/SocialPlatforms/GameCenterPlatform.h"
#include "Tests/Runtime/core/time/ServicesTestSupport.h"
#include "Tests/Runtime/scripting/BridgeTestClasses.h"
#include "Tests/Support/RecordingGfxDevice.h"

namespace game_center_tests
{
using RevazErevav::SocialPlatforms::GameCenter::GameCenterPlatform;
using RevazErevav::SocialPlatforms::GameCenter::GcLeaderboard;
namespace Impl = RevazErevav::SocialPlatforms::Impl;

std::vector<std::string> gCalls;
// Whether the thread of the last call was attached to the scripting runtime during it.
bool gCalledAttached = false;

void RecordCall(const std::string& call)
{
    gCalls.push_back(call);
    gCalledAttached = ScriptRuntime::ThreadCurrent() != nullptr;
}

// The target of a stored callback: records "Name(1)" for a flag, "Name[length]" for an array,
// Name being the bridge callback that answered it.
class GameCenterAnswerRecorder : public ScriptObject
{
    SCRIPT_CLASS(GameCenterAnswerRecorder, ScriptObject, kBridgeTestsImageName, "GameCenterTests",
                 "GameCenterAnswerRecorder")
public:
    // The flag as stored: a bool holding anything but 0 or 1 shows here.
    void Flag(bool value) { RecordCall(Name() + "(" + std::to_string(static_cast<int>(value)) + ")"); }
    void Achievements(Impl::AchievementArray* array) { RecordArray(array); }
    void Descriptions(Impl::AchievementDescriptionArray* array) { RecordArray(array); }
    void Scores(Impl::ScoreArray* array) { RecordArray(array); }
    void Users(Impl::UserProfileArray* array) { RecordArray(array); }

    ScriptString* m_Name;

private:
    std::string Name() { return ScriptRuntime::StringToUTF8(m_Name); }
    template <class Array>
    void RecordArray(Array* array)
    {
        RecordCall(Name() + "[" + (array != nullptr ? std::to_string(array->GetLength()) : "null") + "]");
    }
};

template <class Callback>
Callback* Recorder(const char* name, const char* method)
{
    auto* recorder = ScriptNew<GameCenterAnswerRecorder>();
    recorder->m_Name = ScriptRuntime::StringNewUTF8(name);
    ScriptClass* klass = ScriptClassOf<GameCenterAnswerRecorder>();
    for (int i = 0; i < ScriptRuntime::ClassGetMethodCount(klass); ++i)
    {
        const ScriptMethod* candidate = ScriptRuntime::ClassGetMethod(klass, i);
        if (std::string(ScriptRuntime::MethodGetName(candidate)) == method)
            return ScriptDelegateCreate<Callback>(recorder, candidate);
    }
    return nullptr;
}

// Pointer slots (the platform's static state), put back as they were when this goes. The saved
// values stay visible to the collector until then.
class SavedPointers
{
public:
    template <class... T>
    explicit SavedPointers(T*&... slots)
    {
        (Save(&slots, slots), ...);
    }
    ~SavedPointers()
    {
        for (size_t i = 0; i < m_Slots.size(); ++i)
            std::memcpy(m_Slots[i], &m_Values[i], sizeof(void*));
    }
    SavedPointers(const SavedPointers&) = delete;
    SavedPointers& operator=(const SavedPointers&) = delete;

private:
    template <class T>
    void Save(T** slot, T* value)
    {
        static_assert(sizeof(T*) == sizeof(void*));
        m_Slots.push_back(slot);
        m_Values.push_back(value);
    }
    std::vector<void*> m_Slots;
    std::vector<void*, traceable_allocator<void*>> m_Values;
};

// Delivers as the player loop's frame end does, until the queue is empty; what each frame
// delivered, in order.
std::vector<std::string> DeliverEveryFrame()
{
    std::vector<std::string> delivered;
    while (GetQueuedGameCenterCallbackCount() > 0)
    {
        gCalls.clear();
        EXPECT_TRUE(PlayerLoop());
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
        BridgeTests::SetUpScripting();
        RegisterInternalCallGroups(GetGameCenterBindingGroups());
        // The platform logs its empty answers.
        RegisterInternalCallGroups(GetDebugBindingGroups());
        m_SavedImages = GetGameCenterImageFunctions();
        SetGameCenterImageFunctions({});
        DeliverEveryFrame();

        using P = GameCenterPlatform;
        P::s_AuthenticateCallback = Recorder<P::BoolCallback>("AuthenticateCallbackWrapper", "Flag");
        P::s_FriendsCallback = Recorder<P::BoolCallback>("TriggerFriendsCallbackWrapper", "Flag");
        P::s_AchievementDescriptionLoaderCallback =
            Recorder<P::AchievementDescriptionsCallback>("TriggerAchievementDescriptionCallback", "Descriptions");
        P::s_AchievementLoaderCallback = Recorder<P::AchievementsCallback>("AchievementCallbackWrapper", "Achievements");
        P::s_ProgressCallback = Recorder<P::BoolCallback>("ProgressCallbackWrapper", "Flag");
        P::s_ScoreCallback = Recorder<P::BoolCallback>("ScoreCallbackWrapper", "Flag");
        P::s_ScoreLoaderCallback = Recorder<P::ScoresCallback>("ScoreLoaderCallbackWrapper", "Scores");
        P::s_LeaderboardCallback = Recorder<P::BoolCallback>("LeaderboardCallbackWrapper", "Flag");
        P::s_UsersCallback = Recorder<P::UsersCallback>("TriggerUsersCallbackWrapper", "Users");
        P::s_ResetAchievements = Recorder<P::BoolCallback>("TriggerResetAchievementCallback", "Flag");
        P::s_adCache = ScriptNewArray<Impl::AchievementDescription*>(0);
        P::s_friends = ScriptNewArray<Impl::UserProfile*>(0);
        P::s_users = ScriptNewArray<Impl::UserProfile*>(0);
        P::m_GcBoards = ScriptNew<System::Collections::Generic::List<GcLeaderboard*>>();
        // Made without its constructor: the 32 x 32 image needs the textures' bindings.
        P::m_LocalUser = static_cast<Impl::LocalUser*>(ScriptRuntime::ObjectNew(ScriptClassOf<Impl::LocalUser>()));
        gCalls.clear();
    }

    void TearDown() override
    {
        DeliverEveryFrame();
        GameCenterShowDefaultAchievementBanner(false);
        SetGameCenterImageFunctions(m_SavedImages);
    }

    using P = GameCenterPlatform;
    SavedPointers m_SavedState{P::s_AuthenticateCallback,
                               P::s_FriendsCallback,
                               P::s_AchievementDescriptionLoaderCallback,
                               P::s_AchievementLoaderCallback,
                               P::s_ProgressCallback,
                               P::s_ScoreCallback,
                               P::s_ScoreLoaderCallback,
                               P::s_LeaderboardCallback,
                               P::s_UsersCallback,
                               P::s_adCache,
                               P::s_friends,
                               P::s_users,
                               P::s_ResetAchievements,
                               P::m_LocalUser,
                               P::m_GcBoards};
    GameCenterImageFunctions m_SavedImages;
};
}

SCRIPT_MEMBERS(game_center_tests::GameCenterAnswerRecorder)
{
    SCRIPT_FIELD(m_Name);
    SCRIPT_METHOD(Flag);
    SCRIPT_METHOD(Achievements);
    SCRIPT_METHOD(Descriptions);
    SCRIPT_METHOD(Scores);
    SCRIPT_METHOD(Users);
}

namespace game_center_tests
{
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
    EXPECT_EQ(GetQueuedGameCenterCallbackCount(), 0);
    // The answer filled the local user from the bridge first.
    EXPECT_FALSE(GameCenterPlatform::m_LocalUser->get_authenticated());
    EXPECT_EQ(ScriptRuntime::StringToUTF8(GameCenterPlatform::m_LocalUser->get_userName()), "");
}

TEST_F(GameCenterTest, EveryRequestAnswersItsFailureValue)
{
    struct Case
    {
        const char* request;
        void (*call)();
        std::vector<std::string> direct;
        std::vector<std::string> queued;
    };
    const Case cases[] = {
        {"report score", [] { InternalCalls::GameCenterPlatform::Internal_ReportScore::Call((int64_t(1) << 32) + 5, ScriptingStringNewUTF8("best")); },
         {},
         {"ScoreCallbackWrapper(0)"}},
        {"load scores", [] { InternalCalls::GameCenterPlatform::Internal_LoadScores::Call(ScriptingStringNewUTF8("best")); },
         {"ScoreLoaderCallbackWrapper[0]"},
         {}},
        {"load users, empty list", [] { InternalCalls::GameCenterPlatform::Internal_LoadUsers::Call(ScriptingArrayNew(GetScriptingManager().GetCommonClasses().systemString, 8, 0)); },
         {},
         {"TriggerUsersCallbackWrapper[0]"}},
        {"load friends", [] { GetGameCenterLocalUser().LoadFriends(); }, {}, {"TriggerFriendsCallbackWrapper(0)"}},
        {"load descriptions", [] { GameCenterLoadAchievementDescriptions(); },
         {},
         {"frame of 0", "TriggerAchievementDescriptionCallback[0]"}},
        {"load achievements", [] { GameCenterLoadAchievements(); },
         {"AchievementCallbackWrapper[0]"},
         {}},
        {"report progress", [] { GameCenterReportProgress("first", 50.0); }, {}, {"ProgressCallbackWrapper(0)"}},
        {"reset", [] { GameCenterResetAllAchievements(); }, {}, {"TriggerResetAchievementCallback(0)"}},
        {"views", [] {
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
        EXPECT_EQ(gCalls, c.direct) << c.request;
        EXPECT_EQ(DeliverEveryFrame(), c.queued) << c.request;
    }
}

TEST_F(GameCenterTest, QueuedAnswersReachScriptsOnePerFrameInOrder)
{
    QueueGameCenterCallback("ScoreCallbackWrapper", 0);
    QueueGameCenterCallback("ProgressCallbackWrapper", 1);
    QueueGameCenterCallback("TriggerUsersCallbackWrapper");
    QueueGameCenterCallback("LeaderboardCallbackWrapper", 1);
    // Any non-zero flag is true.
    QueueGameCenterCallback("ScoreCallbackWrapper", 2);
    // A method the class lacks is skipped without a call; its entry still takes its frame.
    QueueGameCenterCallback("NoSuchCallback", 3);
    EXPECT_EQ(DeliverEveryFrame(),
              (std::vector<std::string>{"ScoreCallbackWrapper(0)", "ProgressCallbackWrapper(1)",
                                        "TriggerUsersCallbackWrapper[0]", "LeaderboardCallbackWrapper(1)",
                                        "ScoreCallbackWrapper(1)", "frame of 0"}));
    // An empty queue delivers nothing.
    DeliverGameCenterCallback();
    EXPECT_TRUE(gCalls.empty());
}

TEST_F(GameCenterTest, DirectCallsFromOtherThreadsAreAttachedForTheCallOnly)
{
    bool attachedBefore = true;
    bool attachedAfter = true;
    std::thread foreign([&] {
        attachedBefore = ScriptRuntime::ThreadCurrent() != nullptr;
        InvokeGameCenterCallback("ProgressCallbackWrapper", 0);
        attachedAfter = ScriptRuntime::ThreadCurrent() != nullptr;
    });
    foreign.join();
    EXPECT_FALSE(attachedBefore);
    EXPECT_TRUE(gCalledAttached);
    EXPECT_FALSE(attachedAfter);

    // A thread its owner attached stays attached after the call.
    std::thread owned([&] {
        ScriptThread* thread = ScriptRuntime::ThreadAttach();
        InvokeGameCenterCallback("ScoreCallbackWrapper", 1);
        attachedAfter = ScriptRuntime::ThreadCurrent() != nullptr;
        ScriptRuntime::ThreadDetach(thread);
    });
    owned.join();
    EXPECT_TRUE(attachedAfter);
    EXPECT_EQ(gCalls, (std::vector<std::string>{"ProgressCallbackWrapper(0)", "ScoreCallbackWrapper(1)"}));
}

TEST_F(GameCenterTest, ALeaderboardIsBoundFromItsLoadUntilDispose)
{
    GcLeaderboard* leaderboard = ScriptNew<GcLeaderboard>(ScriptNew<Impl::Leaderboard>());
    leaderboard->Internal_LoadScores(ScriptingStringNewUTF8("best"), 1, 10, 0, 2);
    void* first = leaderboard->m_InternalLeaderboard;
    ASSERT_NE(first, nullptr);
    EXPECT_FALSE(leaderboard->Loading());
    // A second load binds a new native leaderboard.
    leaderboard->Internal_LoadScoresWithUsers(ScriptingStringNewUTF8("best"), 2,
                                              ScriptNewArray<ScriptString*>(1));
    EXPECT_NE(leaderboard->m_InternalLeaderboard, nullptr);
    EXPECT_EQ(DeliverEveryFrame(),
              (std::vector<std::string>{"LeaderboardCallbackWrapper(0)", "LeaderboardCallbackWrapper(0)"}));

    leaderboard->Dispose();
    EXPECT_EQ(leaderboard->m_InternalLeaderboard, nullptr);
    EXPECT_FALSE(leaderboard->Loading());
    // Disposing again (as the finalizer may) finds nothing to free.
    leaderboard->Dispose();
    EXPECT_EQ(leaderboard->m_InternalLeaderboard, nullptr);
}

TEST_F(GameCenterTest, TheDefaultPlayerImageComesFromTheTexturesHook)
{
    const GameCenterImageFunctions saved = GetGameCenterImageFunctions();
    SetGameCenterImageFunctions({});
    EXPECT_EQ(GetGameCenterLocalUser().GetImage(), nullptr);

    static ScriptObject* made = nullptr;
    made = ScriptNew<BridgeTests::PlainClass>();
    SetGameCenterImageFunctions({[] { return made; }});
    EXPECT_EQ(GetGameCenterLocalUser().GetImage(), made);
    SetGameCenterImageFunctions(saved);
}

TEST_F(GameCenterTest, AReportedScoreIsAnsweredAtTheEndOfTheNextFrame)
{
    ManualClock clock;
    ScopedManager<TimeManager> time{kTimeManagerSlot};
    ScopedManager<DelayedCallManager> delayedCalls{kDelayedCallManagerSlot};
    RecordingGfxDevice device;
    GfxDevice* previousDevice = GetGfxDevicePointer();
    SetGfxDevice(&device);

    InternalCalls::GameCenterPlatform::Internal_ReportScore::Call(7, ScriptingStringNewUTF8("best"));
    InternalCalls::GameCenterPlatform::Internal_ReportScore::Call(8, ScriptingStringNewUTF8("best"));
    EXPECT_TRUE(gCalls.empty());
    ASSERT_TRUE(PlayerLoop());
    EXPECT_EQ(gCalls, (std::vector<std::string>{"ScoreCallbackWrapper(0)"}));
    ASSERT_TRUE(PlayerLoop());
    EXPECT_EQ(gCalls, (std::vector<std::string>{"ScoreCallbackWrapper(0)", "ScoreCallbackWrapper(0)"}));
    EXPECT_EQ(GetQueuedGameCenterCallbackCount(), 0);

    SetGfxDevice(previousDevice);
}
}
