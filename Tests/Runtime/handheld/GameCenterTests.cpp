// The game-service bridge, without a platform kit (every request answers its failure value) and
// over the kit's stand-in with a service the tests fill: answers go directly or through the queue
// the player loop empties one entry per frame to the script side's GameCenterPlatform, whose
// stored callbacks record what they heard.
#include <gc/gc_allocator.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>
#include <limits>
#include <memory>
#include <string>
#include <thread>
#include <vector>

#include "Platform/ScriptRuntime/InternalCalls/GameCenterPlatformCalls.h"
#include "Platform/ScriptRuntime/InternalCalls/GcLeaderboardCalls.h"
#include "Platform/ScriptRuntime/ScriptInternalCall.h"
#include "Platform/ScriptRuntime/ScriptRuntime.h"
#include "Platform/GameService/GameKit.h"
#include "Platform/Host/HostViews.h"
#include "Platform/Host/SystemLog.h"
#include "Platform/ScriptRuntime/ScriptRecords.h"
#include "Runtime/core/delayedcalls/DelayedCallManager.h"
#include "Runtime/core/device/DeviceInfo.h"
#include "Runtime/core/objects/ObjectMap.h"
#include "Runtime/graphics/image/ImageView.h"
#include "Runtime/graphics/image/PNGEncoder.h"
#include "Runtime/graphics/image/TextureFormat.h"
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
#include "Runtime/textures/Texture2D.h"
#include "ScriptEngine/SocialPlatforms/GameCenterPlatform.h"
#include "Tests/Runtime/core/time/ServicesTestSupport.h"
#include "Tests/Runtime/scripting/BridgeTestClasses.h"
#include "Tests/Support/RecordingGfxDevice.h"

namespace game_center_tests
{
using RevazErevav::SocialPlatforms::GameCenter::DateFromUnixSeconds;
using RevazErevav::SocialPlatforms::GameCenter::GameCenterPlatform;
using RevazErevav::SocialPlatforms::GameCenter::GcLeaderboard;
namespace Impl = RevazErevav::SocialPlatforms::Impl;

// Callbacks heard since the last clear, oldest first. There is no lock: a test that calls from
// another thread joins it before reading this.
std::vector<std::string> gCalls;
// What the last achievements and scores answers held, one text per record.
std::vector<std::string> gRecords;
std::vector<std::string> gSystemLog;
// Whether the thread of the last call was attached to the scripting runtime during it.
bool gCalledAttached = false;

// Samples the attachment while the callback runs, since the bridge may detach the thread again
// before the test gets to look.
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
    // The records are replaced by each answer, so they describe the latest one; a null array
    // leaves them empty. The percent is cut to a whole number, so 50.0 reads "half 50", and the
    // date shows up only when it equals kReportDate.
    void Achievements(Impl::AchievementArray* array)
    {
        gRecords.clear();
        for (int32_t i = 0; array != nullptr && i < array->GetLength(); ++i)
        {
            Impl::Achievement* achievement = (*array)[i];
            gRecords.push_back(ScriptRuntime::StringToUTF8(achievement->get_id()) + " " +
                               std::to_string(static_cast<int>(achievement->get_percentCompleted())) +
                               (achievement->get_completed() ? " completed" : "") +
                               (achievement->get_lastReportedDate().get_Ticks() ==
                                        DateFromUnixSeconds(kReportDate).get_Ticks()
                                    ? " on the report date"
                                    : ""));
        }
        RecordArray(array);
    }
    void Descriptions(Impl::AchievementDescriptionArray* array) { RecordArray(array); }
    void Scores(Impl::ScoreArray* array)
    {
        gRecords.clear();
        for (int32_t i = 0; array != nullptr && i < array->GetLength(); ++i)
            gRecords.push_back(ScoreText((*array)[i]));
        RecordArray(array);
    }
    // Gives user, value, rank and formatted text, as in "G:2 30 #1 30". The value and the
    // formatted text are separate fields, so a mix-up between them would show.
    static std::string ScoreText(Impl::Score* score)
    {
        return ScriptRuntime::StringToUTF8(score->m_UserID) + " " + std::to_string(score->get_value()) + " #" +
               std::to_string(score->m_Rank) + " " + ScriptRuntime::StringToUTF8(score->m_FormattedValue);
    }
    // Also the clock of the service in the kit fixture, which is why a score reported there is
    // logged with this date.
    static constexpr int32_t kReportDate = 1425211200; // 2015-03-01 12:00:00
    void Users(Impl::UserProfileArray* array) { RecordArray(array); }

    // Set by Recorder. Several slots share the Flag method, so this name is what tells their
    // answers apart in gCalls.
    ScriptString* m_Name;

private:
    std::string Name() { return ScriptRuntime::StringToUTF8(m_Name); }
    // Keeps null apart from empty: "[null]" for no array, "[0]" for an array without elements. The
    // tests expect failed loads to hand over the second.
    template <class Array>
    void RecordArray(Array* array)
    {
        RecordCall(Name() + "[" + (array != nullptr ? std::to_string(array->GetLength()) : "null") + "]");
    }
};

// Makes a recorder with the given name and binds a delegate to its method, found by walking the
// class's registered methods. The comparison looks at the name and not at the parameters, so the
// method has to be one that fits Callback. An unknown method name gives null.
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
    // Takes the slots by reference because their pointer types differ; the fold saves them one
    // after another, address and current value at the same index.
    template <class... T>
    explicit SavedPointers(T*&... slots)
    {
        (Save(&slots, slots), ...);
    }
    // The slot types are forgotten by now, so the pointer's bytes are copied back instead of
    // assigning through a pointer of the wrong type.
    ~SavedPointers()
    {
        for (size_t i = 0; i < m_Slots.size(); ++i)
            std::memcpy(m_Slots[i], &m_Values[i], sizeof(void*));
    }
    // A copy would write the same old values back a second time, at whatever moment it went away.
    SavedPointers(const SavedPointers&) = delete;
    SavedPointers& operator=(const SavedPointers&) = delete;

