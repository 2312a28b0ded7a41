// The world over a level made by the test (zone Meadow: R1 40 x 18 at (0, 0), R2 20 x 12 at
// (40, 0); zone Cave: R3 32 x 18 at (60, 0)): the room that holds the hero, the switch of the active
// room and its announcement, template rooms copied per entry, the rooms' music, the hero followed
// from room to room (behind the GUI's fade when the music changes) and out of the level.
#include <unistd.h>

#include <filesystem>
#include <string>
#include <vector>

#include "Game/Characters/HealthController.h"
#include "Game/Characters/Tobbin.h"
#include "Game/Doodads/DeathDoodad.h"
#include "Game/Doodads/DoodadPlacementManager.h"
#include "Game/Framework/App/AppController.h"
#include "Game/Framework/App/AppControllerSpi.h"
#include "Game/Framework/App/PlaceController.h"
#include "Game/Framework/CvCallback.h"
#include "Game/Framework/FrameworkObjects.h"
#include "Game/Framework/FrameworkText.h"
#include "Game/Interface/GuiPresenter.h"
#include "Game/Places/SpeckPlaces.h"
#include "Game/Presentation/Audio/MusicService.h"
#include "Game/Presentation/Audio/MusicServiceRegistration.h"
#include "Game/World/Universe.h"
#include "Game/World/World.h"
#include "Kits/InterfaceToolkit/UI/UISprite.h"
#include "Platform/SoundKit/MemoryCapture.h"
#include "Runtime/audio/AudioClip.h"
#include "Runtime/audio/AudioManager.h"
#include "Runtime/dynamics/PhysicsManager.h"
#include "Runtime/handheld/PlayerPrefs.h"
#include "Runtime/scripting/ScriptingWrapper.h"
#include "ScriptEngine/PhysicsTypes.h"
#include "ScriptEngine/Transform.h"
#include "Tests/Game/Time/LevelFrames.h"
#include "Tests/Support/ConsoleCapture.h"
#include "Tests/Support/SoundFixtures.h"

namespace world_tests
{
using namespace Corvane::Speck;
using RevazErevav::GameObject;
using RevazErevav::Vector3;

// One entry per RoomChangeEvent, such as "Meadow/S1/R1 on". It lives at namespace scope because
// the handlers below are plain functions registered with a null target, so they have no fixture to
// write to.
std::vector<std::string> g_Rooms;
// Room changes and pauses in the order they were raised.
std::vector<std::string> g_Log;

// Registered for RoomChangeEvent alone, which is what makes the unchecked cast of the record
// valid.
void NoteRoom(ScriptObject*, ScriptObject* record)
{
    SpeckRoom* room = static_cast<RoomChangeEvent*>(record)->get_room();
    // The active flag is read while the event is being raised, so " on" shows that the room was
    // switched on before its announcement, not merely by the end of the frame.
    g_Rooms.push_back(Framework::Utf8(room->ToString()) + (room->get_gameObject()->get_activeSelf() ? " on" : " off"));
    g_Log.push_back("Room: " + Framework::Utf8(room->ToString()));
}

// The first digit is the paused flag, the second whether the hero is paused as well: "Pause: 1 1"
// stops both, "Pause: 0 0" lifts both.
void NotePause(ScriptObject*, ScriptObject* record)
{
    auto* pause = static_cast<PauseEvent*>(record);
    g_Log.push_back(std::string("Pause: ") + (pause->get_paused() ? "1 " : "0 ") + (pause->get_pauseTobbin() ? "1" : "0"));
}

// The application controller, recording the places asked for.
class RecordingAppController : public ScriptObject, public virtual Corvane::App::AppControllerSpi
{
    SCRIPT_CLASS(RecordingAppController, ScriptObject, kGameAssemblyName, "", "WorldTestsAppController")
public:
    void add_ApplicationPause(CvCallback*) override {}
    void remove_ApplicationPause(CvCallback*) override {}
    float get_loadProgress() override { return 0.0f; }
    Corvane::App::Place* get_currentPlace() override { return nullptr; }
    // The asynchronous and the transitionless requests are forwarded here too, so `asked` counts a
    // request whichever way it was made.
    bool GoToPlace(Corvane::App::Place* place) override
    {
        ++asked;
        last = place;
        return true;
    }
    bool GoToPlaceAsync(Corvane::App::Place* place) override { return GoToPlace(place); }
    bool HasPlace(Corvane::App::Place*) override { return false; }
    void GoToPlaceWithoutTransitions(Corvane::App::Place* place) override { GoToPlace(place); }
    void StartApp() override {}
    void ChangeActiveController(Corvane::App::PlaceController*) override {}

