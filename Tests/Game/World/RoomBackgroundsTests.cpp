// Room backgrounds over the level's frame and the event bus: a zone's backdrop shown and placed
// under its room, kept and moved within the zone, hidden for a room that asks for none, a zone
// without one warned about, the return to a zone showing it again, and no backdrop on the title;
// the presenter's copies of its view's prefabs, the default one for a zone without.
#include <regex>
#include <string>

#include "Game/Events/EventBus.h"
#include "Game/Framework/FrameworkObjects.h"
#include "Game/Framework/FrameworkText.h"
#include "Game/Places/SpeckPlaces.h"
#include "Game/World/BackgroundPresenter.h"
#include "Game/World/BackgroundView.h"
#include "Game/World/GameplayBackgrounds.h"
#include "Game/World/SpeckRoom.h"
#include "ScriptEngine/Transform.h"
#include "Tests/Game/Time/LevelFrames.h"
#include "Tests/Support/ConsoleCapture.h"

namespace room_backgrounds_tests
{
namespace SE = RevazErevav;
using namespace Corvane::Speck;
using SE::GameObject;
using SE::Vector3;

class RoomBackgroundsTest : public level_frames::LevelFramesTest
{
protected:
    void SetUp() override
    {
        LevelFramesTest::SetUp();
        GameObject* holder = Object("Backgrounds");
        // A backdrop is found by its zone's name followed by "Background", so these names have to
        // match the zones the tests pass to Room.
        for (const char* name : {"forestBackground", "caveBackground"})
        {
            GameObject* background = Object(name);
            background->get_transform()->set_parent(holder->get_transform());
            background->SetActive(false);
        }
        m_Backgrounds = holder->AddComponent<GameplayBackgrounds>();
        // A frame passes so that the component is up and running before the first room event.
        RunFrame();
    }

    // A room of the zone, its bounds from (x, y) of the given size; never awake.
    SpeckRoom* Room(const char* zone, float x, float y, float w, float h, bool noBackdrop = false)
    {
        // The zone is known by the name of the object two levels above the room. Each call builds
        // a new chain, so two "forest" rooms share a name but no object, and the zone has to be
        // compared by name.
        GameObject* zoneObject = Object(zone);
        GameObject* section = Object("S1");
        section->get_transform()->set_parent(zoneObject->get_transform());
        GameObject* roomObject = Object("R");
        roomObject->SetActive(false);
        roomObject->get_transform()->set_parent(section->get_transform());
        auto* room = roomObject->AddComponent<SpeckRoom>();
        // Bounds takes a centre and a full size: a room from (0, -0.5) of 40 by 18 has its centre
        // at (20, 8.5).
        room->set_bounds(SE::Bounds(Vector3(x + w / 2.0f, y + h / 2.0f, 0.0f), Vector3(w, h, 1.0f)));
        room->m_disableDefaultBackground = noBackdrop;
        return room;
    }

    static void Enter(SpeckRoom* room) { EventBus::get_instance()->Raise(ScriptNew<RoomChangeEvent>(room)); }
    GameObject* Child(const char* name)
    {
        // The child must exist, as the result is used unchecked. Inactive children are found too,
        // which the checks for hidden backdrops need.
        return m_Backgrounds->get_transform()->FindChild(Framework::Text(name))->get_gameObject();
    }