private:
    template <class T>
    void Save(T** slot, T* value)
    {
        // The destructor copies sizeof(void*) bytes per slot, which is right only if the slot's
        // pointer has that size.
        static_assert(sizeof(T*) == sizeof(void*));
        m_Slots.push_back(slot);
        m_Values.push_back(value);
    }
    // Addresses of the slots themselves, so a slot must outlive this object; static members do.
    std::vector<void*> m_Slots;
    // Memory of an ordinary vector is not scanned by the collector. Once SetUp has overwritten a
    // slot, this may be the last reference to the old object, and without the traceable allocator
    // it could be freed before it is put back.
    std::vector<void*, traceable_allocator<void*>> m_Values;
};

// Delivers as the player loop's frame end does, until the queue is empty; what each frame
// delivered, in order.
std::vector<std::string> DeliverEveryFrame()
{
    // The loop ends because a frame takes one entry off the queue, even an entry that reaches no
    // callback.
    std::vector<std::string> delivered;
    while (GetQueuedGameCenterCallbackCount() > 0)
    {
        gCalls.clear();
        EXPECT_TRUE(PlayerLoop());
        // A frame with one call is given as that call. Anything else becomes a count, so an entry
        // that called nothing shows as "frame of 0" and keeps its place in the order.
        delivered.push_back(gCalls.size() == 1 ? gCalls[0] : "frame of " + std::to_string(gCalls.size()));
    }
    // Happens even when the queue was empty. Direct answers recorded before this call are lost, so
    // they have to be checked or copied first.
    gCalls.clear();
    return delivered;
}

void RecordSystemLog(const char* text)
{
    gSystemLog.push_back(text);
}

// Sorted, because TearDown searches the earlier list with a binary search.
std::vector<InstanceID> LoadedTextures()
{
    std::vector<InstanceID> textures;
    FindObjectsOfClassID(Texture2D::kClassID, &textures, false);
    std::sort(textures.begin(), textures.end());
    return textures;
}

// The engine texture behind a script texture; null for none.
Texture2D* EngineTexture(ScriptObject* image)
{
    if (image == nullptr)
        return nullptr;
    // The script object carries just an instance ID. The cast gives null both when the lookup does
    // and when the object found is not a Texture2D.
    return dynamic_cast<Texture2D*>(FindObjectInMap(ScriptRecords::ReferenceDataOf(image)->instanceID));
}

// Lets a test name the image it expects by size, such as "3x2". "none" stands for a missing script
// image as well as for one without an engine texture.
std::string SizeOf(ScriptObject* image)
{
    Texture2D* texture = EngineTexture(image);
    return texture == nullptr ? "none"
                              : std::to_string(texture->GetDataWidth()) + "x" + std::to_string(texture->GetDataHeight());
}

// Puts a recorder into the platform's callback slots and gives the platform empty lists, so a test
// sees its own answers and none of an earlier test's data. No service is installed here;
// GameCenterKitTest adds one around this set-up.
class GameCenterTest : public testing::Test
{
protected:
    void SetUp() override
    {
        BridgeTests::SetUpScripting();
        RegisterInternalCallGroups(GetGameCenterBindingGroups());
        // The platform logs its empty answers.
        RegisterInternalCallGroups(GetDebugBindingGroups());
        // Taken before a test can make images, so that whatever is added later can be told apart
        // and destroyed in TearDown.
        m_Textures = LoadedTextures();
        m_PreviousSystemLog = SetSystemLogSink(&RecordSystemLog);
        gSystemLog.clear();
        gRecords.clear();
        // State and queue are emptied before the recorders go in, so leftovers of an earlier test
        // are not heard as answers of this one.
        ForgetGameCenterState();
        DeliverEveryFrame();

        using P = GameCenterPlatform;
        // The recorder's name is the one the bridge calls the callback by, so an entry in gCalls
        // shows which bridge callback was answered. The second argument picks the recorder method
        // matching the slot's parameter.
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
        // Fresh empty containers, so the length in an array answer counts what this test loaded. A
        // load that ends without replacing them hands over these.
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
        // Runs while the recorders are still in their slots: m_SavedState puts the old callbacks
        // back only when the fixture object is destroyed, which is after TearDown.
        DeliverEveryFrame();
        ForgetGameCenterState();
        SetSystemLogSink(m_PreviousSystemLog);
        // The player images the bridge made.
        const std::vector<InstanceID> before = m_Textures;
        // LoadedTextures returns its own list, so destroying textures does not disturb the loop.
        // Textures that were there before the test are kept.
        for (InstanceID id : LoadedTextures())
        {
            if (!std::binary_search(before.begin(), before.end(), id))
                DestroySingleObject(FindObjectInMap(id));
        }
    }

    using P = GameCenterPlatform;
    // Initialised when the fixture is constructed, thus before SetUp overwrites the slots. A slot
    // that SetUp assigns has to be listed here too, or its recorder stays in the platform's static
    // state after the test.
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
    std::vector<InstanceID> m_Textures;
    SystemLogSink m_PreviousSystemLog = nullptr;
};

// A small PNG of the size, as the platform's images carry.
std::vector<uint8_t> MakePNG(int width, int height)
{
    // Rows are packed without padding, hence the width * 4 row bytes passed below. The tests look
    // at an image's size and never at its pixels, so one value fills them.
    std::vector<uint8_t> pixels(static_cast<size_t>(width * height * 4), 0x80);
    std::vector<uint8_t> png;
    EXPECT_TRUE(EncodeImageToPNG(ImageView(width, height, width * 4, kTexFormatRGBA32, pixels.data()), png));
    return png;
}

// The fields and the encoded PNG take their size from the same arguments and so agree. Tests use
// sizes other than 76 x 76, the default image's, to tell a service image from the default.
GKImagePtr MakeImage(int width, int height)
{
    auto image = std::make_shared<GKImage>();
    image->width = width;
    image->height = height;
    image->png = MakePNG(width, height);
    return image;
}