    // Plain fields: the collector frees the object without running a destructor.
    int32_t asked = 0;
    Corvane::App::Place* last = nullptr;
};

// Replaces the process-wide singletons (universe, hero, application controller) for one test and
// puts them back afterwards. A test calls MakeLevel first, then AddMusicAndGui if it needs sound
// or the fade, and only then binds or initialises the universe.
class WorldTest : public level_frames::LevelFramesTest
{
protected:
    void SetUp() override
    {
        LevelFramesTest::SetUp();
        m_Physics->AwakeFromLoad(kAwakeDefault);
        m_SavedUniverse = Universe::instance;
        m_SavedTobbin = Tobbin::m_instance;
        // Cleared so that a hero left by an earlier test cannot stand in for the one that the
        // universe has to find in the scene.
        Tobbin::m_instance = nullptr;
        g_Rooms.clear();
        g_Log.clear();
        // Both handlers have a null target; TearDown builds new handlers from the same function
        // and target to name the registrations it removes.
        EventBus::get_instance()->AddListener<RoomChangeEvent>(EventBusHandler::Make(&NoteRoom, nullptr));
        EventBus::get_instance()->AddListener<PauseEvent>(EventBusHandler::Make(&NotePause, nullptr));
        m_SavedApp = Corvane::App::AppController::m_impl;
        m_App = ScriptNew<RecordingAppController>();
        // This static pointer is also what keeps the recorder alive, since the collector does not
        // scan the m_App field.
        Corvane::App::AppController::m_impl = m_App;
    }
    void TearDown() override
    {
        // The listeners go before the base teardown, so events raised while the level is taken
        // apart no longer reach the logs.
        EventBus::get_instance()->RemoveListener<RoomChangeEvent>(EventBusHandler::Make(&NoteRoom, nullptr));
        EventBus::get_instance()->RemoveListener<PauseEvent>(EventBusHandler::Make(&NotePause, nullptr));
        g_Rooms.clear();
        g_Log.clear();
        Corvane::App::AppController::m_impl = m_SavedApp;
        LevelFramesTest::TearDown();
        // Set only by AddMusicAndGui. Without that call neither the capture nor the preferences
        // folder was replaced, and there is nothing to undo.
        if (m_Audio)
        {
            SoundKit::MemoryCapture::Install(nullptr);
            ::PlayerPrefs::DeleteAll();
            // The folder function is put back only after DeleteAll; the other way round, the
            // deletion would hit the preferences of the previous folder instead of the test's own.
            SetPlayerPrefsFolderFunction(m_PreviousPrefs);
            // With an error code the removal reports failure without throwing, so a leftover
            // folder does not fail the test.
            std::error_code ignored;
            std::filesystem::remove_all(s_PrefsFolder, ignored);
        }
        // Restored after the base teardown, because a universe that is destroyed while it is the
        // instance sets the instance to null.
        Universe::instance = m_SavedUniverse;
        Tobbin::m_instance = m_SavedTobbin;
    }

