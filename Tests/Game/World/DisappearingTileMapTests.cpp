// Hidden-area covers over the level's frame: the box a tile map covers, the cover turned passable,
// the fade to 0.4 and back on the game clock, frozen while paused, the linked covers revealed with
// one sound, a cover kept open by a linked one the hero still stands in, the missing links
// dropped in order and a cover without a map that does nothing.
#include <string>

#include "Game/Characters/Tobbin.h"
#include "Game/Events/EventBus.h"
#include "Game/Framework/FrameworkObjects.h"
#include "Game/Presentation/Audio/AudioSingleton.h"
#include "Game/World/DisappearingTileMap.h"
#include "Game/World/SpeckRoom.h"
#include "Kits/Sk2d/TileMap.h"
#include "Runtime/materials/Material.h"
#include "Runtime/scripting/ScriptingWrapper.h"
#include "ScriptEngine/PhysicsTypes.h"
#include "ScriptEngine/Rendering.h"
#include "ScriptEngine/Transform.h"
#include "Tests/Game/Time/LevelFrames.h"
#include "Tests/Support/ConsoleCapture.h"
#include "Tests/Support/KeptScriptObject.h"

namespace disappearing_tile_map_tests
{
namespace SE = RevazErevav;
using namespace Corvane::Speck;
using SE::GameObject;
using SE::Vector3;

class DisappearingTileMapTest : public level_frames::LevelFramesTest
{
protected:
    void SetUp() override
    {
        LevelFramesTest::SetUp();
        m_SavedHero = Tobbin::m_instance;
        MakeManager();
        RunFrame();
        // Clears its instance as it goes with the test's objects.
        Object("Sounds")->AddComponent<AudioSingleton>();
        m_Hero = Object("Tobbin")->AddComponent<Tobbin>();
        Tobbin::m_instance = m_Hero;
        MoveHero(-100.0f, -100.0f);
    }
    void TearDown() override
    {
        for (SE::Material* material : m_Materials)
            if (Framework::IsAlive(material))
                SE::Object::DestroyImmediate(material);
        Tobbin::m_instance = m_SavedHero;
        LevelFramesTest::TearDown();
    }

    // A cover of w x h tiles at (x, y) with a collider under its map, started; its material opaque.
    DisappearingTileMap* Cover(const char* name, float x, float y, int32_t w, int32_t h)
    {
        GameObject* mapObject = Object(name);
        mapObject->get_transform()->set_position(Vector3(x, y, 0.0f));
        auto* map = mapObject->AddComponent<sk2dTileMap>();
        map->width = w;
        map->height = h;
        GameObject* piece = Object("Collider");
        piece->get_transform()->set_parent(mapObject->get_transform());
        piece->AddComponent<SE::BoxCollider>();
        GameObject* coverObject = Object("Cover");
        coverObject->SetActive(false);
        auto* cover = coverObject->AddComponent<DisappearingTileMap>();
        cover->m_tileMap = map;
        coverObject->SetActive(true);
        RunFrame();
        auto* material = static_cast<SE::Material*>(
            GetScriptingWrapper(Darev::Material::CreateMaterialCopy(*Darev::Material::GetDefaultMaterial(), 0)));
        m_Materials.push_back(material);
        material->set_color(SE::Color(1.0f, 1.0f, 1.0f, 1.0f));
        cover->set_tileMapMaterial(material);
        return cover;
    }

    void MoveHero(float x, float y) { m_Hero->get_transform()->set_position(Vector3(x, y, 0.0f)); }
    static float Alpha(DisappearingTileMap* cover) { return cover->get_tileMapMaterial()->get_color().a; }
    static size_t Count(const std::string& text, const std::string& part)
    {
        size_t count = 0;
        for (size_t at = text.find(part); at != std::string::npos; at = text.find(part, at + 1))
            ++count;
        return count;
    }

