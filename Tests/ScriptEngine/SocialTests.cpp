// The game service as scripts see it, over the engine's bridge without a platform kit: the
// facade and its records, the platform's answers when nobody is signed in, the bridge's records
// turned into scores and achievements, and friends filled from a service thread the way a
// present kit would, answered on later frames by the player loop.
#include <gc/gc_allocator.h>
#include <gtest/gtest.h>

#include <algorithm>

#include <cstring>
#include <string>
#include <thread>
#include <vector>

#include "Runtime/core/delayedcalls/DelayedCallManager.h"
#include "Runtime/core/gameobjects/AddComponent.h"
#include "Runtime/core/gameobjects/DestroyObject.h"
#include "Runtime/core/gameobjects/GameObject.h"
#include "Runtime/core/objects/ObjectMap.h"
#include "Runtime/core/time/TimeManager.h"
#include "Runtime/handheld/GameCenterCallbacks.h"
#include "Runtime/player/PlayerLoop.h"
#include "Runtime/scripting/ScriptBehaviour.h"
#include "Runtime/textures/Texture2D.h"
#include "ScriptEngine/EngineAssembly.h"
#include "ScriptEngine/SocialPlatforms/GameCenterPlatform.h"
#include "ScriptEngine/SocialPlatforms/Social.h"
#include "Tests/Runtime/core/time/ServicesTestSupport.h"
#include "Tests/ScriptEngine/ScriptEngineTestEnvironment.h"
#include "Tests/Support/ConsoleCapture.h"

namespace SocialTests
{
using RevazErevav::Social;
using RevazErevav::SocialPlatforms::ActivePlatform;
using RevazErevav::SocialPlatforms::GameCenter::GameCenterPlatform;
using RevazErevav::SocialPlatforms::GameCenter::GcAchievementData;
using RevazErevav::SocialPlatforms::GameCenter::GcAchievementDescriptionData;
using RevazErevav::SocialPlatforms::GameCenter::GcLeaderboard;
using RevazErevav::SocialPlatforms::GameCenter::GcScoreData;
using RevazErevav::SocialPlatforms::GameCenter::GcUserProfileData;
using ScriptEngineTests::RaisedBy;
using ScriptEngineTests::Text;
using ScriptEngineTests::UTF8;
namespace Impl = RevazErevav::SocialPlatforms::Impl;

// Answers in the order they arrived, from the recorders and from the test script alike. An entry
// appears when a callback runs, so an empty list also proves that an answer is still waiting.
std::vector<std::string> gHeard;

// The target of the script's callbacks: "name(True)" for a flag, "name[length]" for an array.
class SocialAnswerRecorder : public ScriptObject
{
    SCRIPT_CLASS(SocialAnswerRecorder, ScriptObject, kGameAssemblyName, "SocialTests", "SocialAnswerRecorder")
public:
    void Flag(bool value) { gHeard.push_back(UTF8(m_Name) + (value ? "(True)" : "(False)")); }
    // Keeps the array as well as its length, so a test can look into the records after the
    // callback has returned.
    void Scores(Impl::ScoreArray* scores)
    {
        m_Scores = scores;
        gHeard.push_back(UTF8(m_Name) + "[" + std::to_string(scores->GetLength()) + "]");
    }

    void Achievements(Impl::AchievementArray* achievements)
    {
        m_Achievements = achievements;
        gHeard.push_back(UTF8(m_Name) + "[" + std::to_string(achievements->GetLength()) + "]");
    }
    void Descriptions(Impl::AchievementDescriptionArray* descriptions)
    {
        m_Descriptions = descriptions;
        gHeard.push_back(UTF8(m_Name) + "[" + std::to_string(descriptions->GetLength()) + "]");
    }
    // Just the count is noted; the tests do not look into this array through the recorder.
    void Users(Impl::UserProfileArray* users)
    {
        gHeard.push_back(UTF8(m_Name) + "[" + std::to_string(users->GetLength()) + "]");
    }