    // The music service registered with a locator, over the engine's audio (its volume kept in a
    // preferences folder of the test's own), and the GUI's fade over a scrim unless told otherwise.
    Corvane::Audio::MusicService* AddMusicAndGui(bool withGui = true)
    {
        // The process id keeps test processes that run at the same time out of each other's
        // preferences.
        s_PrefsFolder = (std::filesystem::temp_directory_path() / ("world-prefs-" + std::to_string(getpid()))).string();
        std::filesystem::create_directories(s_PrefsFolder);
        m_PreviousPrefs = GetPlayerPrefsFolderFunction();
        SetPlayerPrefsFolderFunction([] { return s_PrefsFolder; });
        ::PlayerPrefs::DeleteAll();
        // Installed before the audio manager is created and woken, so the capture is already in
        // place when audio starts.
        SoundKit::MemoryCapture::Install(&m_Capture);
        m_Audio = static_cast<::AudioManager*>(
            CreateObjectOfClass(::AudioManager::kClassID, 0, kMemBaseObject, kCreateObjectDefault));
        SetManagerInContext(kAudioManagerSlot, m_Audio);
        m_Audio->AwakeFromLoad(kAwakeDefault);
        // Real tones take the place of the empty clips that MakeLevel gave the zones, because the
        // tests ask the service whether a clip is playing.
        m_Meadow = Tone("meadow");
        m_Cave = Tone("cave");
        // Needs the level to exist already. The children are taken by the order in which MakeLevel
        // adds them: 0 is Meadow, 1 is Cave.
        m_World->get_transform()->GetChild(0)->get_gameObject()->GetComponent<Zone>()->m_defaultZoneMusic = m_Meadow;
        m_World->get_transform()->GetChild(1)->get_gameObject()->GetComponent<Zone>()->m_defaultZoneMusic = m_Cave;

        GameObject* services = Object("Services");
        auto* music = services->AddComponent<Corvane::Audio::MusicService>();
        auto* registration = services->AddComponent<Corvane::Audio::MusicServiceRegistration>();
        registration->m_service = music;
        // Registration is called by hand with a locator made on the spot, so the service can be
        // found before any frame has run.
        registration->RegisterService(services->AddComponent<ServiceLocator>());
        // Stopping here leaves the music working but no GuiPresenter in the scene, which is the
        // case where a room change has nothing to fade behind.
        if (!withGui)
            return music;

        GameObject* gui = Object("GUI");
        m_Scrim = gui->AddComponent<Scrim>();
        // The widget only holds the alpha: it draws nothing here.
        m_Scrim->m_scrimSprite = gui->AddComponent<UISprite>();
        m_Scrim->m_scrimSprite->set_enabled(false);
        // The scrim starts fully clear and disabled, so an alpha of 1 seen later can only come
        // from a fade that the world started.
        m_Scrim->SetAlphaNow(0.0f);
        m_Scrim->set_enabled(false);
        gui->AddComponent<GuiPresenter>()->m_guiScrim = m_Scrim;
        return music;
    }

    // Builds the native clip from four seconds of a 440 Hz sine in memory and returns its script
    // wrapper, the type that zones and the music service take. Four seconds outlast the frames a
    // test runs while it listens.
    RevazErevav::AudioClip* Tone(const char* name)
    {
        auto* clip =
            static_cast<::AudioClip*>(CreateObjectOfClass(::AudioClip::kClassID, 0, kMemBaseObject, kCreateObjectDefault));
        clip->SetName(name);
        const std::vector<uint8_t> wav = SoundFixtures::MakeWav(SoundFixtures::Sine(440, 4.0, 22050, 0.5f), 22050, 1);
        EXPECT_TRUE(clip->InitFromMemory(wav.data(), wav.size(), false, false, ::AudioClip::kDecompressOnLoad, 20, 0));
        m_Clips.push_back(clip);
        return ScriptViewAs<RevazErevav::AudioClip>(GetScriptingWrapper(clip));
    }

    static GameObject* Child(const char* name, GameObject* parent)
    {
        GameObject* child = Object(name);
        child->get_transform()->set_parent(parent->get_transform());
        return child;
    }

    // Each zone gets a single section, S1, and AddRoom hangs its rooms under that first child. The
    // nesting gives the logged paths such as "Cave/S1/R3" and lets a test reach the zone two
    // parents above a room.
    Zone* AddZone(const char* name, RevazErevav::AudioClip* music)
    {
        GameObject* zone = Child(name, m_World->get_gameObject());
        zone->AddComponent<Zone>()->m_defaultZoneMusic = music;
        Child("S1", zone)->AddComponent<Section>();
        return zone->GetComponent<Zone>();
    }

    // An inactive room of width x height tiles at `at` in the zone's section.
    SpeckRoom* AddRoom(Zone* zone, const char* name, Vector3 at, int32_t width, int32_t height)
    {
        GameObject* room = Object(name);
        // Switched off before anything is attached, so no component of the room is ever added to
        // an active object; entering the room is what turns it on.
        room->SetActive(false);
        room->get_transform()->set_parent(zone->get_transform()->GetChild(0));
        // The position is the centre of the lower left tile, so the room reaches half a tile
        // before it: R1 at x 0 with 40 tiles spans -0.5 to 39.5.
        room->get_transform()->set_position(at);
        auto* map = Child("Tilemap", room)->AddComponent<sk2dTileMap>();
        map->width = width;
        map->height = height;
        return room->AddComponent<SpeckRoom>();
    }

