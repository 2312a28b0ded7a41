// The gameplay scene's presenter: the hero placed at the level's start, the level's scene asked
// for (the developer override honoured only in a development build, and cleared after one
// start either way; a spot that is no number gives way to the level's start), and Start or Escape
// opening the pause menu once initialised (through the opener the game's start-up installs),
// unless a pause freezes the hero or the hero is dying; a level already in the scene is played
// where it is, and without a level nothing starts; the cut-scene flag tells its handlers only of
// a change. While the level's scene loads a black cover stands over every camera, and the level's
// initialisation, or the scene's end before it, takes it away.
#include <limits>
#include <string>
#include <vector>

#include "Game/Events/EventBus.h"
#include "Game/Events/EventBusHandler.h"
#include "Game/Framework/AppStartup.h"
#include "Game/Framework/CvCallback.h"
#include "Game/Framework/FrameworkObjects.h"
#include "Game/Framework/FrameworkText.h"
#include "Game/Input/ButtonCode.h"
#include "Game/Input/ButtonInput.h"
#include "Game/World/GameplayScenePresenter.h"
#include "Game/World/GameplaySceneView.h"
#include "Game/World/Universe.h"
#include "Runtime/core/objects/ManagerContext.h"
#include "Runtime/handheld/InputManager.h"
#include "Runtime/settings/BuildSettings.h"
#include "ScriptEngine/Input.h"
#include "ScriptEngine/PlayerPrefs.h"
#include "ScriptEngine/Rendering.h"
#include "Tests/Game/Loot/LootFixture.h"
#include "Tests/Runtime/core/time/ServicesTestSupport.h"
#include "Tests/Support/ConsoleCapture.h"

namespace gameplay_scene_presenter_tests
{
using namespace loot_fixture;
using RevazErevav::PlayerPrefs;

// Global because the handler is a plain function made with a null target; SetUp empties it for
// each test.
std::vector<std::string> g_Screens;

// Writes an event as one line: the screen's name, " OPEN" or " other" for the command, and "
// scrim" if one is asked for, as in "PauseMenu OPEN scrim". Registered for GuiEvent alone, which
// is what makes the cast valid.
void NoteScreen(ScriptObject*, ScriptObject* record)
{
    auto* e = static_cast<GuiEvent*>(record);
    g_Screens.push_back(Framework::Utf8(e->get_name()) + (e->get_command() == GuiEvent::Command::OPEN ? " OPEN" : " other") +
                        (e->get_showScrim() ? " scrim" : ""));
}

// Tests call the presenter's Start and Update by hand and read the results from the console, the
// placed hero and the noted screens. The static state that the presenter reads or changes is saved
// in SetUp and put back in TearDown.
class GameplayScenePresenterTest : public LootTest
{
protected:
    void SetUp() override
    {
        LootTest::SetUp();
        g_Screens.clear();
        m_PreviousSettings = GetManagerPointerFromContext(kBuildSettingsSlot);
        // A build settings object of the test's own takes the manager's slot, so that a test can
        // choose between a development build and a player's without touching the real one.
        m_Settings = CreateObjectOfType<BuildSettings>();
        SetManagerInContext(kBuildSettingsSlot, m_Settings);
        m_SavedStarted = AppStartup::appStarted;
        m_SavedPresenter = GameplayScenePresenter::instance;
        m_LoadingState = ButtonInput::get_loadingState();
        m_Buttons = ButtonInput::m_currentButtonCodes;
        m_Previous = ButtonInput::m_previousButtonCodes;
        ButtonInput::SetLoadingState(ButtonInput::LoadingState::NoDisplay);
        AppStartup::appStarted = true;
        LevelData* level = AddLevel("Meadow 1-1", WorldType::forest, 9);
        level->m_startPosition = Vector2(4.5f, 1.5f);
        // The scene's name is spelled differently from the level's id, "Meadow1_1" against "Meadow
        // 1-1", so the log shows which of the two was asked for.
        level->m_preloadedSceneName = Framework::Text("Meadow1_1");
        // Makes the new level the save's current one; the presenter finds the level to start
        // through this id.
        m_Save->get_levelData()->set_currentLevelId(Framework::Text("Meadow 1-1"));
        EventBus::get_instance()->AddListener<GuiEvent>(EventBusHandler::Make(&NoteScreen, nullptr));
    }
    void TearDown() override
    {
        // A new handler of the same function and null target stands for the one added in SetUp, so
        // both calls must be made with the same pair.
        EventBus::get_instance()->RemoveListener<GuiEvent>(EventBusHandler::Make(&NoteScreen, nullptr));
        // Preferences outlive a test, and an override left behind would send a later one to the
        // wrong scene or spot.
        for (const char* key : {GameplayScenePresenter::kDebugStartEnabled, GameplayScenePresenter::kDebugStartScene,
                                GameplayScenePresenter::kDebugStartX, GameplayScenePresenter::kDebugStartY})
            PlayerPrefs::DeleteKey(Framework::Text(key));
        // The old settings return to the slot before the test's own are destroyed, so the slot
        // does not point at a dead object.
        SetManagerInContext(kBuildSettingsSlot, m_PreviousSettings);
        DestroySingleObject(m_Settings);
        LootTest::TearDown();
        ButtonInput::SetLoadingState(m_LoadingState);
        ButtonInput::m_currentButtonCodes = m_Buttons;
        ButtonInput::m_previousButtonCodes = m_Previous;
        AppStartup::appStarted = m_SavedStarted;
        GameplayScenePresenter::instance = m_SavedPresenter;
    }