    // Set by Recorder before the delegate is handed out, since every entry starts with it.
    ScriptString* m_Name;
    Impl::ScoreArray* m_Scores;
    Impl::AchievementArray* m_Achievements;
    Impl::AchievementDescriptionArray* m_Descriptions;
};

// Goes through the class's methods and returns the first one with this name, or null when there is
// none. A callback method therefore has to be registered in the SCRIPT_MEMBERS lists below, under
// the same spelling.
const ScriptMethod* MethodNamed(ScriptClass* klass, const char* name)
{
    for (int i = 0; i < ScriptRuntime::ClassGetMethodCount(klass); ++i)
    {
        const ScriptMethod* candidate = ScriptRuntime::ClassGetMethod(klass, i);
        if (std::string(ScriptRuntime::MethodGetName(candidate)) == name)
            return candidate;
    }
    return nullptr;
}

// A game script: on its first update it signs in and reports progress, hearing both answers.
class SocialTestBehaviour : public RevazErevav::ScriptBehaviour
{
    SCRIPT_CLASS(SocialTestBehaviour, RevazErevav::ScriptBehaviour, kGameAssemblyName, "SocialTests",
                 "SocialTestBehaviour")
public:
    void Update()
    {
        // The old value is tested and then raised: the first update sees 0 and goes on, the second
        // sees 1 and returns. Each request is thus made once, however many frames run.
        if (m_Updates++ != 0)
            return;
        ScriptClass* klass = ScriptClassOf<SocialTestBehaviour>();
        Social::get_localUser()->Authenticate(
            ScriptDelegateCreate<System::Action<bool>>(this, MethodNamed(klass, "OnAuthenticated")));
        // Sent without waiting for the sign-in's answer, so the script also hears what a report
        // gets when nobody is signed in.
        Social::ReportProgress(Text("first"), 100.0,
                               ScriptDelegateCreate<System::Action<bool>>(this, MethodNamed(klass, "OnProgress")));
    }
    void OnAuthenticated(bool success) { gHeard.push_back(success ? "signed in" : "not signed in"); }
    void OnProgress(bool success) { gHeard.push_back(success ? "reported" : "not reported"); }

    int32_t m_Updates;
};

// Makes a new recorder under the given name and binds one of its methods to a delegate. The method
// is looked up by text, so the compiler does not check that it fits Callback: "Scores" has to go
// with a callback that takes scores. A test that wants to read the kept array passes target to get
// the recorder back.
template <class Callback>
Callback* Recorder(const char* name, const char* method, SocialAnswerRecorder** target = nullptr)
{
    auto* recorder = ScriptNew<SocialAnswerRecorder>();
    recorder->m_Name = Text(name);
    if (target != nullptr)
        *target = recorder;
    return ScriptDelegateCreate<Callback>(recorder, MethodNamed(ScriptClassOf<SocialAnswerRecorder>(), method));
}

GameCenterPlatform::BoolCallback* FlagRecorder(const char* name)
{
    return Recorder<GameCenterPlatform::BoolCallback>(name, "Flag");
}

// Pointer slots (the platform's static state), put back as they were when this goes. The saved
// values stay visible to the collector until then.
class SavedPointers
{
public:
    // Notes every slot's address and present value in one go, in the same order, so index i means
    // the same slot in both lists.
    template <class... T>
    explicit SavedPointers(T*&... slots)
    {
        (Save(&slots, slots), ...);
    }
    ~SavedPointers()
    {
        // The slots are pointers of different types whose addresses are kept as void*, so the
        // bytes are copied instead of assigning through a type that is not theirs.
        for (size_t i = 0; i < m_Slots.size(); ++i)
            std::memcpy(m_Slots[i], &m_Values[i], sizeof(void*));
    }
    // A copy would put the old values back a second time when it goes.
    SavedPointers(const SavedPointers&) = delete;
    SavedPointers& operator=(const SavedPointers&) = delete;

