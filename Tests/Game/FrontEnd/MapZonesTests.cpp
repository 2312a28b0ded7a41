// Zone picking on the zoomed-out map: the zone buttons announce their worlds, the outlines
// select the town for a world without one and navigation reaches only accessible zones.
#include "Game/Framework/CvCallback.h"
#include "Game/Framework/UI/CvMultiBtn.h"
#include "Game/Framework/UI/MultiBtn.h"
#include "Game/FrontEnd/Map/MapOverlays.h"
#include "Game/FrontEnd/Map/MapZoneButtons.h"
#include "Game/Input/CvUIButtonKeys.h"
#include "Tests/Game/Time/LevelFrames.h"
#include "Tests/Support/ConsoleCapture.h"

namespace FrontEndTests
{
namespace
{
namespace SE = RevazErevav;
using Corvane::Speck::WorldType;

// Builds the zone buttons and the zone outlines by hand, taps them by raising their inner buttons'
// events and checks which worlds come out. RecordZone is the callback given to both components,
// and it appends to this vector, which SetUp empties because it outlives a single test. The
// outlines also carry key-navigation components whose links are compared before and after the
// accessible zones are set. The selected button is shared state too, so TearDown clears it.
std::vector<int> g_Touched;
void RecordZone(const CvCallback&, WorldType world)
{
    g_Touched.push_back(static_cast<int>(world));
}

class MapZonesTest : public level_frames::LevelFramesTest
{
protected:
    void SetUp() override
    {
        LevelFramesTest::SetUp();
        g_Touched.clear();
    }
    void TearDown() override
    {
        // Goes before the base teardown, so the selection is dropped before the level's objects
        // are cleaned up.
        Corvane::Speck::CvUIButtonKeys::ClearSelection();
        LevelFramesTest::TearDown();
    }
    CvUIBtn* Button(const char* name, bool withKeys = false)
    {
        SE::GameObject* object = Object(name);
        // The keys sit on the button's own object, which is where Keys() looks for them.
        if (withKeys)
            object->AddComponent<Corvane::Speck::CvUIButtonKeys>();
        return object->AddComponent<CvMultiBtn>();
    }
    // What the button's inner buttons report on a tap: its click, and its click with the sender.
    static void Tap(CvUIBtn* button)
    {
        // The cast is unchecked and holds because Button() makes a CvMultiBtn; another kind of
        // button passed here would be undefined behaviour.
        Corvane::UI::MultiBtn* inner = static_cast<CvMultiBtn*>(button)->m_button;
        // A failed assertion returns from Tap alone, and the calling test carries on.
        ASSERT_NE(inner, nullptr) << "subscribed through it";
        RaiseEvent(inner->Clicked);
        RaiseEvent<ScriptObject*, ScriptObject*>(inner->GotClicked, inner, nullptr);
    }
    static Corvane::Speck::CvUIButtonKeys* Keys(CvUIBtn* button)
    {
        return button->get_gameObject()->GetComponent<Corvane::Speck::CvUIButtonKeys>();
    }
};
}

TEST_F(MapZonesTest, EachZoneButtonAnnouncesItsWorld)
{
    SE::GameObject* object = Object("ZoneButtons");
    // Inactive until the six fields are filled, because the component subscribes to its buttons
    // when it is enabled.
    object->SetActive(false);
    auto* buttons = object->AddComponent<Corvane::Speck::Map::MapZoneButtons>();
    // The array's order is also the tapping order, so it fixes the order of the numbers expected
    // below.
    CvUIBtn* Corvane::Speck::Map::MapZoneButtons::*fields[] = {
        &Corvane::Speck::Map::MapZoneButtons::m_townZoneBtn,  &Corvane::Speck::Map::MapZoneButtons::m_forestZoneBtn,
        &Corvane::Speck::Map::MapZoneButtons::m_swampZoneBtn, &Corvane::Speck::Map::MapZoneButtons::m_cavesZoneBtn,
        &Corvane::Speck::Map::MapZoneButtons::m_lavaZoneBtn,  &Corvane::Speck::Map::MapZoneButtons::m_castleZoneBtn};
    for (auto field : fields)
        buttons->*field = Button("Zone");
    object->SetActive(true);
    buttons->add_ZoneTouched(CvCallback::Make(&RecordZone));
    for (auto field : fields)
        Tap(buttons->*field);
    // Tap raises two events per button, yet one number per tap is expected: six taps give six
    // entries. No button here announces 5.
    EXPECT_EQ(g_Touched, (std::vector<int>{1, 2, 3, 4, 6, 7}));
    // Disabling must drop the subscriptions. If the forest tap were still heard, a second 2 would
    // make the size 7.
    object->SetActive(false);
    Tap(buttons->m_forestZoneBtn);
    EXPECT_EQ(g_Touched.size(), 6u) << "not heard while disabled";
}

TEST_F(MapZonesTest, OutlinesSelectTheTownForAWorldWithoutOneAndNavigationSkipsLockedZones)
{
    SE::GameObject* object = Object("Overlays");
    object->SetActive(false);
    auto* overlays = object->AddComponent<Corvane::Speck::MapOverlays>();
    overlays->m_townOutline = Button("Town", true);
    overlays->m_forestOutline = Button("Forest", true);
    overlays->m_swampOutline = Button("Swamp", true);
    overlays->m_cavesOutline = Button("Caves", true);
    overlays->m_lavaOutline = Button("Lava", true);
    overlays->m_castleOutline = Button("Castle", true);
    // The links form a row, town to forest to swamp, with a way back from forest to town.
    Keys(overlays->m_townOutline)->m_selectOnRight = Keys(overlays->m_forestOutline);
    Keys(overlays->m_forestOutline)->m_selectOnLeft = Keys(overlays->m_townOutline);
    Keys(overlays->m_forestOutline)->m_selectOnRight = Keys(overlays->m_swampOutline);
    object->SetActive(true);

    overlays->SelectZone(WorldType::forest, CvCallback::Make(&RecordZone));
    EXPECT_TRUE(Corvane::Speck::CvUIButtonKeys::IsSelected(overlays->m_forestOutline));
    // Capturing starts after the forest selection, so the message found below belongs to the
    // request for ice.
    ConsoleCapture console;
    overlays->SelectZone(WorldType::ice, CvCallback::Make(&RecordZone));
    EXPECT_TRUE(Corvane::Speck::CvUIButtonKeys::IsSelected(overlays->m_townOutline));
    EXPECT_NE(console.Text().find("Could not find a zone on the map that matches ice so we are selecting town instead."),
              std::string::npos)
        << console.Text();

    // The town's outline goes by WorldType::village. With village and forest listed, the links
    // between those two stay, while forest's link to the swamp becomes null.
    auto* worlds = ScriptNew<Corvane::Speck::WorldList>();
    worlds->Add(WorldType::village);
    worlds->Add(WorldType::forest);
    overlays->ConfigureAccessibleZones(worlds);
    EXPECT_EQ(Keys(overlays->m_forestOutline)->m_selectOnRight, nullptr) << "the swamp is locked";
    EXPECT_EQ(Keys(overlays->m_forestOutline)->m_selectOnLeft, Keys(overlays->m_townOutline));
    EXPECT_EQ(Keys(overlays->m_townOutline)->m_selectOnRight, Keys(overlays->m_forestOutline));

    // Locking the swamp cuts the navigation to it but not its click, which still reports 3. The
    // list holds nothing else, so selecting a zone does not call back by itself, and passing the
    // callback twice does not report a click twice.
    Tap(overlays->m_swampOutline);
    EXPECT_EQ(g_Touched, (std::vector<int>{3})) << "an outline's click goes to the selection callback";
}
}