// The bridge over the kit's stand-in, with a service holding a signed-in account, on a system
// from 5.0 on; both are put back when the test ends.
class GameCenterKitTest : public GameCenterTest
{
protected:
    // The flags are saved before they are changed, and the service is in place before the base
    // SetUp runs, so the bridge state is forgotten with the new service already installed.
    void SetUp() override
    {
        m_Flags = iphone::GetPlatformVersionFlags();
        SetSystemVersion(true);
        m_Service = std::make_shared<GameKitService>();
        m_Service->account = {"G:1", "Tobbin", false};
        m_Service->photos["G:1"] = MakeImage(3, 2);
        m_Service->now = GameCenterAnswerRecorder::kReportDate;
        m_PreviousService = SetGameKitService(m_Service);
        GameCenterTest::SetUp();
    }

    // The steps depend on their order. Kit answers still waiting may add to the queue, so they are
    // delivered first; the base TearDown then drains that queue into the recorders. After the
    // former service is back, the state is forgotten again so that nothing built on this test's
    // service remains.
    void TearDown() override
    {
        DeliverGameKitAnswers();
        GameCenterTest::TearDown();
        SetGameKitService(m_PreviousService);
        ForgetGameCenterState();
        iphone::SetPlatformVersionFlags(m_Flags);
    }

    // Varies the 5.0 flag alone and always turns 4.0 and 4.1 on. A test for a system below 4.1 has
    // to set the flags itself.
    static void SetSystemVersion(bool atLeast5)
    {
        iphone::PlatformVersionFlags flags = iphone::GetPlatformVersionFlags();
        flags.atLeast4_0 = flags.atLeast4_1 = true;
        flags.atLeast5_0 = atLeast5;
        iphone::SetPlatformVersionFlags(flags);
    }

    // The kit answers, then the player loop's frames deliver the queue; what each frame gave.
    static std::vector<std::string> AnswerAndDeliver()
    {
        DeliverGameKitAnswers();
        // Copied because DeliverEveryFrame clears gCalls. The result lists direct answers before
        // queued ones, whatever order the requests were made in, and counts as direct anything a
        // test left in gCalls beforehand.
        std::vector<std::string> direct = gCalls;
        gCalls.clear();
        std::vector<std::string> delivered = DeliverEveryFrame();
        direct.insert(direct.end(), delivered.begin(), delivered.end());
        return direct;
    }

    // Makes the whole round trip, from the request through the kit's answer to the queue, and
    // drops the answers. It works as long as the service lets the sign-in succeed.
    void SignIn()
    {
        GetGameCenterLocalUser().Authenticate();
        AnswerAndDeliver();
        ASSERT_TRUE(GetGameCenterLocalUser().IsAuthenticated());
    }

    // The bridge works on this same object, so a test arranges the next answer by changing its
    // lists or its failing requests between two calls.
    std::shared_ptr<GameKitService> m_Service;

private:
    std::shared_ptr<GameKitService> m_PreviousService;
    iphone::PlatformVersionFlags m_Flags;
};
}

// Recorder looks methods up among those registered here, so a new answer method needs its line as
// well.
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
    // Asks again through the call that scripts use, which must agree with the native object.
    EXPECT_FALSE(InternalCalls::GameCenterPlatform::Internal_Authenticated::Call());
    EXPECT_EQ(ScriptingStringToUTF8(InternalCalls::GameCenterPlatform::Internal_UserName::Call()), "");
    EXPECT_FALSE(user.IsUnderage());

    // Twice: each answer is direct, nothing waits for a frame.
    InternalCalls::GameCenterPlatform::Internal_Authenticate::Call();
    InternalCalls::GameCenterPlatform::Internal_Authenticate::Call();
    EXPECT_EQ(gCalls, (std::vector<std::string>{"AuthenticateCallbackWrapper(0)", "AuthenticateCallbackWrapper(0)"}));
    // Shows that both answers above came directly and were not also put in the queue.
    EXPECT_EQ(GetQueuedGameCenterCallbackCount(), 0);
    // The answer filled the local user from the bridge first.
    EXPECT_FALSE(GameCenterPlatform::m_LocalUser->get_authenticated());
    EXPECT_EQ(ScriptRuntime::StringToUTF8(GameCenterPlatform::m_LocalUser->get_userName()), "");
}

// A failure reaches scripts in one of two ways, and which one is part of what is tested: directly
// within the request, or from the queue in a later frame. A request whose two lists are empty must
// stay silent.
TEST_F(GameCenterTest, EveryRequestAnswersItsFailureValue)
{
    struct Case
    {
        const char* request;
        void (*call)();
        std::vector<std::string> direct;
        std::vector<std::string> queued;
    };
    // Loading descriptions takes two frames: the first entry reaches no recorder, the second is
    // the trigger with the empty cache. The same pair comes back when a service is present but
    // fails.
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
             // Showing a view has no callback, so these three calls are expected to leave no trace
             // in either list.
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
        // Compared before the queue is delivered, because delivery clears gCalls.
        EXPECT_EQ(gCalls, c.direct) << c.request;
        EXPECT_EQ(DeliverEveryFrame(), c.queued) << c.request;
    }
}

// Six entries must take six frames, first in, first out. The users' trigger is queued without a
// flag and hands over the stored list, empty here.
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
    // The flag queued as 2 has to arrive as "(1)": Flag prints the stored value, so a number
    // passed on unconverted would show as 2.
    EXPECT_EQ(DeliverEveryFrame(),
              (std::vector<std::string>{"ScoreCallbackWrapper(0)", "ProgressCallbackWrapper(1)",
                                        "TriggerUsersCallbackWrapper[0]", "LeaderboardCallbackWrapper(1)",
                                        "ScoreCallbackWrapper(1)", "frame of 0"}));
    // An empty queue delivers nothing.
    DeliverGameCenterCallback();
    // DeliverEveryFrame left gCalls empty, so a call made by the extra delivery would be seen
    // here.
    EXPECT_TRUE(gCalls.empty());
}