    // Every slot null, as before the first use.
    void ClearAll()
    {
        // Empties the slots and leaves the saved values alone, so the destructor can still put
        // them back.
        for (void* slot : m_Slots)
            std::memset(slot, 0, sizeof(void*));
    }

private:
    template <class T>
    void Save(T** slot, T* value)
    {
        // Saving and clearing both move sizeof(void*) bytes, so a slot has to be exactly that
        // size.
        static_assert(sizeof(T*) == sizeof(void*));
        m_Slots.push_back(slot);
        m_Values.push_back(value);
    }
    std::vector<void*> m_Slots;
    // The collector does not look into memory from the ordinary allocator. While the slots are
    // null this list may hold the last reference to the old objects, and the traceable allocator
    // keeps them from being collected.
    std::vector<void*, traceable_allocator<void*>> m_Values;
};

// Runs player loop frames until no answer is queued and returns how many it took, 0 if nothing was
// waiting. Tests use the number to check on which frame an answer comes. The limit of 100 ends the
// loop when the queue does not drain.
int FramesUntilQueueEmpty()
{
    int frames = 0;
    while (GetQueuedGameCenterCallbackCount() > 0 && frames < 100)
    {
        EXPECT_TRUE(PlayerLoop());
        ++frames;
    }
    return frames;
}

// Each test starts with the platform not made yet and leaves the state it found.
class SocialTest : public testing::Test
{
protected:
    void SetUp() override
    {
        // Answers left over are played out while the old callbacks are still in their slots.
        // Clearing the slots first would let an old answer run against this test's state. The
        // heard list is emptied afterwards because these frames may add to it.
        FramesUntilQueueEmpty();
        m_Saved.ClearAll();
        gHeard.clear();
        // TearDown searches this list with a binary search, so the ids have to be in ascending
        // order.
        FindObjectsOfClassID(Texture2D::kClassID, &m_TexturesBefore, true);
    }
    void TearDown() override
    {
        // Frames may still run callbacks, so they come before the textures are listed and the
        // boards disposed of.
        FramesUntilQueueEmpty();
        // Sign-ins and friends' pictures make player images, which outlive the scripts that asked.
        std::vector<InstanceID> textures;
        FindObjectsOfClassID(Texture2D::kClassID, &textures, true);
        for (InstanceID texture : textures)
        {
            // Textures that were there before the test are left alone; the ones it added are
            // destroyed.
            if (!std::binary_search(m_TexturesBefore.begin(), m_TexturesBefore.end(), texture))
                DestroyObjectByInstanceID(texture);
        }
        // The list is null when the test never made the platform.
        if (GameCenterPlatform::m_GcBoards != nullptr)
        {
            for (int32_t i = 0; i < GameCenterPlatform::m_GcBoards->Count(); ++i)
                (*GameCenterPlatform::m_GcBoards)[i]->Dispose();
        }
        gHeard.clear();
    }