    Tobbin* m_Hero = nullptr;
    KeptScriptObject<Tobbin> m_SavedHero;
    std::vector<SE::Material*> m_Materials;
};

// The sound table is empty, so each request for the reveal sound is reported by name.
constexpr const char* kRevealRequest = "Did not find resource with id - HiddenAreaReveal";

TEST_F(DisappearingTileMapTest, ACoverSpansItsTilesAndFadesOnTheGameClock)
{
    DisappearingTileMap* cover = Cover("Map", 20.0f, 5.0f, 10, 4);
    const SE::Bounds box = cover->get_tileMapBounds();
    EXPECT_EQ(box.get_min().x, 19.5f);
    EXPECT_EQ(box.get_max().x, 29.5f);
    EXPECT_EQ(box.get_min().y, 4.5f);
    EXPECT_EQ(box.get_max().y, 8.5f);
    auto* collider = cover->m_tileMap->get_transform()->GetChild(0)->GetComponent<SE::BoxCollider>();
    EXPECT_TRUE(collider->get_isTrigger()) << "passable";
    EXPECT_EQ(collider->get_gameObject()->get_layer(), 12);

    // Its left edge counts as inside. Frames of a thirtieth of a second: 0.1 of alpha each.
    MoveHero(19.5f, 6.0f);
    RunFrame();
    EXPECT_FALSE(cover->get_isHidden());
    const float entered = Alpha(cover);
    RunFrames(2);
    EXPECT_NEAR(entered - Alpha(cover), 0.2f, 1e-4f) << "3 a second";
    const float fading = Alpha(cover);
    EventBus::get_instance()->Raise(ScriptNew<PauseEvent>(true, false));
    RunFrames(5);
    EXPECT_EQ(Alpha(cover), fading) << "the paused clock holds the fade";
    EventBus::get_instance()->Raise(ScriptNew<PauseEvent>(false, false));
    int frames = 0;
    for (; Alpha(cover) > 0.4f && frames < 30; ++frames)
        RunFrame();
    EXPECT_NEAR(fading - 0.1f * static_cast<float>(frames), 0.4f, 1e-4f) << "from 1.0 in 0.2 s of game time";
    RunFrames(3);
    EXPECT_FLOAT_EQ(Alpha(cover), 0.4f);

    MoveHero(30.0f, 6.0f);
    RunFrames(6);
    EXPECT_TRUE(cover->get_isHidden());
    EXPECT_FLOAT_EQ(Alpha(cover), 1.0f);
}

TEST_F(DisappearingTileMapTest, LinkedCoversOpenTogetherWithOneSound)
{
    DisappearingTileMap* a = Cover("A", 0.0f, 0.0f, 4, 4);
    DisappearingTileMap* b = Cover("B", 3.0f, 0.0f, 4, 4);
    a->m_linkedTileMaps = ScriptNew<DisappearingTileMap::CoverList>();
    a->m_linkedTileMaps->Add(b);
    ConsoleCapture console;
    MoveHero(1.0f, 1.0f);
    RunFrame();
    EXPECT_FALSE(a->get_isHidden());
    EXPECT_FALSE(b->get_isHidden()) << "revealed through A";
    EXPECT_EQ(Count(console.Text(), kRevealRequest), 1u);

    // Into B too (the two overlap), then out of A: B stays open by its own activation.
    MoveHero(3.0f, 1.0f);
    RunFrame();
    MoveHero(5.0f, 1.0f);
    RunFrame();
    EXPECT_TRUE(a->get_isHidden());
    EXPECT_FALSE(b->get_isHidden());
    EXPECT_EQ(Count(console.Text(), kRevealRequest), 1u) << "B was open already";
    MoveHero(10.0f, 1.0f);
    RunFrame();
    EXPECT_TRUE(b->get_isHidden());
}

TEST_F(DisappearingTileMapTest, MissingLinksAreDroppedInOrder)
{
    DisappearingTileMap* first = Cover("First", 0.0f, 0.0f, 1, 1);
    DisappearingTileMap* second = Cover("Second", 5.0f, 0.0f, 1, 1);
    GameObject* object = Object("Linker");
    object->SetActive(false);
    auto* linker = object->AddComponent<DisappearingTileMap>();
    linker->m_linkedTileMaps = ScriptNew<DisappearingTileMap::CoverList>();
    linker->m_linkedTileMaps->Add(first);
    linker->m_linkedTileMaps->Add(nullptr);
    linker->m_linkedTileMaps->Add(second);
    object->SetActive(true);
    ASSERT_EQ(linker->m_linkedTileMaps->Count(), 2);
    EXPECT_EQ((*linker->m_linkedTileMaps)[0], first);
    EXPECT_EQ((*linker->m_linkedTileMaps)[1], second);

    // The linker has no map of its own, so it does nothing: not even with the hero at the origin,
    // where its unmeasured box lies.
    MoveHero(0.0f, 0.0f);
    RunFrames(2);
    EXPECT_TRUE(linker->get_isHidden());
    EXPECT_TRUE(second->get_isHidden()) << "not revealed through a cover without a map";
}
}