TEST_F(GameCenterTest, DirectCallsFromOtherThreadsAreAttachedForTheCallOnly)
{
    // Both flags start as the opposite of what is expected, so a thread body that did not run
    // fails the test.
    bool attachedBefore = true;
    bool attachedAfter = true;
    std::thread foreign([&] {
        attachedBefore = ScriptRuntime::ThreadCurrent() != nullptr;
        InvokeGameCenterCallback("ProgressCallbackWrapper", 0);
        attachedAfter = ScriptRuntime::ThreadCurrent() != nullptr;
    });
    // Joining also makes the thread's writes to gCalls and to the flags visible here.
    foreign.join();
    EXPECT_FALSE(attachedBefore);
    EXPECT_TRUE(gCalledAttached);
    EXPECT_FALSE(attachedAfter);

    // A thread its owner attached stays attached after the call.
    std::thread owned([&] {
        // The call has to notice this attachment and leave it alone. The flag is sampled before
        // the detach, and the thread detaches itself before it ends.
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
    // Without a kit the load has failed by the time the call returns, although its callback still
    // waits in the queue.
    EXPECT_FALSE(leaderboard->Loading());
    // A second load binds a new native leaderboard.
    leaderboard->Internal_LoadScoresWithUsers(ScriptingStringNewUTF8("best"), 2,
                                              ScriptNewArray<ScriptString*>(1));
    EXPECT_NE(leaderboard->m_InternalLeaderboard, nullptr);
    // One failure per load: binding a second native leaderboard does not drop the answer already
    // queued for the first.
    EXPECT_EQ(DeliverEveryFrame(),
              (std::vector<std::string>{"LeaderboardCallbackWrapper(0)", "LeaderboardCallbackWrapper(0)"}));

    leaderboard->Dispose();
    EXPECT_EQ(leaderboard->m_InternalLeaderboard, nullptr);
    // With the native pointer gone, Loading has nothing to ask and must answer false.
    EXPECT_FALSE(leaderboard->Loading());
    // Disposing again (as the finalizer may) finds nothing to free.
    leaderboard->Dispose();
    EXPECT_EQ(leaderboard->m_InternalLeaderboard, nullptr);
}

TEST_F(GameCenterTest, WithoutASignedInPlayerTheImageIsANewDefaultImageEachTime)
{
    ScriptObject* first = GetGameCenterLocalUser().GetImage();
    Texture2D* texture = EngineTexture(first);
    ASSERT_NE(texture, nullptr);
    EXPECT_EQ(SizeOf(first), "76x76");
    EXPECT_EQ(texture->GetTextureFormat(), 5);
    EXPECT_EQ(texture->GetImageCount(), 1);
    // Compares the script objects. While nobody is signed in the default image is not kept, so a
    // caller gets a new texture per call; TearDown destroys them by comparing with its list.
    EXPECT_NE(GetGameCenterLocalUser().GetImage(), first);
}

TEST_F(GameCenterTest, AReportedScoreIsAnsweredAtTheEndOfTheNextFrame)
{
    ManualClock clock;
    ScopedManager<TimeManager> time{kTimeManagerSlot};
    ScopedManager<DelayedCallManager> delayedCalls{kDelayedCallManagerSlot};
    RecordingGfxDevice device;
    GfxDevice* previousDevice = GetGfxDevicePointer();
    // The recording device stands in for the current one while whole frames run. It is a local of
    // this test, so the previous device is put back before it goes out of scope.
    SetGfxDevice(&device);

    InternalCalls::GameCenterPlatform::Internal_ReportScore::Call(7, ScriptingStringNewUTF8("best"));
    InternalCalls::GameCenterPlatform::Internal_ReportScore::Call(8, ScriptingStringNewUTF8("best"));
    // Reporting alone calls nothing; the answer needs a frame.
    EXPECT_TRUE(gCalls.empty());
    ASSERT_TRUE(PlayerLoop());
    // Both reports were queued before this frame, yet one answer arrives. The second waits for the
    // next frame.
    EXPECT_EQ(gCalls, (std::vector<std::string>{"ScoreCallbackWrapper(0)"}));
    ASSERT_TRUE(PlayerLoop());
    EXPECT_EQ(gCalls, (std::vector<std::string>{"ScoreCallbackWrapper(0)", "ScoreCallbackWrapper(0)"}));
    EXPECT_EQ(GetQueuedGameCenterCallbackCount(), 0);

    SetGfxDevice(previousDevice);
}

using Calls = std::vector<std::string>;

// The first sign-in waits for the kit and for the player's image. A later one finds the player
// signed in and answers within the call.
TEST_F(GameCenterKitTest, SigningInAnswersWhenTheImageIsThereAndTheSecondTimeAtOnce)
{
    struct Case
    {
        const char* name;
        bool atLeast5;
        bool signInSucceeds;
        bool hasPhoto;
        const char* answer;
        const char* image;
    };
    // The image's size shows where it came from: 3x2 is the account's photo set up by the fixture,
    // 76x76 the default image.
    const Case cases[] = {
        {"the photo, from 5.0", true, true, true, "AuthenticateCallbackWrapper(1)", "3x2"},
        {"no photo", true, true, false, "AuthenticateCallbackWrapper(1)", "76x76"},
        {"below 5.0", false, true, true, "AuthenticateCallbackWrapper(1)", "76x76"},
        {"refused", true, false, true, "AuthenticateCallbackWrapper(0)", "76x76"},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.name);
        SetGameKitService(m_Service);
        // Signs the player out on the bridge's side. Otherwise the previous row's sign-in would
        // make Authenticate answer at once, as it does further down.
        ForgetGameCenterState();
        SetSystemVersion(c.atLeast5);
        m_Service->signInSucceeds = c.signInSucceeds;
        if (!c.hasPhoto)
            m_Service->photos.clear();
        GameCenterLocalUser& user = GetGameCenterLocalUser();
        ASSERT_TRUE(user.IsSupported());
        gCalls.clear();
        user.Authenticate();
        // The request has only been handed to the kit; the answer comes when the kit delivers.
        EXPECT_TRUE(gCalls.empty());
        EXPECT_EQ(AnswerAndDeliver(), Calls{c.answer});
        EXPECT_EQ(SizeOf(user.GetImage()), c.image);
        EXPECT_EQ(user.IsAuthenticated(), c.signInSucceeds);
        // After a refused sign-in the name has to be empty, even though the service still holds
        // the account.
        EXPECT_EQ(user.GetUserName(), c.signInSucceeds ? "Tobbin" : "");
        if (!c.signInSucceeds)
            continue;
        EXPECT_EQ(user.GetUserID(), "G:1");
        user.Authenticate();
        // AnswerAndDeliver left gCalls empty, so this single entry is the second call's direct
        // answer. The two counts below show that neither the kit nor the queue was used.
        EXPECT_EQ(gCalls, Calls{"AuthenticateCallbackWrapper(1)"});
        EXPECT_EQ(GetWaitingGameKitAnswerCount(), 0);
        EXPECT_EQ(GetQueuedGameCenterCallbackCount(), 0);
    }

    // Below 4.1 the kit's local player is not supported: the answer is direct and nothing is asked.
    SetGameKitService(m_Service);
    ForgetGameCenterState();
    // Set by hand, because SetSystemVersion turns the 4.1 flag on. TearDown restores the flags
    // saved in SetUp.
    iphone::PlatformVersionFlags old = iphone::GetPlatformVersionFlags();
    old.atLeast4_1 = old.atLeast5_0 = false;
    iphone::SetPlatformVersionFlags(old);
    gCalls.clear();
    EXPECT_FALSE(GetGameCenterLocalUser().IsSupported());
    GetGameCenterLocalUser().Authenticate();
    EXPECT_EQ(gCalls, Calls{"AuthenticateCallbackWrapper(0)"});
    EXPECT_EQ(GetWaitingGameKitAnswerCount(), 0);
}

TEST_F(GameCenterKitTest, FriendsAndUsersArriveWithTheirPhotosBeforeTheirTrigger)
{
    m_Service->players = {{"G:2", "Bramble", false}, {"G:3", "Sorrel", false}, {"G:4", "Thistle", false}};
    m_Service->friendIDs = {"G:2", "G:3"};
    m_Service->photos["G:2"] = MakeImage(4, 4);
    SignIn();
    gCalls.clear();

    // Both loads at once: each finishes on its own photos.
    GetGameCenterLocalUser().LoadFriends();
    // The service does not know G:9. It is left out without failing the load, so the answer counts
    // one user.
    GameCenterLoadUsers({"G:4", "G:9"});
    // The users' trigger comes first although the friends were asked for first: the loads are
    // answered independently of the order of the requests.
    EXPECT_EQ(AnswerAndDeliver(), (Calls{"TriggerUsersCallbackWrapper[1]", "TriggerFriendsCallbackWrapper(1)"}));
    // One text per profile, such as "Bramble G:2 friend 4x4", so name, id, friend mark and image
    // are compared together. A null array gives an empty list.
    const auto profiles = [](Impl::UserProfileArray* array) {
        Calls texts;
        for (int32_t i = 0; array != nullptr && i < array->GetLength(); ++i)
        {
            Impl::UserProfile* profile = (*array)[i];
            texts.push_back(ScriptRuntime::StringToUTF8(profile->get_userName()) + " " +
                            ScriptRuntime::StringToUTF8(profile->get_id()) + (profile->get_isFriend() ? " friend " : " ") +
                            SizeOf(profile->get_image()));
        }
        return texts;
    };
    // A player without a photo gets the default image.
    EXPECT_EQ(profiles(GameCenterPlatform::m_LocalUser->get_friends()),
              (Calls{"Bramble G:2 friend 4x4", "Sorrel G:3 friend 76x76"}));
    EXPECT_EQ(profiles(GameCenterPlatform::s_users), Calls{"Thistle G:4 76x76"});

    // Below 5.0 every player has the default image and the trigger needs no photo.
    SetSystemVersion(false);
    // G:2 still has its 4x4 photo in the service, so the 76x76 expected below shows that the photo
    // is not used on such a system.
    GetGameCenterLocalUser().LoadFriends();
    EXPECT_EQ(AnswerAndDeliver(), Calls{"TriggerFriendsCallbackWrapper(1)"});
    EXPECT_EQ(profiles(GameCenterPlatform::m_LocalUser->get_friends()),
              (Calls{"Bramble G:2 friend 76x76", "Sorrel G:3 friend 76x76"}));

    // An empty id list, ids the service does not know and a player without friends end the load
    // without clearing what scripts have.
    Impl::UserProfileArray* users = GameCenterPlatform::s_users;
    GameCenterLoadUsers({});
    GameCenterLoadUsers({"G:9"});
    m_Service->friendIDs.clear();
    GetGameCenterLocalUser().LoadFriends();
    // All three loads still trigger. The users' count stays 1 because the trigger hands over the
    // list kept from before, not the empty result.
    EXPECT_EQ(AnswerAndDeliver(), (Calls{"TriggerUsersCallbackWrapper[1]", "TriggerUsersCallbackWrapper[1]",
                                         "TriggerFriendsCallbackWrapper(1)"}));
    // Compares the array object itself, so even an equal copy put in its place would fail.
    EXPECT_EQ(GameCenterPlatform::s_users, users);
    EXPECT_EQ(profiles(GameCenterPlatform::m_LocalUser->get_friends()).size(), 2u);
}

TEST_F(GameCenterKitTest, DescriptionsArriveWithTheImagesTheServiceHas)
{
    m_Service->descriptions = {{"first", "First steps", "Walked", "Walk", false, 10},
                               {"secret", "Secret", "Found it", "?", true, 50}};
    m_Service->descriptionImages["first"] = MakeImage(2, 2);
    GameCenterLoadAchievementDescriptions();
    EXPECT_EQ(AnswerAndDeliver(), Calls{"TriggerAchievementDescriptionCallback[2]"});
    Impl::AchievementDescriptionArray* cache = GameCenterPlatform::s_adCache;
    ASSERT_EQ(cache->GetLength(), 2);
    EXPECT_EQ(ScriptRuntime::StringToUTF8((*cache)[0]->get_title()), "First steps");
    EXPECT_EQ(ScriptRuntime::StringToUTF8((*cache)[0]->get_achievedDescription()), "Walked");
    EXPECT_EQ(SizeOf((*cache)[0]->get_image()), "2x2");
    EXPECT_EQ((*cache)[0]->get_points(), 10);
    EXPECT_TRUE((*cache)[1]->get_hidden());
    // A description without an image has none at all, unlike a player without a photo, who gets
    // the default image.
    EXPECT_EQ(SizeOf((*cache)[1]->get_image()), "none");

    m_Service->descriptions.clear();
    GameCenterLoadAchievementDescriptions();
    // A successful but empty load takes one frame. The failed load below takes two and logs its
    // reason, so the two can be told apart although both end with an empty array.
    EXPECT_EQ(AnswerAndDeliver(), Calls{"TriggerAchievementDescriptionCallback[0]"});

    m_Service->failing = {GameKitRequest::kLoadAchievementDescriptions};
    gSystemLog.clear();
    GameCenterLoadAchievementDescriptions();
    EXPECT_EQ(AnswerAndDeliver(), (Calls{"frame of 0", "TriggerAchievementDescriptionCallback[0]"}));
    EXPECT_EQ(gSystemLog, Calls{"Failed to load achievement descriptions The requested operation could not be completed.\n"});
}

TEST_F(GameCenterKitTest, TheAchievementsListIsLoggedAndHandedOver)
{
    GKAchievement first("first");
    first.percentComplete = 100.0;
    first.lastReportedDate = GameCenterAnswerRecorder::kReportDate;
    GKAchievement half("half");
    // No report date is set, so the log line shows the start of 1970 and the record carries no
    // date mark.
    half.percentComplete = 50.0;
    m_Service->achievements = {first, half};
    SignIn();
    gCalls.clear();
    gSystemLog.clear();

    GameCenterLoadAchievements();
    EXPECT_EQ(AnswerAndDeliver(), Calls{"AchievementCallbackWrapper[2]"});
    // The completed mark belongs to the achievement at 100 percent; the log shows the same as 1
    // and 0 after the identifier.
    EXPECT_EQ(gRecords, (Calls{"first 100 completed on the report date", "half 50"}));
    EXPECT_EQ(gSystemLog, (Calls{"Nr 0: first - 1 - 2015-03-01 12:00:00 +0000\n",
                                 "Nr 1: half - 0 - 1970-01-01 00:00:00 +0000\n"}));

    m_Service->failing = {GameKitRequest::kLoadAchievements};
    gSystemLog.clear();
    GameCenterLoadAchievements();
    // A failed load still answers, with an empty array and not null, so scripts waiting for the
    // callback are not left hanging.
    EXPECT_EQ(AnswerAndDeliver(), Calls{"AchievementCallbackWrapper[0]"});
    EXPECT_EQ(gSystemLog, Calls{"Failed to load achievements The requested operation could not be completed.\n"});
}

// With a cached percent a report is tried twice: at once against the cache, and again after the
// achievements are reloaded. Raising 20 to 50 therefore answers 1, then 0, because the second try
// finds 50 already there. With nothing cached there is just the try after the reload, and so a
// single answer.
TEST_F(GameCenterKitTest, ProgressIsReportedOnlyWhenItRaisesTheCachedPercent)
{
    struct Case
    {
        const char* name;
        double cached; // negative: nothing cached
        double reported;
        bool loadFails;
        Calls answers;
        double kept; // negative: the service keeps none
    };
    // Comparisons such as greater-than are false for a NaN, so it cannot count as a raise and the
    // service keeps its 20.
    const double nan = std::numeric_limits<double>::quiet_NaN();
    const Case cases[] = {
        {"nothing cached", -1.0, 50.0, false, {"ProgressCallbackWrapper(1)"}, 50.0},
        // The report made at once raises the percent; the one after the reload finds no raise.
        {"cached lower", 20.0, 50.0, false, {"ProgressCallbackWrapper(1)", "ProgressCallbackWrapper(0)"}, 50.0},
        {"cached equal", 50.0, 50.0, false, {"ProgressCallbackWrapper(0)", "ProgressCallbackWrapper(0)"}, 50.0},
        {"cached complete", 100.0, 50.0, false, {"ProgressCallbackWrapper(0)", "ProgressCallbackWrapper(0)"}, 100.0},
        {"not a number", 20.0, nan, false, {"ProgressCallbackWrapper(0)", "ProgressCallbackWrapper(0)"}, 20.0},
        // Nothing was reported at once, so the failed reload answers.
        {"reload fails, nothing cached", -1.0, 50.0, true, {"ProgressCallbackWrapper(0)"}, -1.0},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.name);
        SetGameKitService(m_Service);
        // Empties the bridge's cache, which would otherwise carry the previous row's percent into
        // this one.
        ForgetGameCenterState();
        m_Service->failing.clear();
        m_Service->achievements.clear();
        if (c.cached >= 0.0)
        {
            GKAchievement cached("half");
            cached.percentComplete = c.cached;
            m_Service->achievements = {cached};
        }
        SignIn();
        // The cache cannot be set directly; it is filled by loading the list the service was just
        // given.
        if (c.cached >= 0.0)
        {
            GameCenterLoadAchievements();
            AnswerAndDeliver();
        }
        // Set after the sign-in and the load above, so the reload made by the report is what
        // fails.
        if (c.loadFails)
            m_Service->failing = {GameKitRequest::kLoadAchievements};
        gCalls.clear();
        GameCenterReportProgress("half", c.reported);
        EXPECT_EQ(AnswerAndDeliver(), c.answers);
        // Looks at what the service ended up with, not just at the answers: a refused report must
        // leave the old percent, and a new achievement must exist only when the report went
        // through.
        const auto kept = std::find_if(m_Service->achievements.begin(), m_Service->achievements.end(),
                                       [](const GKAchievement& achievement) { return achievement.identifier == "half"; });
        EXPECT_EQ(kept != m_Service->achievements.end() ? kept->percentComplete : -1.0, c.kept);
        // A new achievement's banner follows the bridge's flag, off until scripts turn it on.
        if (c.cached < 0.0 && kept != m_Service->achievements.end())
        {
            EXPECT_FALSE(kept->showsCompletionBanner);
        }
    }

    m_Service->failing.clear();
    // The flag is read when a new achievement is made, hence an identifier not used before. The
    // failing list is cleared first, as the last row's reload failure would prevent the report.
    GameCenterShowDefaultAchievementBanner(true);
    GameCenterReportProgress("banner", 10.0);
    AnswerAndDeliver();
    // Stops the test here if nothing was added, since back() on an empty vector is undefined.
    ASSERT_FALSE(m_Service->achievements.empty());
    EXPECT_EQ(m_Service->achievements.back().identifier, "banner");
    EXPECT_TRUE(m_Service->achievements.back().showsCompletionBanner);
}