    // The presenter with its view holding a hero prefab (a scene object standing in for it).
    GameplayScenePresenter* MakePresenter()
    {
        RevazErevav::GameObject* prefab = Object("TobbinPrefab");
        // Far from any start used in the tests, so a copy found at the right place was moved there
        // and did not just inherit the prefab's position.
        prefab->get_transform()->set_position(Vector3(-50.0f, 0.0f, 0.0f));
        prefab->AddComponent<Tobbin>();
        RevazErevav::GameObject* object = Object("gameplay");
        // The view goes on first, with its prefab set, so the presenter finds it complete on its
        // own object.
        object->AddComponent<GameplaySceneView>()->m_tobbinPrefab = prefab->GetComponent<Tobbin>();
        return object->AddComponent<GameplayScenePresenter>();
    }

    // The hero the presenter placed.
    static Tobbin* Copy()
    {
        // The prefab is a live scene object and turns up in this search too; the "(Clone)" that
        // instantiating adds to the name tells the copy apart. Null means that no hero was placed,
        // which some tests expect.
        for (Tobbin* hero : *RevazErevav::Object::FindObjectsOfType<Tobbin>())
            if (Framework::Utf8(hero->get_gameObject()->get_name()) == "TobbinPrefab(Clone)")
                return hero;
        return nullptr;
    }

    static void PressStart()
    {
        // None before and Start now reads as a fresh press. Nothing moves these codes on between
        // hand-made updates, so the press stays fresh for each following Update until a test
        // changes them.
        ButtonInput::m_previousButtonCodes = ButtonCode::None;
        ButtonInput::m_currentButtonCodes = ButtonCode::Start;
    }