    // The level of the header, the hero at `hero`; nothing announces its switches yet.
    void MakeLevel(bool preload, Vector3 hero)
    {
        GameObject* universe = Object("Level");
        m_Universe = universe->AddComponent<Universe>();
        m_World = Child("World", universe)->AddComponent<World>();
        // When true the placed rooms themselves are entered; when false they stay off as templates
        // and each lookup yields a copy.
        m_World->m_preloadEntireLevel = preload;
        m_Universe->m_frontWorld = m_World;
        Zone* meadow = AddZone("Meadow", m_Meadow = ScriptNew<RevazErevav::AudioClip>());
        Zone* cave = AddZone("Cave", m_Cave = ScriptNew<RevazErevav::AudioClip>());
        // In x the three rooms adjoin without a gap: R1 from -0.5 to 39.5, R2 from 39.5 to 59.5,
        // R3 from 59.5 to 91.5. All three have their bottom at y -0.5.
        R1 = AddRoom(meadow, "R1", Vector3(0.0f, 0.0f, 0.0f), 40, 18);
        R2 = AddRoom(meadow, "R2", Vector3(40.0f, 0.0f, 0.0f), 20, 12);
        R3 = AddRoom(cave, "R3", Vector3(60.0f, 0.0f, 0.0f), 32, 18);
        // The hero is not assigned to Tobbin::m_instance here, so finding him is left to the
        // universe.
        m_Hero = Object("Tobbin")->AddComponent<Tobbin>();
        MoveHero(hero);
    }

    // Only the transform moves. The world takes notice at the next frame or at an explicit
    // FindRoomWithTobbin.
    void MoveHero(Vector3 to) { m_Hero->get_transform()->set_position(to); }