TEST_F(GameCenterKitTest, ResettingLeavesTheCacheAsItWas)
{
    GKAchievement half("half");
    half.percentComplete = 50.0;
    m_Service->achievements = {half};
    SignIn();
    GameCenterLoadAchievements();
    AnswerAndDeliver();

    GameCenterResetAllAchievements();
    EXPECT_EQ(AnswerAndDeliver(), Calls{"TriggerResetAchievementCallback(1)"});
    // The service's list is gone, while the bridge's cache is not touched by the reset.
    EXPECT_TRUE(m_Service->achievements.empty());
    // The cache still holds 50: reporting it raises nothing.
    GameCenterReportProgress("half", 50.0);
    // Both tries fail against the cached 50. If the empty list from the reload had emptied the
    // cache, the second would have made a new achievement and answered 1.
    EXPECT_EQ(AnswerAndDeliver(), (Calls{"ProgressCallbackWrapper(0)", "ProgressCallbackWrapper(0)"}));

    m_Service->failing = {GameKitRequest::kResetAchievements};
    GameCenterResetAllAchievements();
    EXPECT_EQ(AnswerAndDeliver(), Calls{"TriggerResetAchievementCallback(0)"});
}

TEST_F(GameCenterKitTest, AReportedScoreComesBackSplitIntoItsTwoHalves)
{
    SignIn();
    gCalls.clear();
    // 4294967301, which does not fit 32 bits: it splits into high half 1 and low half 5. Losing
    // the high half anywhere on the way would bring back 5.
    const int64_t score = (int64_t(1) << 32) + 5;
    GameCenterReportScore(score, "best");
    EXPECT_EQ(AnswerAndDeliver(), Calls{"ScoreCallbackWrapper(1)"});
    // A second score in the same category, so that the load below has to choose between the two.
    GKScore lower("best");
    lower.value = 7;
    lower.playerID = "G:2";
    lower.formattedValue = "seven";
    m_Service->scores.push_back(lower);

    // The best of the category only.
    gSystemLog.clear();
    GameCenterLoadScores("best");
    EXPECT_EQ(AnswerAndDeliver(), Calls{"ScoreLoaderCallbackWrapper[1]"});
    EXPECT_EQ(gRecords, Calls{"G:1 4294967301 #1 4294967301"});
    EXPECT_EQ(gSystemLog, Calls{"Nr 0: G:1 - 4294967301 - 2015-03-01 12:00:00 +0000\n"});

    struct Half
    {
        int64_t value;
        int32_t low;
        int32_t high;
    };
    // The halves are plain 32-bit pieces read as signed numbers. -2 gives low -2 and high -1, the
    // sign extension. INT64_MAX has all low bits set, which reads as -1, below a high half of
    // INT32_MAX.
    for (const Half& h : {Half{score, 5, 1}, Half{-2, -2, -1}, Half{INT64_MAX, -1, INT32_MAX}})
    {
        GKScore made("best");
        made.value = h.value;
        const ScriptRecords::GcScoreData record = GcScoreDataFromScore(made);
        EXPECT_EQ(record.m_ValueLow, h.low) << h.value;
        EXPECT_EQ(record.m_ValueHigh, h.high) << h.value;
    }

    m_Service->failing = {GameKitRequest::kReportScore, GameKitRequest::kLoadScores};
    GameCenterReportScore(1, "best");
    GameCenterLoadScores("best");
    // The load's answer is listed first although the report was made first, because a load answers
    // directly and a report goes through the queue.
    EXPECT_EQ(AnswerAndDeliver(), (Calls{"ScoreLoaderCallbackWrapper[0]", "ScoreCallbackWrapper(0)"}));
}