    BuildSettings* m_Settings = nullptr;

private:
    ::Object* m_PreviousSettings = nullptr;
    bool m_SavedStarted = false;
    // One slot for the whole fixture, filled and read back within each test's SetUp and TearDown.
    static inline GameplayScenePresenter* m_SavedPresenter = nullptr;
    ButtonInput::LoadingState m_LoadingState = ButtonInput::LoadingState::NoDisplay;
    ButtonCode m_Buttons{};
    ButtonCode m_Previous{};
};

TEST_F(GameplayScenePresenterTest, TheHeroStartsAtTheLevelsStartAndTheLevelsSceneIsAskedFor)
{
    ConsoleCapture console;
    GameplayScenePresenter* presenter = MakePresenter();
    EXPECT_EQ(GameplayScenePresenter::get_instance(), presenter);
    // Called directly, so the hero's placing and the request for the scene are done by the time it
    // returns.
    presenter->Start();
    EXPECT_NE(presenter->get_Model(), nullptr);
    EXPECT_NE(console.Text().find("GameplayScenePresenter is in normal mode. Going to load scene Meadow1_1"),
              std::string::npos)
        << console.Text();
    ASSERT_NE(Copy(), nullptr);
    // The start is a two-dimensional point; the hero is placed there at depth 0.
    EXPECT_EQ(Copy()->get_transform()->get_position(), Vector3(4.5f, 1.5f, 0.0f));
}

TEST_F(GameplayScenePresenterTest, ALevelAlreadyInTheSceneIsPlayedWhereItIsWithoutAHeroOrALoad)
{
    Universe* saved = Universe::get_instance();
    auto* universe = Object("Level")->AddComponent<Universe>();
    // Marked as initialised by hand, so the presenter takes the level as ready without one being
    // built.
    universe->m_initialized = true;
    Universe::set_instance(universe);
    ConsoleCapture console;
    // The level's own hero would stand in the level; this one has none.
    auto* presenter = Object("gameplay")->AddComponent<GameplayScenePresenter>();
    // The presenter has no view here, and so no hero prefab: Start must get through without
    // either.
    presenter->Start();
    EXPECT_EQ(console.Text().find("Going to load scene"), std::string::npos) << console.Text();
    // One update is enough to see the level ready and mark the gameplay as initialised.
    presenter->Update();
    EXPECT_TRUE(presenter->get_gameplayInitted());
    Universe::set_instance(saved);
}

// Global so that the lambda counting the calls needs no capture.
int g_Hides = 0;

TEST_F(GameplayScenePresenterTest, InitialisingTheLevelHidesTheLoadingDisplayAndEveryCallHidesItAgain)
{
    Universe* saved = Universe::get_instance();
    auto* universe = Object("Level")->AddComponent<Universe>();
    universe->m_initialized = true;
    Universe::set_instance(universe);
    g_Hides = 0;
    // The setter hands back the callback it replaces, which is put back at the end of the test.
    const GameplayScenePresenter::HideLoadingDisplay previous =
        GameplayScenePresenter::set_loadingDisplayHide([] { ++g_Hides; });
    auto* presenter = Object("gameplay")->AddComponent<GameplayScenePresenter>();
    presenter->InitGameplayStuff();
    EXPECT_TRUE(presenter->get_gameplayInitted());
    // The first call may hide the display more than once, so only a minimum is asked; the second
    // call must add exactly one.
    EXPECT_GE(g_Hides, 1);
    const int afterFirst = g_Hides;
    presenter->InitGameplayStuff();
    EXPECT_EQ(g_Hides, afterFirst + 1) << "hidden again, the level not initialised twice";
    GameplayScenePresenter::set_loadingDisplayHide(previous);
    Universe::set_instance(saved);
}

// Until the level is in, one camera above every other clears the frame to black and draws no
// layer, leaving the game's cameras as they are; the level's initialisation, or the presenter's
// end before it, switches it off at once and lets it go.
TEST_F(GameplayScenePresenterTest, TheViewIsHeldDarkUntilTheLevelIsInAndTheCoverGoesAfter)
{
    using RevazErevav::Camera;
    using RevazErevav::CameraClearFlags;
    Universe* saved = Universe::get_instance();
    auto* universe = Object("Level")->AddComponent<Universe>();
    universe->m_initialized = true;
    Universe::set_instance(universe);
    Camera* game = Object("GameCamera")->AddComponent<Camera>();
    // A mask, clear mode and depth set by the test, so a change to the game's camera or a cover
    // placed below it would show.
    game->set_cullingMask(0x1d);
    game->set_clearFlags(CameraClearFlags::SolidColor);
    game->set_depth(1.25f);
    // Taken after the game's camera is made, so the cover is the one camera that can raise the
    // count.
    const int32_t before = Camera::get_allCamerasCount();

    // Two ways for the cover to go: by the level's initialisation, then by destroying a presenter
    // that never got that far.
    for (const bool initialised : {true, false})
    {
        auto* presenter = Object("gameplay")->AddComponent<GameplayScenePresenter>();
        presenter->HoldViewDark();
        // The second call must find the cover already there; two covers would make the count two
        // higher.
        presenter->HoldViewDark();
        ASSERT_EQ(Camera::get_allCamerasCount(), before + 1) << "one cover, held twice";
        Camera* cover = presenter->m_darkCover;
        ASSERT_NE(cover, nullptr);
        // Kept now, because the presenter lets go of the cover and the test still has to clear its
        // object away.
        RevazErevav::GameObject* coverObject = cover->get_gameObject();
        // An empty mask draws no layer, so this camera contributes its clear colour and nothing
        // else; the greater depth puts it over the game's camera.
        EXPECT_EQ(cover->get_cullingMask(), 0);
        EXPECT_EQ(cover->get_clearFlags(), CameraClearFlags::SolidColor);
        EXPECT_GT(cover->get_depth(), game->get_depth());
        EXPECT_EQ(game->get_cullingMask(), 0x1d) << "the cameras below are left as they are";
        if (initialised)
        {
            presenter->InitGameplayStuff();
            // Counted straight after the call, with no frame between, so the cover must be
            // switched off and not merely marked for destruction.
            EXPECT_EQ(Camera::get_allCamerasCount(), before) << "off in the frame the level is in";
            RevazErevav::Object::DestroyImmediate(presenter->get_gameObject());
        }
        else
        {
            // No initialisation came first, so the presenter's own end has to switch the cover
            // off.
            RevazErevav::Object::DestroyImmediate(presenter->get_gameObject());
            EXPECT_EQ(Camera::get_allCamerasCount(), before) << "the presenter gone before the level";
        }
        // Its object goes at the frame's end, which a test does not reach.
        if (Framework::IsAlive(coverObject))
            RevazErevav::Object::DestroyImmediate(coverObject);
    }
    RevazErevav::Object::DestroyImmediate(game->get_gameObject());
    Universe::set_instance(saved);
}

TEST_F(GameplayScenePresenterTest, WithoutALevelInTheDatabaseNothingIsPlacedOrLoaded)
{
    // Neither id names a level that SetUp added, and both must end the same way: a logged line, no
    // hero, no scene.
    for (const char* id : {"", "Nowhere 9-9"})
    {
        m_Save->get_levelData()->set_currentLevelId(Framework::Text(id));
        // A capture for each pass, so the first pass's lines cannot satisfy the second's checks.
        ConsoleCapture console;
        GameplayScenePresenter* presenter = MakePresenter();
        presenter->Start();
        EXPECT_NE(console.Text().find("GameplayScenePresenter: no level \"" + std::string(id) + "\" to start."),
                  std::string::npos)
            << console.Text();
        EXPECT_EQ(console.Text().find("Going to load scene"), std::string::npos);
        EXPECT_EQ(Copy(), nullptr);
        // An update after the failed start must not mark the gameplay as initialised either.
        presenter->Update();
        EXPECT_FALSE(presenter->get_gameplayInitted());
    }
}

TEST_F(GameplayScenePresenterTest, TheDeveloperOverrideIsHonouredOnlyInADevelopmentBuildAndClearedEitherWay)
{
    for (bool developmentBuild : {true, false})
    {
        m_Settings->isDebugBuild = developmentBuild;
        // The enabling flag, a scene and an x are set, but no y. The y must then come from the
        // level, which shows that the two coordinates fall back separately.
        PlayerPrefs::SetInt(Framework::Text(GameplayScenePresenter::kDebugStartEnabled), 1);
        PlayerPrefs::SetString(Framework::Text(GameplayScenePresenter::kDebugStartScene),
                               Framework::Text("Assets/Levels/Cave1.darev"));
        PlayerPrefs::SetFloat(Framework::Text(GameplayScenePresenter::kDebugStartX), 7.0f);
        ConsoleCapture console;
        GameplayScenePresenter* presenter = MakePresenter();
        presenter->Start();
        const std::string log = console.Text();
        // Looked for in both passes: the flag is read and logged whatever the build, and the build
        // decides whether it counts.
        EXPECT_NE(log.find("Checking to see if we are in debug mode. Key should be 1 for debug: 1"), std::string::npos);
        if (developmentBuild)
        {
            EXPECT_NE(log.find("GameplayScenePresenter is in debug mode. Going to load scene Assets/Levels/Cave1.darev"),
                      std::string::npos)
                << log;
            // The test's build holds no scenes: the level's scene is asked for instead.
            EXPECT_NE(log.find("the scene Assets/Levels/Cave1.darev is not in the build"), std::string::npos) << log;
        }
        else
            EXPECT_EQ(log.find("debug mode. Going to load"), std::string::npos) << "a player's build ignores it";
        // Also expected in both passes: a player's build goes there directly, a development build
        // after its override scene proves absent.
        EXPECT_NE(log.find("normal mode. Going to load scene Meadow1_1"), std::string::npos) << log;
        // The default of 5 tells a key that was deleted from one written back as 0; the presenter
        // must write 0.
        EXPECT_EQ(PlayerPrefs::GetInt(Framework::Text(GameplayScenePresenter::kDebugStartEnabled), 5), 0);
        ASSERT_NE(Copy(), nullptr);
        // 7 from the override in a development build, 4.5 from the level in a player's.
        EXPECT_FLOAT_EQ(Copy()->get_transform()->get_position().x, developmentBuild ? 7.0f : 4.5f);
        EXPECT_FLOAT_EQ(Copy()->get_transform()->get_position().y, 1.5f) << "an absent preference: the level's";
        // Clears the prefab and its copy, or Copy would find the first pass's hero in the second.
        for (Tobbin* hero : *RevazErevav::Object::FindObjectsOfType<Tobbin>())
            RevazErevav::Object::DestroyImmediate(hero->get_gameObject());
    }
}

// A preferences file written by hand or by a run's set-up may hold the spot as whole numbers.
TEST_F(GameplayScenePresenterTest, TheDeveloperStartSpotIsReadAsAWholeNumberOrAFloat)
{
    m_Settings->isDebugBuild = true;
    PlayerPrefs::SetInt(Framework::Text(GameplayScenePresenter::kDebugStartEnabled), 1);
    // The x is stored as an integer and the y as a float, so one start covers both kinds. The
    // level's own 4.5 and 1.5 differ from these, so a fallback would show.
    PlayerPrefs::SetInt(Framework::Text(GameplayScenePresenter::kDebugStartX), 130);
    PlayerPrefs::SetFloat(Framework::Text(GameplayScenePresenter::kDebugStartY), 7.5f);
    ConsoleCapture console;
    MakePresenter()->Start();
    ASSERT_NE(Copy(), nullptr);
    EXPECT_FLOAT_EQ(Copy()->get_transform()->get_position().x, 130.0f);
    EXPECT_FLOAT_EQ(Copy()->get_transform()->get_position().y, 7.5f);
}

TEST_F(GameplayScenePresenterTest, ADeveloperStartSpotThatIsNoNumberGivesWayToTheLevelsStart)
{
    m_Settings->isDebugBuild = true;
    PlayerPrefs::SetInt(Framework::Text(GameplayScenePresenter::kDebugStartEnabled), 1);
    // One coordinate is not a number and the other is infinite: a check for NaN alone would let
    // the second through.
    PlayerPrefs::SetFloat(Framework::Text(GameplayScenePresenter::kDebugStartX), std::numeric_limits<float>::quiet_NaN());
    PlayerPrefs::SetFloat(Framework::Text(GameplayScenePresenter::kDebugStartY), std::numeric_limits<float>::infinity());
    ConsoleCapture console;
    MakePresenter()->Start();
    ASSERT_NE(Copy(), nullptr);
    // Both coordinates come from the level, and the log says why the override was dropped.
    EXPECT_EQ(Copy()->get_transform()->get_position(), Vector3(4.5f, 1.5f, 0.0f));
    EXPECT_NE(console.Text().find("GameplayScenePresenter: the developer start spot is no place; starting at the level's "
                                  "start."),
              std::string::npos)
        << console.Text();
}

// Records the value passed with each notice, in order; global for the same reason as the screens.
std::vector<bool> g_Cinematic;

void NoteCinematic(const CvCallback&, bool showing)
{
    g_Cinematic.push_back(showing);
}

TEST_F(GameplayScenePresenterTest, TheCutSceneFlagTellsItsHandlersOnlyOfAChange)
{
    g_Cinematic.clear();
    GameplayScenePresenter* presenter = MakePresenter();
    presenter->add_ShowingCinematic(CvCallback::Make(&NoteCinematic, nullptr));
    // The flag starts as false, so this call changes nothing and must send nothing. Of the four
    // calls, false, true, true, false, the second and fourth are changes, which gives {true,
    // false}.
    presenter->set_inCinematic(false);
    presenter->set_inCinematic(true);
    presenter->set_inCinematic(true);
    presenter->set_inCinematic(false);
    EXPECT_EQ(g_Cinematic, (std::vector<bool>{true, false}));
    EXPECT_FALSE(presenter->get_inCinematic());
}

TEST_F(GameplayScenePresenterTest, StartOpensThePauseMenuOnceInitialisedUnlessTheHeroIsFrozenOrDying)
{
    GameplayScenePresenter* presenter = MakePresenter();
    // Pressed once for the whole test: the codes stay as set, so each Update below sees Start
    // again and the presenter's state alone decides the outcome.
    PressStart();
    presenter->Update();
    EXPECT_TRUE(g_Screens.empty()) << "not initialised yet";
    // Set directly, as no level is loaded here to initialise.
    presenter->m_gameplayInitted = true;
    presenter->Update();
    EXPECT_EQ(g_Screens, (std::vector<std::string>{"PauseMenu OPEN scrim"}));

    // The first argument pauses and the second freezes the hero. The pair (true, true) blocks the
    // menu, while (true, false) lets it open a second time.
    EventBus::get_instance()->Raise(ScriptNew<PauseEvent>(true, true));
    presenter->Update();
    EXPECT_EQ(g_Screens.size(), 1u) << "paused with the hero frozen";
    EventBus::get_instance()->Raise(ScriptNew<PauseEvent>(true, false));
    presenter->Update();
    EXPECT_EQ(g_Screens.size(), 2u) << "a pause that leaves the hero running";
    // Ends the pause before the last case, so that the dying hero is the only thing left to hold
    // the menu back.
    EventBus::get_instance()->Raise(ScriptNew<PauseEvent>(false, false));

    // Makes the hero of the base fixture; the cases above ran with no hero started.
    Hero();
    Tobbin::get_instance()->m_isDying = true;
    presenter->Update();
    EXPECT_EQ(g_Screens.size(), 2u) << "the hero is dying";
}

TEST_F(GameplayScenePresenterTest, TheKeyboardsEscapeOpensThePauseMenuAsStartDoes)
{
    // Puts an input manager in its slot for this test, so that key states can be set by hand.
    ScopedManager<InputManager> input{kInputManagerSlot};
    // No button is down in either set of codes, so a menu that opens can only come from the key.
    ButtonInput::m_previousButtonCodes = ButtonCode::None;
    ButtonInput::m_currentButtonCodes = ButtonCode::None;
    GameplayScenePresenter* presenter = MakePresenter();
    presenter->m_gameplayInitted = true;
    // An update with no key down first, to show that the menu does not open by itself.
    presenter->Update();
    EXPECT_TRUE(g_Screens.empty());
    const int escape = static_cast<int>(RevazErevav::KeyCode::Escape);
    input->SetKeyState(escape, true);
    presenter->Update();
    EXPECT_EQ(g_Screens, (std::vector<std::string>{"PauseMenu OPEN scrim"}));
    // Released while the test's input manager is still in place, so the key is not left down.
    input->SetKeyState(escape, false);
}
}