    GameplayBackgrounds* m_Backgrounds = nullptr;
};

TEST_F(RoomBackgroundsTest, AZonesBackdropStandsUnderItsRoomsAndHidesForARoomWithout)
{
    Enter(Room("forest", 0.0f, -0.5f, 40.0f, 18.0f));
    GameObject* forest = Child("forestBackground");
    EXPECT_TRUE(forest->get_activeSelf());
    // The holder goes to the room's middle in x and to its bottom edge plus 19 in y: -0.5 + 19 =
    // 18.5. The next room starts at y 2 and gives 21, whatever its height.
    EXPECT_EQ(m_Backgrounds->get_transform()->get_position(), Vector3(20.0f, 18.5f, 500.0f));

    Enter(Room("forest", 40.0f, 2.0f, 20.0f, 12.0f, true));
    // Hidden is not forgotten: the backdrop stays the active one and the holder still moves, so
    // the next forest room just has to show it.
    EXPECT_EQ(m_Backgrounds->get_activeBackgroundObject(), forest) << "the same zone keeps it";
    EXPECT_FALSE(forest->get_activeSelf()) << "a room without a backdrop";
    EXPECT_EQ(m_Backgrounds->get_transform()->get_position(), Vector3(50.0f, 21.0f, 500.0f));
    Enter(Room("forest", 60.0f, 2.0f, 20.0f, 12.0f));
    EXPECT_TRUE(forest->get_activeSelf());

    Enter(Room("cave", 80.0f, 0.0f, 32.0f, 18.0f));
    EXPECT_FALSE(forest->get_activeSelf());
    EXPECT_TRUE(Child("caveBackground")->get_activeSelf());
    Enter(nullptr);
    EXPECT_TRUE(Child("caveBackground")->get_activeSelf()) << "no room, no change";

    // Called directly with the title's scene index; no scene is loaded.
    m_Backgrounds->OnLevelWasLoaded(SpeckPlaces::get_TITLE()->sceneIx);
    EXPECT_FALSE(Child("caveBackground")->get_activeSelf()) << "none on the title";
}

TEST_F(RoomBackgroundsTest, AZoneWithoutABackdropWarnsAndTheReturnShowsTheFirstAgain)
{
    Enter(Room("forest", 0.0f, 0.0f, 10.0f, 10.0f));
    ConsoleCapture console;
    Enter(Room("ruins", 10.0f, 0.0f, 10.0f, 10.0f));
    // A pattern, because the message opens with a time in brackets that differs from run to run.
    EXPECT_TRUE(std::regex_search(console.Text(),
                                  std::regex(R"(\[[0-9.]+\] Unable to find background prefab ruinsBackground\.)")))
        << console.Text();
    EXPECT_FALSE(Child("forestBackground")->get_activeSelf());
    // With the active backdrop cleared, the return to the forest counts as a new zone and shows
    // its backdrop afresh.
    EXPECT_EQ(m_Backgrounds->get_activeBackgroundObject(), nullptr);
    Enter(Room("forest", 20.0f, 0.0f, 10.0f, 10.0f));
    EXPECT_TRUE(Child("forestBackground")->get_activeSelf());
}

// A backdrop destroyed while shown reads as missing: leaving its zone shows the next one, and
// coming back to it warns as for a zone without one.
TEST_F(RoomBackgroundsTest, ADestroyedBackdropReadsAsMissing)
{
    Enter(Room("forest", 0.0f, 0.0f, 10.0f, 10.0f));
    // The component still refers to this object as its active backdrop, so the change to the cave
    // has to cope with hiding something already gone.
    SE::Object::DestroyImmediate(Child("forestBackground"));
    Enter(Room("cave", 10.0f, 0.0f, 10.0f, 10.0f));
    EXPECT_TRUE(Child("caveBackground")->get_activeSelf());
    ConsoleCapture console;
    Enter(Room("forest", 20.0f, 0.0f, 10.0f, 10.0f));
    EXPECT_NE(console.Text().find("] Unable to find background prefab forestBackground."), std::string::npos)
        << console.Text();
    // The cave's backdrop is hidden even though nothing takes its place.
    EXPECT_FALSE(Child("caveBackground")->get_activeSelf());
    EXPECT_EQ(m_Backgrounds->get_activeBackgroundObject(), nullptr);
}

TEST_F(RoomBackgroundsTest, ThePresenterCopiesTheZonesPrefabOrTheDefaultOne)
{
    GameObject* forest = Object("forestBackground");
    forest->SetActive(false);
    GameObject* fallback = Object("DefaultBackground");
    fallback->SetActive(false);
    GameObject* holder = Object("BackgroundPresenter");
    auto* presenter = holder->AddComponent<BackgroundPresenter>();
    GameObject* viewObject = Object("View");
    // The view sits below the presenter's object, and its prefabs are filled in before Init, which
    // the test calls by hand.
    viewObject->get_transform()->set_parent(holder->get_transform());
    auto* view = viewObject->AddComponent<BackgroundView>();
    view->m_defaultBackgroundPrefab = fallback;
    view->m_backgroundPrefabs = ScriptNew<System::Collections::Generic::List<GameObject*>>();
    view->m_backgroundPrefabs->Add(forest);
    presenter->Init();

    Enter(Room("forest", 0.0f, -0.5f, 40.0f, 18.0f));
    GameObject* shown = presenter->get_activeBackgroundObject();
    ASSERT_NE(shown, nullptr);
    EXPECT_NE(shown, forest) << "a copy";
    // The copy rests at its parent's origin, so placing the holder under the room places the
    // backdrop; the position follows the same rule of bottom edge plus 19.
    EXPECT_EQ(shown->get_transform()->get_parent(), holder->get_transform());
    EXPECT_EQ(shown->get_transform()->get_localPosition(), Vector3(0.0f, 0.0f, 0.0f));
    EXPECT_EQ(holder->get_transform()->get_position(), Vector3(20.0f, 18.5f, 500.0f));

    ConsoleCapture console;
    Enter(Room("ruins", 40.0f, 0.0f, 10.0f, 10.0f));
    // The fixture's own GameplayBackgrounds hears the same event and warns as well; the ending
    // about the default background tells the presenter's message apart.
    EXPECT_NE(console.Text().find("] Unable to find background prefab ruinsBackground. Using default background."),
              std::string::npos);
    // The old copy goes at the end of a frame and not during the event, so one has to run before
    // the check.
    RunFrame();
    EXPECT_FALSE(Framework::IsAlive(shown)) << "the old copy destroyed";
    ASSERT_NE(presenter->get_activeBackgroundObject(), nullptr);
    // The "(Clone)" ending shows that the default prefab was copied too, rather than used itself.
    EXPECT_EQ(Framework::Utf8(presenter->get_activeBackgroundObject()->get_name()), "DefaultBackground(Clone)");
}
}