TEST_F(GameCenterKitTest, ALeaderboardLoadHandsItsBoardTheScoresRangeAndTitle)
{
    // Leaves the rank alone: the ranks expected below come from the order of the values in the
    // answer.
    const auto scoreOf = [](const char* player, int64_t value, const char* category = "best") {
        GKScore score(category);
        score.value = value;
        score.playerID = player;
        score.formattedValue = std::to_string(value);
        return score;
    };
    // G:4 has the highest value but in another category, so it must neither appear among the
    // scores nor count in the range.
    m_Service->scores = {scoreOf("G:2", 30), scoreOf("G:1", 20), scoreOf("G:3", 10), scoreOf("G:4", 99, "other")};
    m_Service->leaderboardTitles["best"] = "Best run";
    SignIn();
    gCalls.clear();
    const auto texts = [](Impl::ScoreArray* scores) {
        Calls made;
        for (int32_t i = 0; scores != nullptr && i < scores->GetLength(); ++i)
            made.push_back(GameCenterAnswerRecorder::ScoreText((*scores)[i]));
        return made;
    };

    Impl::Leaderboard* board = ScriptNew<Impl::Leaderboard>();
    GcLeaderboard* leaderboard = ScriptNew<GcLeaderboard>(board);
    leaderboard->Internal_LoadScores(ScriptingStringNewUTF8("best"), 1, 2, 0, 2);
    // The kit has not answered yet. The flag has to drop with the answer, as checked two lines
    // down.
    EXPECT_TRUE(leaderboard->Loading());
    EXPECT_EQ(AnswerAndDeliver(), Calls{"LeaderboardCallbackWrapper(1)"});
    EXPECT_FALSE(leaderboard->Loading());
    // Two of the three scores are asked for, so G:3's 10 is left out.
    EXPECT_EQ(texts(board->get_scores()), (Calls{"G:2 30 #1 30", "G:1 20 #2 20"}));
    ASSERT_NE(board->get_localUserScore(), nullptr);
    EXPECT_EQ(GameCenterAnswerRecorder::ScoreText(board->get_localUserScore()), "G:1 20 #2 20");
    // Counts the category's three scores, not the two that were handed over.
    EXPECT_EQ(board->get_maxRange(), 3u);
    EXPECT_EQ(ScriptRuntime::StringToUTF8(board->get_title()), "Best run");

    // A load for given players reads their scores from the first rank.
    Impl::StringArray* players = ScriptNewArray<ScriptString*>(1);
    (*players)[0] = ScriptingStringNewUTF8("G:3");
    leaderboard->Internal_LoadScoresWithUsers(ScriptingStringNewUTF8("best"), 2, players);
    EXPECT_EQ(AnswerAndDeliver(), Calls{"LeaderboardCallbackWrapper(1)"});
    // Ranks are counted among the given players: G:3 is third on the whole board but #1 here.
    EXPECT_EQ(texts(board->get_scores()), Calls{"G:3 10 #1 10"});
    leaderboard->Dispose();

    // Disposed before the answer: the board hears nothing more, the script still its callback.
    Impl::Leaderboard* other = ScriptNew<Impl::Leaderboard>();
    // Kept to compare the object afterwards; a late answer would have replaced the board's array.
    Impl::ScoreArray* before = other->get_scores();
    GcLeaderboard* gone = ScriptNew<GcLeaderboard>(other);
    gone->Internal_LoadScores(ScriptingStringNewUTF8("best"), 1, 10, 0, 2);
    // The request is still waiting in the kit, so its answer has to cope with the leaderboard
    // being gone.
    gone->Dispose();
    EXPECT_EQ(AnswerAndDeliver(), Calls{"LeaderboardCallbackWrapper(1)"});
    EXPECT_EQ(other->get_scores(), before);

    m_Service->failing = {GameKitRequest::kLoadScores};
    // A disposed leaderboard can load again, which binds a new native one; the Dispose at the end
    // of the test frees it. Loading must become false after a failure too.
    gone->Internal_LoadScores(ScriptingStringNewUTF8("best"), 1, 10, 0, 2);
    EXPECT_EQ(AnswerAndDeliver(), Calls{"LeaderboardCallbackWrapper(0)"});
    EXPECT_FALSE(gone->Loading());
    gone->Dispose();
}

