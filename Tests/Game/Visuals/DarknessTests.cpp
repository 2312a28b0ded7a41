// Dark rooms over the level's frame: the overlay camera and its quad, the lights' margin of 35%
// (edges excluded), the ten slots filled lowest first and a freed one taken by the eleventh light,
// the empty slots sent as (-1, -1, 0, 0), a dying enemy's light going out, the clamped darkness,
// the newest manager replacing the older and the single-hole feeder.
#include <cmath>
#include <limits>
#include <string>
#include <vector>

#include "Game/Characters/Npc.h"
#include "Game/Framework/FrameworkObjects.h"
#include "Game/Framework/FrameworkText.h"
#include "Game/Visuals/DarkRemover.h"
#include "Game/Visuals/DarknessManager.h"
#include "Game/Visuals/UpdateHolesPosition.h"
#include "ScriptEngine/Materials.h"
#include "ScriptEngine/Rendering.h"
#include "ScriptEngine/Transform.h"
#include "Tests/Game/Doodads/HazardFixture.h"
#include "Tests/Support/ConsoleCapture.h"

namespace darkness_tests
{
namespace SE = RevazErevav;
using namespace Corvane::Speck;
using SE::GameObject;
using SE::Vector3;

// Every test here reads positions through one fixed square view, so a light's viewport place
// follows from its world place by the formula in SetUp. The darkness manager's two statics start
// out null for each test and are put back after it.
class DarknessTest : public hazard_fixture::HazardTest
{
protected:
    void SetUp() override
    {
        HazardTest::SetUp();
        // Both statics are saved before they are cleared, so TearDown can hand back exactly what
        // was registered before the test.
        m_Saved = {DarknessManager::instance, DarknessManager::m_instanceObject};
        DarknessManager::instance = nullptr;
        DarknessManager::m_instanceObject = nullptr;
        // A view 10 x 10 around the origin: world (x, y) is viewport ((x + 5) / 10, (y + 5) / 10).
        TobbinCamera* rig = MakeCamera(Vector3(0.0f, 0.0f, -10.0f));
        m_Camera = (*rig->m_orthoGameplayCameras)[0];
        m_Camera->set_orthographic(true);
        // An orthographic size is half the view's height, so 5 gives 10 units, and an aspect of 1
        // makes the width the same. Changing either shifts every viewport number expected below.
        m_Camera->set_orthographicSize(5.0f);
        m_Camera->set_aspect(1.0f);
        StartClock();
    }
    void TearDown() override
    {
        HazardTest::TearDown();
        // Restored after the base's teardown, so whatever that teardown does to these statics is
        // overwritten by the saved values.
        DarknessManager::instance = m_Saved.manager;
        DarknessManager::m_instanceObject = m_Saved.object;
    }

    static DarknessManager* Manager() { return Object("Darkness")->AddComponent<DarknessManager>(); }
    // The position is set before the component is added, so the light never exists at the origin,
    // which is in view.
    static DarkRemover* Light(float x, float y)
    {
        GameObject* object = Object("Lamp");
        object->get_transform()->set_position(Vector3(x, y, 0.0f));
        return object->AddComponent<DarkRemover>();
    }
    // Reads back what was sent to the material: r and g hold the viewport x and y. Slot 3, for
    // example, is read from "_HolePosition3".
    static SE::Color Hole(DarknessManager* manager, int32_t slot)
    {
        return manager->m_darkMaterial->GetColor(Framework::Text("_HolePosition" + std::to_string(slot)));
    }

