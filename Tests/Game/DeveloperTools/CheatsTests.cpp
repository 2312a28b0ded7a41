// The developers' cheats and splash components: the soft-reset chord counted in real time, the
// hero's form cheat, the key that announces a level-scripting signal, the any-key splash and the
// aids that go or load the title on a press. The title load is seen through the level list's
// refusal: the test's build settings list no scenes.
#include <SDL2/SDL.h>
#include <gtest/gtest.h>

#include <cmath>
#include <cstdio>
#include <string>
#include <vector>

#include "Game/DeveloperTools/AnnounceEventIdOnKeyCode.h"
#include "Game/DeveloperTools/CheatScript.h"
#include "Game/DeveloperTools/DestroyOnTouch.h"
#include "Game/DeveloperTools/LoadLevel1OnTouch.h"
#include "Game/DeveloperTools/RestartOnAnyKey.h"
#include "Game/Events/EventBus.h"
#include "Game/Events/EventBusHandler.h"
#include "Game/Framework/FrameworkText.h"
#include "Platform/Host/HostApplication.h"
#include "Platform/Host/ScriptedInput.h"
#include "Runtime/core/objects/ManagerContext.h"
#include "Runtime/handheld/InputManager.h"
#include "Runtime/settings/BuildSettings.h"
#include "Tests/Game/Characters/HeroFixture.h"
#include "Tests/Support/ConsoleCapture.h"
#include "Tests/Support/HeadlessSDL.h"
#include "Tests/Support/IdleApplicationDelegate.h"

namespace cheats_tests
{
namespace SE = RevazErevav;
using namespace Corvane::Speck;

// What the two listeners below heard, in order. They are plain functions registered without a
// target, so they have no test object to write to and use this list instead; the fixture empties
// it before and after each test.
std::vector<std::string> g_Raised;

void NoteIdEvent(ScriptObject*, ScriptObject* record)
{
    g_Raised.push_back("id " + Framework::Utf8(static_cast<IdEvent*>(record)->get_eventId()));
}

// The quotes make an empty id visible: it is noted as "died ''".
void NoteEnemyDied(ScriptObject*, ScriptObject* record)
{
    g_Raised.push_back("died '" + Framework::Utf8(static_cast<EnemyDiedEvent*>(record)->get_enemyId()) + "'");
}

// Runs the cheats on the hero's fixture with build settings of its own that hold no scenes. A
// request for the title is then refused with a console message, and that message is what the tests
// count.
class CheatsTest : public hero_fixture::HeroTest
{
protected:
    void SetUp() override
    {
        HeroTest::SetUp();
        // The slot's former object is remembered, because the settings are shared by the whole
        // process and must be back in place for later tests.
        m_PreviousSettings = GetManagerPointerFromContext(kBuildSettingsSlot);
        m_Settings = CreateObjectOfType<BuildSettings>();
        SetManagerInContext(kBuildSettingsSlot, m_Settings);
        g_Raised.clear();
    }

    void TearDown() override
    {
        // The slot is pointed back first, so that it does not refer to the settings destroyed on
        // the next line.
        SetManagerInContext(kBuildSettingsSlot, m_PreviousSettings);
        DestroySingleObject(m_Settings);
        g_Raised.clear();
        HeroTest::TearDown();
    }

    // Frames of `seconds` each with `keys` held; the frame numbers (from 1) that asked for the title.
    std::vector<int> Hold(std::initializer_list<int> keys, int frames, double seconds = 0.1)
    {
        for (int key : keys)
            m_Input->SetKeyState(key, true);
        std::vector<int> loads;
        for (int i = 1; i <= frames; ++i)
        {
            // A new capture for each frame ties a message to the frame that wrote it.
            ConsoleCapture console;
            RunFrame(seconds);
            // The number in the message is the level asked for. Only a refusal of level 1 counts
            // as a request for the title.
            if (console.Text().find("(1) couldn't be loaded") != std::string::npos)
                loads.push_back(i);
        }
        // The keys come up after the last frame, and no frame runs with them up yet. A test that
        // needs a frame without them calls this again with no keys.
        for (int key : keys)
            m_Input->SetKeyState(key, false);
        return loads;
    }