TEST_F(GameCenterKitTest, ViewsStandOverTheRootViewUntilThePlayerClosesThem)
{
    // A local object, so the previous root has to be back in the window before this test returns.
    HostViewController root;
    HostViewController* previousRoot = GetMainHostWindow().GetRootViewController();
    GetMainHostWindow().SetRootViewController(&root);

    GameCenterShowAchievementsUI();
    HostViewController* shown = root.presentedViewController();
    // A cast from null gives null, so this catches a view that was not shown as well as one of the
    // wrong kind.
    ASSERT_NE(dynamic_cast<GKAchievementViewController*>(shown), nullptr);
    EXPECT_EQ(AchievementWrapper::Get().GetAchievementsView().get(), shown);
    // Acts as the player closing the view. Afterwards both holders must have let go: the root no
    // longer presents it and the wrapper no longer keeps it.
    static_cast<GKViewController*>(shown)->finish();
    EXPECT_EQ(root.presentedViewController(), nullptr);
    EXPECT_EQ(AchievementWrapper::Get().GetAchievementsView(), nullptr);

    struct Case
    {
        void (*show)();
        const char* category;
        int timeScope;
    };
    // Without a category the view keeps its own time scope.
    const Case cases[] = {
        {[] { GameCenterShowLeaderboardUI(); }, "", kGKLeaderboardTimeScopeToday},
        {[] { GameCenterShowSpecificLeaderboardUI("best", 1); }, "best", 1},
    };
    for (const Case& c : cases)
    {
        c.show();
        // The controller is fetched anew for each row, because the previous one was closed and
        // released at the end of its round.
        auto* controller = dynamic_cast<GKLeaderboardViewController*>(root.presentedViewController());
        ASSERT_NE(controller, nullptr) << c.category;
        EXPECT_EQ(controller->category, c.category);
        EXPECT_EQ(controller->timeScope, c.timeScope);
        controller->finish();
        EXPECT_EQ(root.presentedViewController(), nullptr);
        EXPECT_EQ(LeaderboardWrapper::Get().GetLeaderboardController(), nullptr);
    }
    // Nothing calls scripts back when a view closes.
    EXPECT_EQ(AnswerAndDeliver(), Calls{});

    // A view left open goes with the bridge's state, off the root.
    GameCenterShowAchievementsUI();
    // Makes sure a view is open; otherwise the check after ForgetGameCenterState would pass
    // without proving anything.
    ASSERT_NE(root.presentedViewController(), nullptr);
    ForgetGameCenterState();
    EXPECT_EQ(root.presentedViewController(), nullptr);
    GetMainHostWindow().SetRootViewController(previousRoot);
}

TEST_F(GameCenterKitTest, AnswersOnAnotherThreadAreAttachedWhileTheyMakeScriptObjects)
{
    GKAchievement half("half");
    half.percentComplete = 50.0;
    m_Service->achievements = {half};
    SignIn();
    gCalls.clear();
    GameCenterLoadAchievements();
    GameCenterLoadScores("best");
    bool attachedAfter = true;
    std::thread kit([&] {
        // Both loads answer directly, so their callbacks run on this thread and build their script
        // arrays here. No frame is run, as nothing is expected in the queue.
        DeliverGameKitAnswers();
        attachedAfter = ScriptRuntime::ThreadCurrent() != nullptr;
    });
    kit.join();
    // The service holds one achievement and no scores, hence the lengths 1 and 0.
    EXPECT_EQ(gCalls, (Calls{"AchievementCallbackWrapper[1]", "ScoreLoaderCallbackWrapper[0]"}));
    EXPECT_TRUE(gCalledAttached);
    // The thread was not attached by its owner, so the bridge has to undo its own attachment once
    // the answers are through.
    EXPECT_FALSE(attachedAfter);
}
}
