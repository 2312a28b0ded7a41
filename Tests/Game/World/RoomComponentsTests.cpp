// A tile map's named layer hidden on the first event of its id only: a matching id twice hides it
// once and a later unhide stays; another id first changes nothing; an empty id never matches.
#include "Game/Events/EventBus.h"
#include "Game/Events/EventTypes.h"
#include "Game/Framework/FrameworkText.h"
#include "Game/World/HideTileLayerOnEvent.h"
#include "Kits/Sk2d/TileMap.h"
#include "Kits/Sk2d/TileMapData.h"
#include "Tests/Game/Time/LevelFrames.h"

namespace room_components_tests
{
using namespace Corvane::Speck;
using RevazErevav::GameObject;

class HideTileLayerTest : public level_frames::LevelFramesTest
{
protected:
    // A tile map with layers "Front", "Secret" and a second "Secret"; the component on it.
    HideTileLayerOnEvent* Map(const char* eventId)
    {
        GameObject* object = Object("Map");
        auto* map = object->AddComponent<sk2dTileMap>();
        auto* layers = ScriptNewArray<Layer*>(3);
        const char* names[] = {"Front", "Secret", "Secret"};
        for (int32_t i = 0; i < 3; ++i)
        {
            auto* layer = ScriptNew<Layer>(i, 4, 4, 4, 4);
            m_Layers[i] = Object(names[i]);
            layer->gameObject = m_Layers[i];
            (*layers)[i] = layer;
        }
        map->set_Layers(layers);
        auto* hide = object->AddComponent<HideTileLayerOnEvent>();
        hide->m_layerToHide = Framework::Text("Secret");
        hide->m_eventId = eventId != nullptr ? Framework::Text(eventId) : nullptr;
        return hide;
    }
    static void Announce(const char* id) { EventBus::get_instance()->Raise(ScriptNew<IdEvent>(Framework::Text(id))); }

    GameObject* m_Layers[3] = {};
};

TEST_F(HideTileLayerTest, TheFirstMatchingIdHidesTheNamedLayersOnce)
{
    HideTileLayerOnEvent* hide = Map("reveal");
    Announce("other");
    EXPECT_TRUE(m_Layers[1]->get_activeSelf()) << "another id";
    Announce("reveal");
    EXPECT_TRUE(m_Layers[0]->get_activeSelf());
    EXPECT_FALSE(m_Layers[1]->get_activeSelf());
    EXPECT_FALSE(m_Layers[2]->get_activeSelf());
    EXPECT_TRUE(hide->m_changed);
    m_Layers[1]->SetActive(true);
    Announce("reveal");
    EXPECT_TRUE(m_Layers[1]->get_activeSelf()) << "handled once";
}

TEST_F(HideTileLayerTest, AnEmptyIdNeverMatches)
{
    HideTileLayerOnEvent* hide = Map("");
    Announce("");
    EXPECT_TRUE(m_Layers[1]->get_activeSelf());
    EXPECT_FALSE(hide->m_changed);
}
}