    // Script objects made by the fixture are held by the level or a registration as soon as they
    // are made: the fixture's own memory is not scanned by the collector.
    RevazErevav::AudioClip* m_Meadow = nullptr;
    RevazErevav::AudioClip* m_Cave = nullptr;
    RecordingAppController* m_App = nullptr;
    Scrim* m_Scrim = nullptr;
    Universe* m_Universe = nullptr;
    World* m_World = nullptr;
    Tobbin* m_Hero = nullptr;
    // The rooms as placed in the level. Without preloading these are the templates, and the active
    // room is never one of them.
    SpeckRoom* R1 = nullptr;
    SpeckRoom* R2 = nullptr;
    SpeckRoom* R3 = nullptr;

private:
    // Static so that the folder function, a lambda without captures, can read it.
    static inline std::string s_PrefsFolder;
    // Static data, which the collector scans (the fixture lives in memory it does not).
    static inline Universe* m_SavedUniverse = nullptr;
    static inline Tobbin* m_SavedTobbin = nullptr;
    static inline Corvane::App::AppControllerSpi* m_SavedApp = nullptr;
    PlayerPrefsFolderFunction m_PreviousPrefs = nullptr;
    SoundKit::MemoryCapture m_Capture;
    ::AudioManager* m_Audio = nullptr;
    ScopedManager<PhysicsManager> m_Physics{kPhysicsManagerSlot};
    std::vector<::AudioClip*> m_Clips;
};

TEST_F(WorldTest, TheRoomHoldingTheHeroCountsItsEdgesAndTheSwitchIsAnnounced)
{
    // R1 ends and R2 begins at 39.5, so the position lies on both edges, and the lookup has to
    // settle on R1.
    MakeLevel(true, Vector3(39.5f, 1.5f, 0.0f));
    // Bind alone activates no room, which leaves each switch in this test to an explicit call.
    m_Universe->Bind();
    EXPECT_EQ(Tobbin::get_instance(), m_Hero) << "found in the scene";
    RoomAddress found = m_World->FindRoomWithTobbin();
    EXPECT_EQ(found.room, R1) << "on R1's right edge";
    EXPECT_EQ(Framework::Utf8(found.zone->get_gameObject()->get_name()), "Meadow");
    m_World->set_activeRoom(found.room);
    EXPECT_EQ(m_Universe->get_activeRoom(), R1);

    // A tenth past the shared edge, so only R2 holds him.
    MoveHero(Vector3(39.6f, 1.5f, 0.0f));
    m_World->set_activeRoom(m_World->FindRoomWithTobbin().room);
    // R2 is already active, so this call must raise nothing: three assignments in all, two events
    // expected.
    m_World->set_activeRoom(R2);
    EXPECT_EQ(g_Rooms, (std::vector<std::string>{"Meadow/S1/R1 on", "Meadow/S1/R2 on"})) << "one event per switch";
    EXPECT_FALSE(R1->get_gameObject()->get_activeSelf()) << "a preloaded room is switched off";

    ConsoleCapture console;
    // Beyond R3's right edge at 91.5, so no room holds him.
    MoveHero(Vector3(100.0f, 1.0f, 0.0f));
    EXPECT_EQ(m_World->FindRoomWithTobbin().room, nullptr);
    EXPECT_NE(console.Text().find("] World World did not find tobbin in a room. Tobbin's position: (100.0, 1.0, 0.0)"),
              std::string::npos)
        << console.Text();
}

TEST_F(WorldTest, TemplateRoomsAreCopiedForEachEntryAndTheOldCopyGoes)
{
    MakeLevel(false, Vector3(45.0f, 1.0f, 0.0f));
    m_Universe->Bind();
    // The lookup itself makes the copy and switches it on, before anyone sets it as the active
    // room.
    SpeckRoom* first = m_World->FindRoomWithTobbin().room;
    ASSERT_NE(first, nullptr);
    EXPECT_NE(first, R2);
    EXPECT_EQ(Framework::Utf8(first->get_gameObject()->get_name()), "R2");
    // The copy has to sit in the template's section, since its logged path and its zone both come
    // from its parents.
    EXPECT_EQ(first->get_transform()->get_parent(), R2->get_transform()->get_parent());
    EXPECT_TRUE(first->get_gameObject()->get_activeSelf());
    m_World->set_activeRoom(first);

    // The hero has not moved, yet a second lookup yields a second copy; the first goes once the
    // second becomes active.
    SpeckRoom* second = m_World->FindRoomWithTobbin().room;
    m_World->set_activeRoom(second);
    // A frame is run first, so that a destruction put off to the end of the frame has taken place
    // before the check.
    RunFrame();
    EXPECT_NE(second, first);
    EXPECT_FALSE(Framework::IsAlive(first)) << "the previous copy is destroyed";
    EXPECT_FALSE(R2->get_gameObject()->get_activeSelf()) << "the template stays off";
    EXPECT_EQ(g_Rooms, (std::vector<std::string>{"Meadow/S1/R2 on", "Meadow/S1/R2 on"}));
}

TEST_F(WorldTest, ARoomPlaysItsOwnMusicOrItsZones)
{
    MakeLevel(true, Vector3(1.0f, 1.0f, 0.0f));
    auto* own = ScriptNew<RevazErevav::AudioClip>();
    // Two parents up: from the room to its section, then to the zone.
    Zone* meadow = R1->get_transform()->get_parent()->get_parent()->get_gameObject()->GetComponent<Zone>();
    EXPECT_EQ(World::GetMusic(RoomAddress{meadow, R1}), m_Meadow);
    EXPECT_EQ(World::GetMusic(RoomAddress{}), nullptr);
    // This overload is given only the room and has to find the zone itself; the static one takes
    // both in a RoomAddress.
    EXPECT_EQ(m_World->GetMusic(R3), m_Cave) << "its zone by name";
    R3->m_overrideDefaultMusic = true;
    R3->m_musicToPlay = own;
    // Meadow is not R3's zone; passing it shows that the override is taken before any zone's music
    // is looked at.
    EXPECT_EQ(World::GetMusic(RoomAddress{meadow, R3}), own);
    EXPECT_EQ(m_World->GetMusic(R3), own);
    // The cast picks the overload that takes a room.
    EXPECT_EQ(m_World->GetMusic(static_cast<SpeckRoom*>(nullptr)), nullptr);
}

TEST_F(WorldTest, TheHeroWalksIntoARoomOfTheSameMusicAtOnceAndIntoOtherMusicBehindTheFade)
{
    MakeLevel(true, Vector3(39.5f, 1.5f, 0.0f));
    Corvane::Audio::MusicService* music = AddMusicAndGui();
    m_Universe->Init();
    // A second Init must change nothing: the log checked below holds a single entry for R1.
    m_Universe->Init();
    EXPECT_EQ(m_World->get_activeRoom(), R1);
    EXPECT_TRUE(music->IsPlaying(m_Meadow)) << "the first room's music";
    RunFrame();

    // Crosses into R2, which is in the same zone and so has the same music; no fade is needed.
    MoveHero(Vector3(39.6f, 1.5f, 0.0f));
    RunFrame();
    EXPECT_EQ(m_World->get_activeRoom(), R2) << "the same frame";
    EXPECT_EQ(g_Log, (std::vector<std::string>{"Room: Meadow/S1/R1", "Room: Meadow/S1/R2"})) << "no pause";

    // Inside R3, whose zone has other music, so the world pauses, queues the room and starts the
    // fade.
    MoveHero(Vector3(61.0f, 1.5f, 0.0f));
    RunFrame();
    EXPECT_EQ(g_Log.back(), "Pause: 1 1");
    EXPECT_EQ(m_World->get_activeRoom(), R2) << "behind the fade";
    EXPECT_FALSE(R3->get_gameObject()->get_activeSelf()) << "the queued room waits switched off";
    EXPECT_TRUE(music->IsPlaying(m_Meadow));
    // The scrim goes opaque at 2 a second: half a second of frames.
    int covered = 0;
    // Ends at the first frame in which R3 is active. If that never happens within 30 frames,
    // covered stays 0 and the lower bound below fails.
    for (int frame = 1; frame <= 30 && covered == 0; ++frame)
    {
        RunFrame();
        if (m_World->get_activeRoom() == R3)
            covered = frame;
    }
    EXPECT_GE(covered, 15);
    EXPECT_LE(covered, 17);
    // The switch has to fall on a fully opaque scrim, or the player would see the rooms change.
    EXPECT_EQ(m_Scrim->get_currentAlpha(), 1.0f);
    EXPECT_TRUE(music->IsPlaying(m_Cave));
    // The order matters: the pause is lifted before the new room is announced.
    EXPECT_EQ(g_Log, (std::vector<std::string>{"Room: Meadow/S1/R1", "Room: Meadow/S1/R2", "Pause: 1 1",
                                               "Pause: 0 0", "Room: Cave/S1/R3"}));
    EXPECT_FALSE(R2->get_gameObject()->get_activeSelf());
    // Clearing at the same pace takes about as long as covering did, so 20 frames are enough.
    RunFrames(20);
    EXPECT_EQ(m_Scrim->get_currentAlpha(), 0.0f) << "the scrim clears again";
    EXPECT_EQ(g_Log.size(), 5u);
}

TEST_F(WorldTest, ARoomDestroyedBehindTheFadeDropsTheSwitchAndLiftsItsPause)
{
    MakeLevel(true, Vector3(45.0f, 1.5f, 0.0f));
    AddMusicAndGui();
    m_Universe->Init();
    m_Universe->Init();
    ASSERT_EQ(m_World->get_activeRoom(), R2);
    MoveHero(Vector3(61.0f, 1.5f, 0.0f));
    RunFrame();
    ASSERT_EQ(g_Log.back(), "Pause: 1 1");
    // R3 is destroyed while it is queued, after the fade has begun and before the scrim is opaque.
    RevazErevav::Object::DestroyImmediate(R3->get_gameObject());
    ConsoleCapture console;
    // He is moved back into R2 because no room is left at x 61, and a lookup there would report
    // him lost.
    MoveHero(Vector3(45.0f, 1.5f, 0.0f));
    // Longer than the 15 to 17 frames a fade needs to cover, so the queued switch has come due.
    RunFrames(30);
    EXPECT_NE(console.Text().find("} The room queued for the switch no longer exists; the switch is dropped."),
              std::string::npos)
        << console.Text();
    EXPECT_EQ(console.Text().find("Exception"), std::string::npos) << console.Text();
    EXPECT_EQ(m_World->get_queuedRoom().room, nullptr);
    EXPECT_EQ(m_World->get_activeRoom(), R2);
    // The pause is lifted without any room event, because R2 never stopped being the active room.
    EXPECT_EQ(g_Log, (std::vector<std::string>{"Room: Meadow/S1/R2", "Pause: 1 1", "Pause: 0 0"}));

    MoveHero(Vector3(20.0f, 1.5f, 0.0f));
    RunFrame();
    EXPECT_EQ(m_World->get_activeRoom(), R1) << "room tracking goes on";
}

TEST_F(WorldTest, WithoutAGuiToFadeTheHeroWalksIntoOtherMusicAtOnceAndNothingStaysPaused)
{
    MakeLevel(true, Vector3(45.0f, 1.5f, 0.0f));
    Corvane::Audio::MusicService* music = AddMusicAndGui(false);
    m_Universe->Init();
    ConsoleCapture console;
    MoveHero(Vector3(61.0f, 1.5f, 0.0f));
    RunFrame();
    EXPECT_EQ(m_World->get_activeRoom(), R3);
    EXPECT_TRUE(R3->get_gameObject()->get_activeSelf());
    EXPECT_TRUE(music->IsPlaying(m_Cave));
    // The log would hold "Pause: 1 1" if the world paused before noticing that there is no fade to
    // lift it.
    EXPECT_EQ(g_Log, (std::vector<std::string>{"Room: Meadow/S1/R2", "Room: Cave/S1/R3"})) << "no pause left behind";
    EXPECT_NE(console.Text().find("] World World has no GUI to fade the room change behind and changes rooms at once."),
              std::string::npos)
        << console.Text();

    // A second change of music, back to Meadow, shows that the switch without a GUI left nothing
    // queued that would block the next one.
    MoveHero(Vector3(45.0f, 1.5f, 0.0f));
    RunFrame();
    EXPECT_EQ(m_World->get_activeRoom(), R2) << "room tracking goes on";
}

TEST_F(WorldTest, ADestroyedUniverseIsNoLongerTheInstanceAndOneWithoutItsWorldRaises)
{
    MakeLevel(true, Vector3(45.0f, 1.0f, 0.0f));
    Universe* other = Object("OtherLevel")->AddComponent<Universe>();
    // Set by hand, as neither universe has been bound.
    Universe::set_instance(m_Universe);
    RevazErevav::Object::DestroyImmediate(other->get_gameObject());
    EXPECT_EQ(Universe::get_instance(), m_Universe) << "another universe's end leaves the instance";
    RevazErevav::Object::DestroyImmediate(m_Universe->get_gameObject());
    EXPECT_EQ(Universe::get_instance(), nullptr);

    // A universe without its world raises the runtime's error instead of reading through nothing.
    Universe* empty = Object("EmptyLevel")->AddComponent<Universe>();
    // m_frontWorld is still null here.
    EXPECT_THROW(empty->Init(), ScriptThrownException);
    EXPECT_THROW(empty->ReloadCurrentRoom(), ScriptThrownException);
    // Asking for the active room tolerates the missing world and answers null, unlike the two
    // calls above.
    EXPECT_EQ(empty->get_activeRoom(), nullptr);
}

TEST_F(WorldTest, FallingFarBelowTheRoomKillsTheHeroAndWalkingOutOfTheLevelsSideAsksForTheMapOnce)
{
    MakeLevel(true, Vector3(45.0f, 1.0f, 0.0f));
    AddMusicAndGui();
    m_Hero->m_healthController = m_Hero->get_gameObject()->AddComponent<HealthController>();
    // Starting from 3 makes the kill visible as a drop to 0.
    m_Hero->m_healthController->Init(3.0f);
    m_Universe->Init();
    ConsoleCapture console;
    // R2's bottom is at -0.5, so y -2 is 1.5 below it, within the 2 units he may fall before he is
    // killed.
    MoveHero(Vector3(45.0f, -2.0f, 0.0f));
    RunFrames(3);
    EXPECT_EQ(m_World->get_activeRoom(), R2);
    EXPECT_FALSE(m_Hero->get_isDying()) << "1.5 below the room";
    EXPECT_EQ(m_App->asked, 0);
    MoveHero(Vector3(45.0f, -3.0f, 0.0f));
    RunFrame();
    EXPECT_TRUE(m_Hero->get_isDying()) << "2.5 below the room";
    EXPECT_EQ(m_Hero->m_healthController->get_currentHealth(), 0.0f);
    // The flag is cleared by hand so that the walk out of the level is made by a hero who is not
    // dying; his health stays at 0.
    m_Hero->m_isDying = false;

    // 1.5 past R3's right edge at 91.5.
    MoveHero(Vector3(93.0f, 1.0f, 0.0f));
    // R3 is made active by hand so that he leaves through the side of the level's last room, not
    // from R2, which is still active.
    m_World->set_activeRoom(R3);
    // He is outside on each of these frames, so a request per frame would count 3.
    RunFrames(3);
    EXPECT_EQ(m_App->asked, 1) << "once per world";
    EXPECT_EQ(m_App->last, SpeckPlaces::get_MAP());
    EXPECT_NE(console.Text().find("did not find tobbin in a room"), std::string::npos);
}

TEST_F(WorldTest, ADeathZoneUnderAFallingHeroKeepsHimOutOfTheRoomBelow)
{
    MakeLevel(true, Vector3(45.0f, 1.0f, 0.0f));
    // A meadow room under R2 (y -20.5 to -8.5): of the same music, it would be entered at once.
    Zone* meadow = R2->get_transform()->get_parent()->get_parent()->get_gameObject()->GetComponent<Zone>();
    SpeckRoom* pit = AddRoom(meadow, "Pit", Vector3(40.0f, -20.0f, 0.0f), 20, 12);
    AddMusicAndGui();
    m_Hero->m_healthController = m_Hero->get_gameObject()->AddComponent<HealthController>();
    m_Hero->m_healthController->Init(3.0f);
    m_Universe->Init();
    GameObject* zone = Object("Spikes");
    zone->AddComponent<RevazErevav::BoxCollider>()->set_isTrigger(true);
    // Called by hand with no placement data; this is what moves the object to the layer checked
    // next.
    zone->AddComponent<DeathDoodad>()->OnInit(nullptr);
    EXPECT_EQ(zone->get_layer(), 12) << "the doodads' trigger layer";
    // The box is one unit high, so its top is at -11.5.
    zone->get_transform()->set_position(Vector3(45.0f, -12.0f, 0.0f));
    RunFrame();

    // The ray from a unit above him reaches 10 down: to y -18.
    MoveHero(Vector3(45.0f, -9.0f, 0.0f));
    // At y -9 the hero is inside the pit's room, but the ray runs from -8 to -18 and meets the
    // zone at -11.5, so the room is not entered.
    RunFrame();
    EXPECT_EQ(m_World->get_activeRoom(), R2) << "not taken into the pit's room";
    EXPECT_TRUE(m_Hero->get_isDying()) << "more than 2 below R2";
    // Cleared so that the final check sees only what the second half of the test causes.
    m_Hero->m_isDying = false;

    // Its top at -18.5, past the ray's end: the room below is entered.
    zone->get_transform()->set_position(Vector3(45.0f, -19.0f, 0.0f));
    RunFrame();
    RunFrame();
    EXPECT_EQ(m_World->get_activeRoom(), pit);
    // With the pit active he is inside his room again, so the fall below R2 no longer counts.
    EXPECT_FALSE(m_Hero->get_isDying());
}

TEST_F(WorldTest, ReloadingTheRoomEntersItAfreshAndWithoutARoomWarns)
{
    MakeLevel(true, Vector3(45.0f, 1.0f, 0.0f));
    {
        ConsoleCapture console;
        // No Init has run yet, so there is no active room and the call only warns.
        m_World->ReloadCurrentRoom();
        EXPECT_NE(console.Text().find("} Cannot reload current room because there is no current room to reload."),
                  std::string::npos)
            << console.Text();
    }
    m_Universe->Init();
    m_Universe->ReloadCurrentRoom();
    EXPECT_EQ(m_World->get_activeRoom(), R2);
    EXPECT_TRUE(R2->get_gameObject()->get_activeSelf());
    // The reload announces R2 a second time although the room has not changed, whereas setting the
    // active room to itself stays silent.
    EXPECT_EQ(g_Rooms, (std::vector<std::string>{"Meadow/S1/R2 on", "Meadow/S1/R2 on"}));
}

// The level going away exits its active room; the application quitting leaves the room to the
// teardown, which may already have taken its placements.
TEST_F(WorldTest, TheActiveRoomExitsAsTheLevelGoesButNotWhenTheApplicationQuits)
{
    MakeLevel(true, Vector3(1.0f, 1.0f, 0.0f));
    auto* placements = R1->get_gameObject()->AddComponent<DoodadPlacementManager>();
    // The single entry is null. Exiting the room goes through the placements and logs the gap, so
    // the message tells whether the room was exited.
    placements->m_childPlacements = ScriptNewArray<DoodadPlacement*>(1);
    const char* missing = "DoodadPlacementManager R1 has a missing placement at index 0.";
    GameObject* world = m_World->get_gameObject();
    {
        m_World->set_activeRoom(R1);
        // Opened after the room is entered, so the message found can only come from the exit.
        ConsoleCapture console;
        world->SetActive(false);
        EXPECT_NE(console.Text().find(missing), std::string::npos) << console.Text();
        EXPECT_FALSE(R1->get_gameObject()->get_activeSelf());
    }
    world->SetActive(true);
    // The exit switched R1 off, so it has to be entered again before the second case.
    m_World->set_activeRoom(R1);
    ConsoleCapture console;
    // Sends the message an application sends when it quits, without ending the test process.
    world->SendMessage(Framework::Text("OnApplicationQuit"), nullptr,
                       RevazErevav::SendMessageOptions::DontRequireReceiver);
    world->SetActive(false);
    EXPECT_EQ(console.Text().find(missing), std::string::npos) << console.Text();
    EXPECT_TRUE(R1->get_gameObject()->get_activeSelf()) << "left as it is";
}
}

// Declares the interface to the script type system. It stands outside the namespace and names the
// class in full.
SCRIPT_MEMBERS(world_tests::RecordingAppController)
{
    builder.Interface<Corvane::App::AppControllerSpi>();
}