    SE::Camera* m_Camera = nullptr;
    struct Saved
    {
        DarknessManager* manager;
        SE::GameObject* object;
    };
    // Static for the same reason as the saved state in LevelFramesTest: the collector does not
    // scan a fixture's own memory, and SetUp clears the statics that held these objects.
    static inline Saved m_Saved{};
};

TEST_F(DarknessTest, TheOverlayIsADepthOnlyCameraOverItsQuadOnLayerTwelve)
{
    DarknessManager* manager = Manager();
    auto* overlay = manager->get_gameObject()->GetComponent<SE::Camera>();
    ASSERT_NE(overlay, nullptr);
    EXPECT_EQ(overlay->get_clearFlags(), SE::CameraClearFlags::Depth);
    EXPECT_EQ(overlay->get_depth(), 5.0f);
    EXPECT_TRUE(overlay->get_orthographic());
    EXPECT_FLOAT_EQ(overlay->get_orthographicSize(), 0.1f);
    // 4096 is 1 << 12, so the overlay draws layer 12 alone, the layer its quad is on.
    EXPECT_EQ(overlay->get_cullingMask(), 4096);
    SE::Transform* quad = manager->get_transform()->GetChild(0);
    EXPECT_EQ(quad->get_localPosition(), Vector3(0.0f, 0.0f, 1.0f));
    EXPECT_EQ(quad->get_gameObject()->get_layer(), 12);
    EXPECT_EQ(quad->GetComponent<SE::Collider>(), nullptr);
    manager->set_alpha(1.5f);
    EXPECT_EQ(manager->get_alpha(), 1.0f);
    manager->set_alpha(-0.5f);
    EXPECT_EQ(manager->get_alpha(), 0.0f);
    // A value strictly between the limits, so keeping it can be told from clamping to 0 or 1.
    manager->set_alpha(0.25f);
    {
        ConsoleCapture console;
        manager->set_alpha(std::nanf(""));
        EXPECT_EQ(manager->get_alpha(), 0.25f) << "a value that is not a number leaves the darkness";
        EXPECT_NE(console.Text().find("is not a number; the darkness stays at 0.25."), std::string::npos)
            << console.Text();
    }
    // Infinity is clamped like any other large number; only a NaN is refused.
    manager->set_alpha(std::numeric_limits<float>::infinity());
    EXPECT_EQ(manager->get_alpha(), 1.0f);

    DarknessManager* newer = Manager();
    RunFrame();
    EXPECT_FALSE(Framework::IsAlive(manager)) << "the newest manager wins";
    EXPECT_EQ(DarknessManager::get_instance(), newer);
}

TEST_F(DarknessTest, ALightWithinTheMarginHoldsASlotAndEmptySlotsAreSentAsNone)
{
    struct Case
    {
        float x;
        bool lit;
    };
    // The accepted range is open, from -0.35 to 1.35. Each value is tried on one axis while the
    // other stays at 0.5, so only the tried axis can decide.
    for (Case c : {Case{-0.35f, false}, Case{-0.34f, true}, Case{1.34f, true}, Case{1.35f, false}})
    {
        EXPECT_EQ(DarkRemover::LightIsVisible(SE::Vector2(c.x, 0.5f)), c.lit) << "x " << c.x;
        EXPECT_EQ(DarkRemover::LightIsVisible(SE::Vector2(0.5f, c.x)), c.lit) << "y " << c.x;
    }
    DarknessManager* manager = Manager();
    // (-7 + 5) / 10 is -0.2, inside the margin though off screen; (-9 + 5) / 10 is -0.4, outside
    // it.
    DarkRemover* near = Light(-7.0f, 0.0f);
    DarkRemover* far = Light(-9.0f, 0.0f);
    RunFrame();
    EXPECT_TRUE(manager->IsRegistered(near)) << "viewport x -0.2";
    EXPECT_FALSE(manager->IsRegistered(far)) << "viewport x -0.4";
    const SE::Color first = Hole(manager, 0);
    EXPECT_NEAR(first.r, -0.2f, 1e-4f);
    EXPECT_NEAR(first.g, 0.5f, 1e-4f);
    EXPECT_EQ(first.a, 0.0f);
    for (int32_t slot = 1; slot < 10; ++slot)
        EXPECT_EQ(Hole(manager, slot), SE::Color(-1.0f, -1.0f, 0.0f, 0.0f)) << slot;
    // A registered light is judged again as frames run: moving it to the far light's place costs
    // it its slot.
    near->get_transform()->set_position(Vector3(-9.0f, 0.0f, 0.0f));
    RunFrame();
    EXPECT_FALSE(manager->IsRegistered(near)) << "moved out";
}

TEST_F(DarknessTest, AnEleventhLightTakesTheLowestSlotFreed)
{
    DarknessManager* manager = Manager();
    std::vector<DarkRemover*> lights;
    // The x values run from -4 to 1, viewport 0.1 to 0.6, so all eleven are in view and only the
    // number of slots can turn one away.
    for (int i = 0; i < 11; ++i)
        lights.push_back(Light(-4.0f + 0.5f * static_cast<float>(i), 0.0f));
    RunFrame();
    for (int i = 0; i < 10; ++i)
        EXPECT_EQ((*manager->m_darkRemovers)[i], lights[i]);
    EXPECT_FALSE(lights[10]->m_registered) << "no slot left";
    // Disabling frees the slot at once, before another frame runs; the waiting light takes it in
    // the next frame.
    lights[3]->set_enabled(false);
    EXPECT_EQ((*manager->m_darkRemovers)[3], nullptr);
    RunFrame();
    EXPECT_EQ((*manager->m_darkRemovers)[3], lights[10]);
    EXPECT_TRUE(lights[10]->m_registered);
}

TEST_F(DarknessTest, ADyingEnemysLightGoesOut)
{
    DarknessManager* manager = Manager();
    GameObject* object = Object("Glowbug");
    // Inactive while both components are added, so neither wakes before the other is there.
    object->SetActive(false);
    auto* enemy = object->AddComponent<Npc>();
    auto* light = object->AddComponent<DarkRemover>();
    object->SetActive(true);
    RunFrame();
    // Shows the light was lit first, so its later absence comes from the dying flag, as nothing
    // moves.
    ASSERT_TRUE(manager->IsRegistered(light));
    enemy->m_isDying = true;
    RunFrame();
    EXPECT_FALSE(manager->IsRegistered(light)) << "on screen, but dying";
}

TEST_F(DarknessTest, TheSingleHoleFeederFlipsTheVerticalAxis)
{
    DarknessManager* manager = Manager();
    GameObject* object = Object("Feeder");
    // World y 2.5 is viewport 0.75, and the feeder sends 1 - 0.75 = 0.25; x stays at 0.5.
    object->get_transform()->set_position(Vector3(0.0f, 2.5f, 0.0f));
    auto* feeder = object->AddComponent<UpdateHolesPosition>();
    feeder->m_materialToUpdate = manager->m_darkMaterial;
    ConsoleCapture console;
    RunFrame();
    const SE::Color hole = manager->m_darkMaterial->GetColor(Framework::Text("_HolePosition"));
    EXPECT_NEAR(hole.r, 0.5f, 1e-4f);
    EXPECT_NEAR(hole.g, 0.25f, 1e-4f);
    EXPECT_EQ(manager->m_darkMaterial->GetFloat(Framework::Text("_Aspect")), 1.0f);
    // The third number is the depth: the camera stands at z -10 and the object at 0.
    EXPECT_NE(console.Text().find("Feeding vector (0.500000000, 0.250000000, 10.000000000)"), std::string::npos)
        << console.Text();
}
}