    ScopedManager<InputManager> m_Input{kInputManagerSlot};
    BuildSettings* m_Settings = nullptr;
    ::Object* m_PreviousSettings = nullptr;
};

// Frames of an eighth of a second add up exactly in single precision: the 24th reaches 3 s.
constexpr double kEighth = 0.125;

TEST_F(CheatsTest, TheSoftResetNeedsThreeSecondsOfTheChordWithoutABreak)
{
    auto* cheats = Object("Cheats")->AddComponent<CheatScript>();
    RunFrame(0.1);
    // 29 frames of 0.1 s stop one frame short of the 3 s.
    EXPECT_TRUE(Hold({92}, 29).empty()) << "2.9 s of backslash";
    EXPECT_NEAR(cheats->m_resetInputTime, 2.9f, 1e-4f);
    EXPECT_TRUE(Hold({}, 1).empty());
    EXPECT_FLOAT_EQ(cheats->m_resetInputTime, 0.0f) << "one frame off starts the count again";
    // 24 x 0.125 is exactly 3, so frame 24 asks first. Frame 25 asks again because the count is
    // not reset by a request.
    EXPECT_EQ(Hold({92}, 25, kEighth), (std::vector<int>{24, 25})) << "3 s more, and every frame it stays held";
    Hold({}, 1);

    EXPECT_EQ(Hold({306, 304, 308, 114}, 24, kEighth), std::vector<int>{24}) << "control, shift, alt and R";
    Hold({}, 1);
    // 40 frames are 5 s, well over the 3 needed, so only the missing key can be the reason that
    // nothing loads.
    EXPECT_TRUE(Hold({306, 304, 114}, 40, kEighth).empty()) << "without alt";
}

TEST_F(CheatsTest, TheSoftResetCountsRealTimeWhileTheGameIsPaused)
{
    Object("Cheats")->AddComponent<CheatScript>();
    RunFrame(0.1);
    // At scale 0 the game's own time stands still, so a count kept in it would not reach 3 s. The
    // request still comes at frame 24, as it does unpaused.
    m_Time->SetTimeScale(0.0f);
    EXPECT_EQ(Hold({92}, 24, kEighth), std::vector<int>{24});
    m_Time->SetTimeScale(1.0f);
}

TEST_F(CheatsTest, TheFormCheatUnlocksUpToTheThirdFormAndAlwaysAnnouncesAnEnemyDeath)
{
    EventBus::get_instance()->AddListener<EnemyDiedEvent>(EventBusHandler::Make(&NoteEnemyDied, nullptr));
    auto* cheats = Object("Cheats")->AddComponent<CheatScript>();
    // No hero exists yet. The cheat has nobody to level up, but it still announces a death with an
    // empty id.
    cheats->CheatLevelTobbin();
    EXPECT_EQ(g_Raised, std::vector<std::string>{"died ''"}) << "without a hero";

    StartClock();
    Tobbin* hero = MakeHero();
    hero->Init();
    TobbinStats* stats = hero->get_stats();
    struct Case
    {
        // The highest form unlocked before and after the cheat, and the form the hero is in
        // afterwards; he starts each case in form 1.
        int32_t maxBefore, maxAfter, levelAfter;
    };
    // With only form 1 unlocked, the cheat unlocks form 2 and moves him there. With 3 unlocked
    // already, the limit stays and he still goes up by one, to 2.
    for (const Case& c : {Case{1, 2, 2}, Case{3, 3, 2}})
    {
        stats->set_level(1);
        stats->set_maxLevel(c.maxBefore);
        cheats->CheatLevelTobbin();
        EXPECT_EQ(stats->get_maxLevel(), c.maxAfter) << c.maxBefore;
        EXPECT_EQ(stats->get_level(), c.levelAfter) << c.maxBefore;
        // Abilities are looked up for the present form, and "evolve" went to the one he was in
        // when the cheat ran, so he is put back to form 1 before asking.
        stats->set_level(1);
        EXPECT_TRUE(stats->HasAbility("evolve")) << "awarded to the form it had";
    }
    // One death from the call without a hero and one from each of the two cases.
    EXPECT_EQ(g_Raised.size(), 3u);
    // The handler is made anew from the same function and target, and that pair has to match the
    // one added. The bus is a shared instance, so a listener left on it would outlast this test.
    EventBus::get_instance()->RemoveListener<EnemyDiedEvent>(EventBusHandler::Make(&NoteEnemyDied, nullptr));
}

TEST_F(CheatsTest, TheKeyAnnouncesItsIdOnItsPressOnlyAndNeverAnEmptyOne)
{
    EventBus::get_instance()->AddListener<IdEvent>(EventBusHandler::Make(&NoteIdEvent, nullptr));
    auto* announce = Object("Announce")->AddComponent<AnnounceEventIdOnKeyCode>();
    RunFrame();
    Hold({46}, 3);
    EXPECT_EQ(g_Raised, std::vector<std::string>{"id DebugEventId"}) << "once, on the press";
    // An empty id and then a null one: a press of the key with either must announce nothing, so
    // the list still has one entry at the end.
    announce->m_eventIdToAnnounce = Framework::Text("");
    Hold({46}, 1);
    announce->m_eventIdToAnnounce = nullptr;
    Hold({46}, 1);
    EXPECT_EQ(g_Raised.size(), 1u);
    EventBus::get_instance()->RemoveListener<IdEvent>(EventBusHandler::Make(&NoteIdEvent, nullptr));
}

TEST_F(CheatsTest, TheSplashReturnsASecondAfterThePressAndNoSoonerThanItsMinimum)
{
    // The scene's clock as the splash reads it, at the press and when it asks for the title.
    const auto pressAndLoad = [this](double pressAt) {
        SE::GameObject* splash = Object("Splash");
        splash->AddComponent<RestartOnAnyKey>();
        // Idle frames of 0.1 s run until the clock is within half a frame of the wanted time, and
        // the splash must not ask for the title in any of them.
        while (SE::Time::get_timeSinceLevelLoad() + 0.05 < pressAt)
            EXPECT_TRUE(Hold({}, 1).empty());
        // The press is seen in the next frame, one tenth of a second from now.
        const float pressed = SE::Time::get_timeSinceLevelLoad() + 0.1f;
        float loaded = -1.0f;
        // The key is down in the first frame only, and the rest just wait. The limit of 200 frames
        // is 20 s; if no request comes, the time stays at -1 and the checks below fail.
        for (int i = 0; i < 200 && loaded < 0.0f; ++i)
            if (!Hold(i == 0 ? std::initializer_list<int>{'x'} : std::initializer_list<int>{}, 1).empty())
                loaded = SE::Time::get_timeSinceLevelLoad();
        // Removed so that the first splash cannot answer the second round's press.
        SE::Object::DestroyImmediate(splash);
        return std::pair<float, float>{pressed, loaded};
    };
    // A press at 0.5 s plus the one second would give 1.5 s, but the request is held back until 3
    // s. The press at 10 s is past that minimum, so its request comes at about 11 s.
    const auto [early, earlyLoad] = pressAndLoad(0.5);
    EXPECT_NEAR(early, 0.5f, 0.15f);
    EXPECT_NEAR(earlyLoad, 3.0f, 0.11f) << "the minimum of 3 s into the scene";
    const auto [late, lateLoad] = pressAndLoad(10.0);
    EXPECT_NEAR(lateLoad, late + 1.0f, 0.11f) << "a second after the press";
    // The tolerance above allows either side; this one rules out a request before the full second
    // is over.
    EXPECT_GE(lateLoad, late + 1.0f - 1e-4f);
}
TEST_F(CheatsTest, ThePressAidsActOnTheFirstPressOfAKeyOrMouseButton)
{
    SE::GameObject* doomed = Object("Doomed");
    doomed->AddComponent<DestroyOnTouch>();
    // The id is taken while the object lives. Looking it up later shows whether the object is gone
    // without touching a pointer that may no longer be valid.
    const InstanceID doomedID = doomed->GetInstanceID();
    SE::GameObject* loader = Object("Loader");
    loader->AddComponent<LoadLevel1OnTouch>();
    EXPECT_TRUE(Hold({}, 2).empty());
    EXPECT_NE(FindObjectInMap(doomedID), nullptr);
    // The button is down for three frames but only the first counts, so one request is made and
    // not three.
    EXPECT_EQ(Hold({323}, 3), std::vector<int>{1}) << "the left mouse button, on its press only";
    EXPECT_EQ(FindObjectInMap(doomedID), nullptr);
    EXPECT_EQ(Hold({'q'}, 1), std::vector<int>{1});
    SE::Object::DestroyImmediate(loader);

    // The splash's fade is copied where the splash stands, unturned, on the first press only.
    SE::GameObject* fade = Object("Fade");
    SE::GameObject* splash = Object("Splash");
    splash->get_transform()->set_position(SE::Vector3(2.0f, -1.0f, 0.5f));
    // The splash is turned by 30 degrees so that a copy that took over its rotation would differ
    // from one left unturned.
    splash->get_transform()->set_rotation(SE::Quaternion::Euler(0.0f, 0.0f, 30.0f));
    splash->AddComponent<RestartOnAnyKey>()->m_fadeOutEffect = fade;
    Hold({'x'}, 1);
    Hold({'x'}, 1);
    SE::GameObject* copy = SE::GameObject::Find(Framework::Text("Fade(Clone)"));
    ASSERT_NE(copy, nullptr);
    EXPECT_EQ(copy->get_transform()->get_position(), SE::Vector3(2.0f, -1.0f, 0.5f));
    // A quaternion and its negative are the same rotation, so the size of the dot product is
    // compared and not its sign.
    EXPECT_FLOAT_EQ(std::abs(SE::Quaternion::Dot(copy->get_transform()->get_rotation(), SE::Quaternion::get_identity())), 1.0f);
    SE::Object::DestroyImmediate(copy);
    // Find returns a single object, so the copy found is destroyed first and the search repeated;
    // a second copy from the second press would turn up here.
    EXPECT_EQ(SE::GameObject::Find(Framework::Text("Fade(Clone)")), nullptr) << "one copy";
}
}