    using P = GameCenterPlatform;
    std::vector<InstanceID> m_TexturesBefore;
    // As a member it saves the slots before SetUp runs and puts them back after TearDown has
    // finished, so TearDown still sees this test's own boards. A static of the platform that is
    // missing here would carry over from one test to the next.
    SavedPointers m_Saved{ActivePlatform::_active,
                          P::s_AuthenticateCallback,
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
};
}

// The names listed here are the ones MethodNamed finds, so the two answer methods have to be
// listed along with Update.
SCRIPT_MEMBERS(SocialTests::SocialTestBehaviour)
{
    SCRIPT_FIELD(m_Updates).Private();
    SCRIPT_METHOD(Update);
    SCRIPT_METHOD(OnAuthenticated);
    SCRIPT_METHOD(OnProgress);
}

// The five methods match the names that tests pass to Recorder as text.
SCRIPT_MEMBERS(SocialTests::SocialAnswerRecorder)
{
    SCRIPT_FIELD(m_Name);
    SCRIPT_FIELD(m_Scores);
    SCRIPT_FIELD(m_Achievements);
    SCRIPT_FIELD(m_Descriptions);
    SCRIPT_METHOD(Flag);
    SCRIPT_METHOD(Scores);
    SCRIPT_METHOD(Achievements);
    SCRIPT_METHOD(Descriptions);
    SCRIPT_METHOD(Users);
}

namespace SocialTests
{

TEST_F(SocialTest, TheRecordsStartWithTheirDefaultsAndTexts)
{
    Impl::Leaderboard* board = ScriptNew<Impl::Leaderboard>();
    EXPECT_EQ(UTF8(board->ToString()), "ID: 'Invalid' Title: 'Invalid' Loading: 'False' Range: [1,10] MaxRange: '0' "
                                       "Scores: '0' UserScope: 'Global' TimeScope: 'AllTime' UserFilter: '0");
    EXPECT_EQ(UTF8(board->get_localUserScore()->get_leaderboardID()), "Invalid");
    // The text includes the number of scores, so a board without an array raises instead of
    // counting 0.
    board->SetScores(nullptr);
    EXPECT_EQ(RaisedBy([&] { board->ToString(); }), "System.NullReferenceException: Object reference not set to an instance of an object");

    Impl::UserProfile* profile = ScriptNew<Impl::UserProfile>();
    EXPECT_EQ(UTF8(profile->ToString()), "0 - Uninitialized - False - Offline");
    ASSERT_NE(profile->get_image(), nullptr);
    // The picture of a new profile is 32 by 32; the one that comes with a sign-in is 76 by 76, as
    // a later test checks.
    EXPECT_EQ(profile->get_image()->get_width(), 32);
    EXPECT_EQ(profile->get_image()->get_height(), 32);

    Impl::Achievement* achievement = ScriptNew<Impl::Achievement>();
    EXPECT_EQ(UTF8(achievement->ToString()), "unknown - 0 - False - False - 01/01/0001 00:00:00");
    // Zero ticks is the first day of year 1, which is the date in the text above.
    EXPECT_EQ(achievement->get_lastReportedDate().get_Ticks(), 0);

    // The clock is read before and after the score is made, so the score's own date has to lie
    // between the two without any tolerance.
    const int64_t before = System::DateTime::get_Now().get_Ticks();
    Impl::Score* score = ScriptNew<Impl::Score>(Text("best"), int64_t{5});
    const int64_t after = System::DateTime::get_Now().get_Ticks();
    EXPECT_EQ(UTF8(score->m_UserID), "0");
    EXPECT_EQ(score->m_Rank, -1);
    EXPECT_EQ(UTF8(score->m_FormattedValue), "");
    EXPECT_GE(score->m_Date.get_Ticks(), before);
    EXPECT_LE(score->m_Date.get_Ticks(), after);
    // The text is compared up to the date's opening quote, because the date itself changes from
    // run to run.
    EXPECT_EQ(UTF8(score->ToString()).rfind("Rank: '-1' Value: '5' Category: 'best' PlayerID: '0' Date: '", 0), 0u);

    Impl::LocalUser* user = ScriptNew<Impl::LocalUser>();
    EXPECT_FALSE(user->get_authenticated());
    EXPECT_EQ(user->get_friends()->GetLength(), 0);
}

TEST_F(SocialTest, TheActivePlatformIsMadeOnceWithItsStaticState)
{
    GameCenterPlatform* first = Social::get_Active();
    ASSERT_NE(first, nullptr);
    // The first call makes the platform and later ones return it, whether asked through Social or
    // through ActivePlatform.
    EXPECT_EQ(Social::get_Active(), first);
    EXPECT_EQ(ActivePlatform::get_Instance(), first);
    ASSERT_NE(GameCenterPlatform::m_GcBoards, nullptr);
    // Once the platform is made, the caches are empty arrays rather than null, so their length can
    // be read before anything was loaded.
    EXPECT_EQ(GameCenterPlatform::s_friends->GetLength(), 0);
    EXPECT_EQ(GameCenterPlatform::s_users->GetLength(), 0);
    EXPECT_EQ(GameCenterPlatform::s_adCache->GetLength(), 0);
    EXPECT_EQ(Social::get_localUser(), Social::get_localUser());
}

TEST_F(SocialTest, AuthenticationWithoutAServiceAnswersFalseAndFillsTheLocalUser)
{
    Impl::LocalUser* user = Social::get_localUser();
    // No frame runs between this call and the check below, so the answer has to come within the
    // call itself.
    user->Authenticate(FlagRecorder("authenticated"));
    // The bridge answers at once: there is nothing to sign in to.
    EXPECT_EQ(gHeard, (std::vector<std::string>{"authenticated(False)"}));
    EXPECT_FALSE(user->get_authenticated());
    EXPECT_EQ(UTF8(user->get_userName()), "");
    ASSERT_NE(user->get_image(), nullptr);
    // The sign-in fails and still replaces the user's picture with one of 76 by 76.
    EXPECT_EQ(user->get_image()->get_width(), 76);
    EXPECT_EQ(user->get_image()->get_height(), 76);
}

TEST_F(SocialTest, RequestsBeforeAuthenticationAnswerAtOnceWithoutTheService)
{
    ConsoleCapture console;
    // Refused for want of a signed-in user, with an answer in the same call and a line in the
    // console.
    Social::ReportProgress(Text("first"), 50.0, FlagRecorder("progress"));
    EXPECT_EQ(gHeard, (std::vector<std::string>{"progress(False)"}));
    EXPECT_NE(console.Text().find("Must authenticate first"), std::string::npos);
    // No report went to the bridge, which would have queued its answer.
    EXPECT_EQ(GetQueuedGameCenterCallbackCount(), 0);
    // The callback was answered directly and not stored, so no later answer from the bridge can
    // reach it.
    EXPECT_EQ(GameCenterPlatform::s_ProgressCallback, nullptr);

    GameCenterPlatform* platform = Social::get_Active();
    platform->ReportScore(7, Text("best"), FlagRecorder("score"));
    // A load by board name is refused with an empty array, "scores[0]", while a load into a board
    // object is refused with a flag.
    platform->LoadScores(Text("best"), Recorder<GameCenterPlatform::ScoresCallback>("scores", "Scores"));
    Impl::Leaderboard* board = platform->CreateLeaderboard();
    platform->LoadScores(board, FlagRecorder("board"));
    EXPECT_FALSE(platform->GetLoading(board));
    EXPECT_EQ(gHeard, (std::vector<std::string>{"progress(False)", "score(False)", "scores[0]", "board(False)"}));
    EXPECT_EQ(GetQueuedGameCenterCallbackCount(), 0);
    // The refusal comes before a wrapper is made for the board.
    EXPECT_EQ(GameCenterPlatform::m_GcBoards->Count(), 0);

    // An answer with nobody to hear it is the script's own null call.
    EXPECT_EQ(RaisedBy([&] { Social::ReportProgress(Text("first"), 1.0, nullptr); }),
              "System.NullReferenceException: Object reference not set to an instance of an object");
}

TEST_F(SocialTest, ALeaderboardLoadKeepsItsWrapperAndIsAnsweredNextFrame)
{
    GameCenterPlatform* platform = Social::get_Active();
    // Set by hand: it opens the way to the bridge although there is no service to sign in to.
    Social::get_localUser()->SetAuthenticated(true);
    Impl::Leaderboard* board = platform->CreateLeaderboard();
    platform->LoadScores(board, FlagRecorder("board"));
    ASSERT_EQ(GameCenterPlatform::m_GcBoards->Count(), 1);
    // The list ties the script's board to the bridge's own one, and a wrapper knows which script
    // board it was made for.
    EXPECT_TRUE((*GameCenterPlatform::m_GcBoards)[0]->Contains(board));
    EXPECT_NE((*GameCenterPlatform::m_GcBoards)[0]->m_InternalLeaderboard, nullptr);
    // The answer is still on its way, yet the board does not count as loading.
    EXPECT_FALSE(platform->GetLoading(board));
    EXPECT_TRUE(gHeard.empty());
    // Unlike the refusal before a sign-in, this answer is queued and needs one frame.
    EXPECT_EQ(FramesUntilQueueEmpty(), 1);
    EXPECT_EQ(gHeard, (std::vector<std::string>{"board(False)"}));

    // A board with a user filter loads through the other request.
    board->m_UserIDs = ScriptNewArray<ScriptString*>(1);
    (*board->m_UserIDs)[0] = Text("G:1");
    // The same board is loaded again and gets another wrapper; the first one stays in the list.
    platform->LoadScores(board, FlagRecorder("filtered"));
    EXPECT_EQ(FramesUntilQueueEmpty(), 1);
    EXPECT_EQ(gHeard.back(), "filtered(False)");

    // Another class is refused; a null board is refused after its wrapper was kept.
    EXPECT_EQ(RaisedBy([&] { platform->LoadScores(ScriptNew<Impl::Score>(Text("x"), int64_t{1}), FlagRecorder("x")); }),
              "System.InvalidCastException: Specified cast is not valid.");
    EXPECT_EQ(RaisedBy([&] { platform->LoadScores(static_cast<ScriptObject*>(nullptr), FlagRecorder("x")); }),
              "System.NullReferenceException: Object reference not set to an instance of an object");
    // One wrapper for the first load, one for the filtered load and one for the null board make 3.
    // The score was refused before a wrapper was made for it.
    EXPECT_EQ(GameCenterPlatform::m_GcBoards->Count(), 3);
}

TEST_F(SocialTest, ScoreRecordsReadTheLowWordUnsignedAndDatesFrom1970)
{
    struct Case
    {
        int32_t low;
        int32_t high;
        int64_t value;
    };
    // The value is high * 4294967296 plus low read as unsigned. With low = 0x80000000 and high = 0
    // that is 2147483648, where a signed low word would give a negative number. With 5 and 1 it is
    // 4294967296 + 5 = 4294967301, and with all bits set in both words it is -1.
    const Case cases[] = {
        {static_cast<int32_t>(0x80000000u), 0, 2147483648},
        {5, 1, 4294967301},
        {-1, -1, -1},
        {0, 0, 0},
    };
    for (const Case& c : cases)
    {
        GcScoreData record{Text("best"), c.low, c.high, 86400, Text("1 pt"), Text("G:1"), 3};
        Impl::Score* score = record.ToScore();
        EXPECT_EQ(score->get_value(), c.value) << c.low << " " << c.high;
        EXPECT_EQ(score->m_Rank, 3);
    }

    // The date is in seconds: 86400 is exactly one day, so it falls on 2 January 1970 at midnight.
    GcScoreData record{Text("best"), static_cast<int32_t>(0x80000000u), 0, 86400, Text("1 pt"), Text("G:1"), 3};
    const System::DateTime date = record.ToScore()->m_Date;
    EXPECT_EQ(date.get_Year(), 1970);
    EXPECT_EQ(date.get_Month(), 1);
    EXPECT_EQ(date.get_Day(), 2);
    EXPECT_EQ(date.get_Hour(), 0);
    EXPECT_EQ(date.get_Minute(), 0);
    EXPECT_EQ(date.get_Second(), 0);

    // Through the bridge: the records of a load by board name become scores.
    SocialAnswerRecorder* recorder = nullptr;
    // The callback goes straight into the platform's slot, which lets the test play the bridge's
    // answer without a load that would fail.
    GameCenterPlatform::s_ScoreLoaderCallback =
        Recorder<GameCenterPlatform::ScoresCallback>("loaded", "Scores", &recorder);
    auto* records = ScriptNewArray<GcScoreData>(1);
    (*records)[0] = record;
    // Called by name, as the bridge does it, and run at once: the answer is heard without a frame.
    InvokeGameCenterCallback("ScoreLoaderCallbackWrapper", records->AsArray());
    EXPECT_EQ(gHeard, (std::vector<std::string>{"loaded[1]"}));
    ASSERT_NE(recorder->m_Scores, nullptr);
    EXPECT_EQ((*recorder->m_Scores)[0]->get_value(), 2147483648);
    EXPECT_EQ(UTF8((*recorder->m_Scores)[0]->ToString()),
              "Rank: '3' Value: '2147483648' Category: 'best' PlayerID: 'G:1' Date: '01/02/1970 00:00:00");
}

TEST_F(SocialTest, FriendsFilledFromAServiceThreadAreAnsweredOnLaterFramesOnePerFrame)
{
    Impl::LocalUser* user = Social::get_localUser();
    // The local user is not signed in here. Unlike a score load, a friends load goes to the bridge
    // all the same and gets a queued answer.
    user->LoadFriends(FlagRecorder("friends"));
    // Without a kit the load fails; its answer waits for the frame.
    EXPECT_TRUE(gHeard.empty());
    EXPECT_EQ(FramesUntilQueueEmpty(), 1);
    EXPECT_EQ(gHeard, (std::vector<std::string>{"friends(False)"}));
    gHeard.clear();

    // The records are made here, so the collector sees their texts on this thread's stack.
    GcUserProfileData ann{Text("Ann"), Text("G:1"), 1, nullptr};
    // The third value says whether the user is a friend: 1 for Ann and 0 for Bob become True and
    // False in the texts below.
    GcUserProfileData bob{Text("Bob"), Text("G:2"), 0, nullptr};
    ConsoleCapture console;
    // The thread uses both records by address, so it is joined before they go out of scope.
    std::thread service([&] {
        // As a present kit answers a friends load, from its own thread.
        InvokeGameCenterCallback("ClearFriends", 2);
        // ClearFriends has just made room for 2, so indexes 0 and 1 are valid.
        InvokeGameCenterRecordCallback("SetFriends", &ann, 0);
        InvokeGameCenterRecordCallback("SetFriends", &bob, 1);
        // No texture for Bob: this is logged, and he gets a default picture instead. Ann is not
        // touched and keeps the null picture of her record.
        InvokeGameCenterCallback("SetFriendImage", nullptr, 1);
        // Queued twice on purpose: two waiting answers show that each frame delivers one.
        QueueGameCenterCallback("TriggerFriendsCallbackWrapper", 1);
        QueueGameCenterCallback("TriggerFriendsCallbackWrapper", 1);
    });
    // The records were filled in on the service thread, while the two triggers wait for the player
    // loop, so nothing has been heard yet.
    service.join();
    EXPECT_TRUE(gHeard.empty());
    EXPECT_EQ(console.Text().find("Invalid texture when setting user image") != std::string::npos, true);
    EXPECT_EQ(console.Text().find("out of bounds"), std::string::npos);

    ASSERT_TRUE(PlayerLoop());
    EXPECT_EQ(gHeard, (std::vector<std::string>{"friends(True)"}));
    ASSERT_TRUE(PlayerLoop());
    // The same recorder answers again, although it had already heard the failed load: the stored
    // callback is not dropped once it has been called.
    EXPECT_EQ(gHeard, (std::vector<std::string>{"friends(True)", "friends(True)"}));

    Impl::UserProfileArray* friends = user->get_friends();
    ASSERT_EQ(friends->GetLength(), 2);
    EXPECT_EQ(UTF8((*friends)[0]->ToString()), "G:1 - Ann - True - Offline");
    EXPECT_EQ(UTF8((*friends)[1]->ToString()), "G:2 - Bob - False - Offline");
    EXPECT_EQ((*friends)[0]->get_image(), nullptr);
    ASSERT_NE((*friends)[1]->get_image(), nullptr);
    EXPECT_EQ((*friends)[1]->get_image()->get_width(), 76);
    EXPECT_EQ((*friends)[1]->get_image()->get_height(), 76);

    // Out of range: logged and ignored; a load of the same size keeps the array.
    console.Clear();
    // The array has length 2, so 2 is the first index past it.
    InvokeGameCenterRecordCallback("SetFriends", &ann, 2);
    InvokeGameCenterCallback("SetFriendImage", nullptr, 5);
    EXPECT_NE(console.Text().find("Index number out of bounds when setting user data"), std::string::npos);
    EXPECT_NE(console.Text().find("User number out of bounds when setting image"), std::string::npos);
    // A different size, 3, makes a new array; the one that user->get_friends() returned earlier is
    // then no longer the platform's.
    InvokeGameCenterCallback("ClearFriends", 2);
    EXPECT_EQ(GameCenterPlatform::s_friends, friends);
    InvokeGameCenterCallback("ClearFriends", 3);
    EXPECT_NE(GameCenterPlatform::s_friends, friends);
}

TEST_F(SocialTest, AchievementAnswersBecomeRecordsAndOnlyTheLatestCallerOfAKindIsAnswered)
{
    GameCenterPlatform* platform = Social::get_Active();
    Impl::LocalUser* user = Social::get_localUser();
    user->SetAuthenticated(true);
    ConsoleCapture console;

    // Both friends loads fail on a later frame; each answer goes to the second caller.
    user->LoadFriends(FlagRecorder("first"));
    // There is one slot for each kind of callback, so this load replaces the first caller. Both
    // loads still queue an answer, and "second" hears the two of them.
    user->LoadFriends(FlagRecorder("second"));
    FramesUntilQueueEmpty();
    EXPECT_EQ(gHeard, (std::vector<std::string>{"second(False)", "second(False)"}));
    gHeard.clear();

    // Descriptions: the cache keeps its array for a load of the same size.
    SocialAnswerRecorder* descriptions = nullptr;
    // Without a service the load still ends in an answer, an empty array, and a line in the
    // console.
    platform->LoadAchievementDescriptions(
        Recorder<GameCenterPlatform::AchievementDescriptionsCallback>("descriptions", "Descriptions", &descriptions));
    FramesUntilQueueEmpty();
    EXPECT_EQ(gHeard, (std::vector<std::string>{"descriptions[0]"}));
    EXPECT_NE(console.Text().find("No achivevement descriptions returned"), std::string::npos);
    // The cache was empty, so it now gets an array of 3. Asking for 3 again keeps that array, and
    // asking for 2 replaces it.
    InvokeGameCenterCallback("ClearAchievementDescriptions", 3);
    Impl::AchievementDescriptionArray* cache = GameCenterPlatform::s_adCache;
    InvokeGameCenterCallback("ClearAchievementDescriptions", 3);
    EXPECT_EQ(GameCenterPlatform::s_adCache, cache);
    InvokeGameCenterCallback("ClearAchievementDescriptions", 2);
    EXPECT_NE(GameCenterPlatform::s_adCache, cache);
    GcAchievementDescriptionData first{Text("a1"), Text("First"), nullptr, Text("got"), Text("todo"), 1, 10};
    InvokeGameCenterRecordCallback("SetAchievementDescription", &first, 0);
    // Called directly instead of by name, so that the exception reaches RaisedBy. A description
    // past the end raises, while a picture past the end, below, is logged and ignored.
    EXPECT_EQ(RaisedBy([&] { GameCenterPlatform::SetAchievementDescription(first, 2); }).rfind(
                  "System.IndexOutOfRangeException", 0),
              0u);
    console.Clear();
    InvokeGameCenterCallback("SetAchievementDescriptionImage", nullptr, 2);
    EXPECT_NE(console.Text().find("Achievement description number out of bounds when setting image"),
              std::string::npos);
    gHeard.clear();
    // The answer carries the whole cache: the count is 2 although one description was set.
    InvokeGameCenterCallback("TriggerAchievementDescriptionCallback");
    EXPECT_EQ(gHeard, (std::vector<std::string>{"descriptions[2]"}));
    // The 1 and the 10 that end the record come out in the other order, as "10 - True".
    EXPECT_EQ(UTF8((*descriptions->m_Descriptions)[0]->ToString()), "a1 - First - got - todo - 10 - True");

    // Achievements: every record converted, in order.
    SocialAnswerRecorder* achievements = nullptr;
    // As with the scores, the slot is filled by hand so that the records can be delivered without
    // a load.
    GameCenterPlatform::s_AchievementLoaderCallback =
        Recorder<GameCenterPlatform::AchievementsCallback>("achievements", "Achievements", &achievements);
    auto* records = ScriptNewArray<GcAchievementData>(2);
    (*records)[0] = GcAchievementData{Text("a1"), 50.0, 1, 0, 86400};
    (*records)[1] = GcAchievementData{Text("a2"), 12.5, 0, 3, 0};
    gHeard.clear();
    InvokeGameCenterCallback("AchievementCallbackWrapper", records->AsArray());
    EXPECT_EQ(gHeard, (std::vector<std::string>{"achievements[2]"}));
    EXPECT_EQ(UTF8((*achievements->m_Achievements)[0]->ToString()), "a1 - 50 - True - False - 01/02/1970 00:00:00");
    EXPECT_EQ(UTF8((*achievements->m_Achievements)[1]->ToString()), "a2 - 12.5 - False - True - 01/01/1970 00:00:00");

    // Users: the load fails on the next frame with the (empty) users array.
    gHeard.clear();
    // An empty list of ids is sent to the bridge like any other and answered on the next frame.
    platform->LoadUsers(ScriptNewArray<ScriptString*>(0), Recorder<GameCenterPlatform::UsersCallback>("users", "Users"));
    EXPECT_TRUE(gHeard.empty());
    EXPECT_EQ(FramesUntilQueueEmpty(), 1);
    EXPECT_EQ(gHeard, (std::vector<std::string>{"users[0]"}));
}

TEST_F(SocialTest, AGameScriptRunByThePlayerLoopHearsThatNobodyIsSignedIn)
{
    ScopedManager<TimeManager> time{kTimeManagerSlot};
    ScopedManager<DelayedCallManager> calls{kDelayedCallManagerSlot};
    // An object made on the engine's side, so the script's Update is called by the player loop and
    // not by the test.
    GameObject* holder = CreateGameObjectWithHideFlags("Social Holder", true, 0, "Transform", nullptr);
    std::string error;
    // On failure this returns null and leaves the reason in error, which the assertion prints.
    auto* behaviour = static_cast<ScriptBehaviour*>(
        AddComponent(*holder, ScriptBehaviour::kClassID, ScriptClassOf<SocialTestBehaviour>(), &error));
    ASSERT_NE(behaviour, nullptr) << error;
    ConsoleCapture console;
    // Three frames run but just the first update asks for anything, so each of the two answers is
    // expected once.
    for (int frame = 0; frame < 3; ++frame)
        ASSERT_TRUE(PlayerLoop());
    EXPECT_EQ(gHeard, (std::vector<std::string>{"not signed in", "not reported"}));
    EXPECT_NE(console.Text().find("Must authenticate first"), std::string::npos);
    // The fixture does not know this object. Left alive, its script would stay in the scene while
    // later tests run their frames.
    DestroyObjectImmediate(holder, true);
}
}