namespace cheats_controller_tests
{
using Corvane::Speck::CheatScript;

// The chord on a virtual controller attached by a scripted feed: five of its six controls are
// not enough, the sixth completes it.
TEST(CheatsController, TheControllerChordNeedsAllSixControls)
{
    HeadlessSDL sdl(true);
    if (!sdl.IsReady())
        GTEST_SKIP() << SDL_GetError();
    StartGameTestEngine();
    ScopedManager<TimeManager> time{kTimeManagerSlot};
    ScopedManager<DelayedCallManager> calls{kDelayedCallManagerSlot};
    ScopedManager<InputManager> input{kInputManagerSlot};
    IdleApplicationDelegate delegate;
    HostApplication application(delegate, true);
    auto* object = ScriptNew<RevazErevav::GameObject>(Framework::Text("Cheats"));
    auto* cheats = object->AddComponent<CheatScript>();

    // The frame number and the control's own fields are filled in for each event, which leaves the
    // controller's name the same in all of them.
    const char* pad = R"({"frame": %d, "controller": "Xbox Pad", %s})";
    std::vector<std::string> events;
    const auto add = [&](int frame, const std::string& what) {
        char line[256];
        std::snprintf(line, sizeof line, pad, frame, what.c_str());
        events.push_back(line);
    };
    // The pad is attached in frame 3, five controls go down in frame 4 and the last in frame 5.
    // The five are not sent again: a control stays down until an event changes it.
    add(3, R"("action": "attached")");
    add(4, R"("axis": "lefttrigger", "value": 1)");
    add(4, R"("button": "leftshoulder", "action": "down")");
    add(4, R"("button": "rightshoulder", "action": "down")");
    add(4, R"("axis": "righttrigger", "value": 1)");
    add(4, R"("button": "leftstick", "action": "down")");
    add(5, R"("button": "rightstick", "action": "down")");
    std::string text = "{\"events\": [\n";
    // JSON allows no comma after the last element, so the last event gets a line end only.
    for (size_t i = 0; i < events.size(); ++i)
        text += events[i] + (i + 1 < events.size() ? ",\n" : "\n");
    ScriptedInputFeed feed;
    std::string error;
    ASSERT_TRUE(ParseScriptedInput(text + "]}\n", "feed.json", feed, error)) << error;
    ScriptedInput scripted(feed, 0.0333333);
    HostView view;
    view.bounds = {400, 300};
    view.contentScaleFactor = 1;
    // One entry for each of the frames 3 to 5, hence the index of frame - 3 below.
    const bool expected[] = {false, false, true};
    for (int frame = 3; frame <= 5; ++frame)
    {
        // The order matters: the frame's events are queued first, the application's turn takes
        // them in, and the time manager's update follows before the chord is read.
        scripted.PushFrame(frame, view);
        application.RunOneTurn();
        time->Update();
        EXPECT_EQ(cheats->get_softResetInput(), expected[frame - 3]) << frame;
    }
    RevazErevav::Object::DestroyImmediate(object);
}
}
