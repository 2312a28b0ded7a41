// Lava over real physics: a pool sized by its parameter with its surface on top; liquid lava kills
// the hero walking in, solid lava is terrain he survives, for five seconds of game time that stand
// still while paused; a second solidify restarts them; the debug switch solidifies it for good. The
// lava pillar rides its waypoint path, stops there as stone and goes on from there as lava.
#include <vector>

#include "Game/Doodads/Lava.h"
#include "Game/Doodads/LavaPillar.h"
#include "Game/Doodads/Liquid.h"
#include "Game/Doodads/SizeParameter.h"
#include "Game/Doodads/WaypointManager.h"
#include "Game/Doodads/WaypointParameter.h"
#include "Game/Doodads/WaypointTypes.h"
#include "Game/Framework/FrameworkText.h"
#include "Game/Presentation/Anim.h"
#include "Game/Presentation/CvAnim.h"
#include "Game/Presentation/SetMaterialFloat.h"
#include "Tests/Game/Doodads/HazardFixture.h"

namespace lava_tests
{
namespace SE = RevazErevav;
using namespace Corvane::Speck;
using RevazErevav::GameObject;
using RevazErevav::Vector2;
using RevazErevav::Vector3;

// The log is shared by the whole file and outlives a test, so a test clears it before each pause
// event. After that front() is the first call that event caused.
std::vector<bool> g_ParticlePauses;

// Particles that note their pause state.
class PausedParticles : public CvAnim
{
    SCRIPT_CLASS(PausedParticles, CvAnim, kGameAssemblyName, "LavaTests", "PausedParticles")
public:
    void Pause(bool tf) override { g_ParticlePauses.push_back(tf); }

protected:
    Anim* get_anim() override { return nullptr; }
};

// Each test starts with a camera and a running clock. A pool or pillar is then built whole, placed
// by a SizeParameter as a level would do it, and driven through Solidify, Liquify and game time.
class LavaTest : public hazard_fixture::HazardTest
{
protected:
    void SetUp() override
    {
        HazardTest::SetUp();
        // The pool's surface sums its waves only where a camera looks, so the scene needs one even
        // though no test here reads the waves.
        MakeCamera(Vector3(0.0f, 0.0f, -10.0f));
        StartClock();
    }

    // A pool at (x, 0) of the placement's size, its art a child quad, with a surface prefab.
    Lava* Pool(float x, int32_t w, int32_t h)
    {
        GameObject* surface = Object("Surface");
        surface->AddComponent<RevazErevav::MeshFilter>();
        surface->AddComponent<RevazErevav::MeshRenderer>();
        auto* liquid = surface->AddComponent<Liquid>();
        // The prefab itself stays inactive. The tests look at the copy the pool makes of it,
        // m_liquidSurfaceInstance.
        surface->SetActive(false);

        GameObject* object = Object("Lava");
        object->get_transform()->set_position(Vector3(x, 0.0f, 0.0f));
        object->AddComponent<RevazErevav::BoxCollider>();
        auto* lava = object->AddComponent<Lava>();
        lava->m_liquidSurfacePrefab = liquid;
        lava->art = Object("Art");
        lava->art->get_transform()->SetParent(object->get_transform(), false);

        // The placement is an object of its own: the pool gets its size only through the parameter
        // array handed to OnInit.
        auto* size = Object("Placement")->AddComponent<SizeParameter>();
        size->m_width = w;
        size->m_height = h;
        auto* parameters = ScriptNewArray<DoodadParameters*>(1);
        (*parameters)[0] = size;
        static_cast<IDoodad*>(lava)->OnInit(parameters);
        RunFrame();
        return lava;
    }

    // Seconds of game time, a frame at a time.
    void RunGameSeconds(float seconds)
    {
        const float end = GameTime::get_gameTime() + seconds;
        // The margin of 1e-4 keeps rounding in the summed frame times from costing an extra frame.
        // The cap of 1000 frames ends the loop if game time stands still, as it does during a
        // pause.
        for (int32_t frames = 0; GameTime::get_gameTime() < end - 1e-4f && frames < 1000; ++frames)
            RunFrame();
    }

    // A pillar at (x, 0) of the placement's size with a crest; with `rise`, a ping-pong path from
    // its place up by `rise` at 1 unit a second.
    LavaPillar* Pillar(float x, int32_t w, int32_t h, float rise = 0.0f)
    {
        GameObject* object = Object("LavaPillar");
        object->get_transform()->set_position(Vector3(x, 0.0f, 0.0f));
        object->AddComponent<RevazErevav::BoxCollider>();
        auto* pillar = object->AddComponent<LavaPillar>();
        pillar->crestTransform = Object("Crest")->get_transform();
        pillar->crestTransform->SetParent(object->get_transform(), false);
        // The crest starts at height 0 with an x of its own, so a test can see that sizing the
        // pillar changes only its y.
        pillar->crestTransform->set_localPosition(Vector3(0.5f, 0.0f, 0.0f));

        GameObject* placement = Object("Placement");
        auto* size = placement->AddComponent<SizeParameter>();
        size->m_width = w;
        size->m_height = h;
        // The array is exactly as long as its entries: one for the size, and a second only when
        // there is a path.
        auto* parameters = ScriptNewArray<DoodadParameters*>(rise > 0.0f ? 2 : 1);
        (*parameters)[0] = size;
        if (rise > 0.0f)
        {
            GameObject* pathObject = Object("Path");
            // The path object stays inactive until its points, waypoints and edge are all in
            // place, so that the manager does not wake up on a half-built path.
            pathObject->SetActive(false);
            for (float y : {0.0f, rise})
            {
                GameObject* point = Object("Point");
                point->get_transform()->set_position(Vector3(x, y, 0.0f));
                point->get_transform()->set_parent(pathObject->get_transform());
            }
            auto* path = pathObject->AddComponent<WaypointManager>();
            // The path must not start by itself: the tests check that the pillar starts it.
            path->playOnStart = false;
            path->waypoints = ScriptNew<WaypointManager::WaypointList>();
            path->waypoints->Add(ScriptNew<Waypoint>());
            path->waypoints->Add(ScriptNew<Waypoint>());
            path->waypointEdges = ScriptNew<WaypointManager::EdgeList>();
            // Two waypoints need one edge between them. The edge keeps its default values, which
            // give the speed of 1 unit a second.
            path->waypointEdges->Add(ScriptNew<WaypointEdge>());
            pathObject->SetActive(true);
            auto* waypoints = placement->AddComponent<WaypointParameter>();
            waypoints->m_waypointSystem = path;
            (*parameters)[1] = waypoints;
        }
        static_cast<IDoodad*>(pillar)->OnInit(parameters);
        RunFrame();
        return pillar;
    }

    static float Y(SE::Component* component) { return component->get_transform()->get_position().y; }

    RigidbodySkinnedBoxController* Hero()
    {
        // The hero starts left of the lava, which begins at x 0, with his feet at 1.5. His
        // position is 1 above his feet, so it reads 2.5.
        RigidbodySkinnedBoxController* box = StartHero(-3.0f, 1.5f);
        Tobbin::get_instance()->m_healthController->Init(3.0f);
        RunFrame();
        return box;
    }
};

TEST_F(LavaTest, APoolTakesItsSizeAndCarriesItsSurface)
{
    Lava* lava = Pool(2.0f, 3, 2);
    RevazErevav::BoxCollider* box = lava->get_boxCollider();
    EXPECT_EQ(box->get_size(), Vector3(3.0f, 2.0f, 999.0f));
    // The object's position is the pool's lower left corner, so the box and the art are shifted by
    // half the size: 3 by 2 gives (1.5, 1).
    EXPECT_EQ(box->get_center(), Vector3(1.5f, 1.0f, 0.0f));
    EXPECT_EQ(lava->art->get_transform()->get_localPosition(), Vector3(1.5f, 1.0f, 0.0f));
    EXPECT_EQ(lava->art->get_transform()->get_localScale(), Vector3(3.0f, 2.0f, 1.0f));
    EXPECT_TRUE(box->get_isTrigger());
    // Layer 27 goes with the trigger, layer 10 with the solid box. Solidify and Liquify have to
    // switch both together.
    EXPECT_EQ(lava->get_gameObject()->get_layer(), 27);

    Liquid* surface = lava->m_liquidSurfaceInstance;
    ASSERT_NE(surface, nullptr);
    EXPECT_EQ(Framework::Utf8(surface->get_gameObject()->get_name()), "Surface");
    EXPECT_EQ(surface->get_transform()->get_parent(), lava->get_transform());
    // The x is the pool's own 2. The y is the pool's height of 2 plus 0.5.
    EXPECT_EQ(surface->get_transform()->get_position(), Vector3(2.0f, 2.5f, 0.0f));
    // Three units at ten gaps a unit make 30 gaps, and the closing column makes 31.
    EXPECT_EQ(surface->XPos->GetLength(), 31);
    EXPECT_EQ(surface->get_bottomBuffer(), 0.02f);
}

TEST_F(LavaTest, LiquidLavaKillsTheHeroAndSolidLavaCarriesHimForFiveSecondsOfGameTime)
{
    Lava* lava = Pool(0.0f, 4, 1);
    lava->Solidify();
    EXPECT_TRUE(lava->get_isSolid());
    EXPECT_EQ(lava->get_gameObject()->get_layer(), 10);
    EXPECT_FALSE(lava->get_boxCollider()->get_isTrigger());
    EXPECT_TRUE(lava->m_liquidSurfaceInstance->get_isPaused()) << "a stone surface stops waving";

    RigidbodySkinnedBoxController* hero = Hero();
    // From -3 to 1.5, which is over the pool's 0 to 4 and still half a unit above its top. The
    // move down by 1 is then cut short by the stone at y 1.
    hero->Move(Vector2(4.5f, 0.0f));
    hero->Move(Vector2(0.0f, -1.0f));
    RunFrames(3);
    EXPECT_NEAR(hero->get_position().y - 1.0f, 1.0f, 0.01f) << "standing on the stone";
    EXPECT_FALSE(Tobbin::get_instance()->get_isDying());

    // The pause holds the timer; afterwards a second solidify starts it again.
    RunGameSeconds(3.0f);
    // Three seconds have passed and 90 frames are three more. A timer that ran on through the
    // pause would reach 6 and melt the lava.
    Pause(true);
    RunFrames(90);
    EXPECT_TRUE(lava->get_isSolid()) << "three seconds of pause";
    Pause(false);
    lava->Solidify();
    // Without the restart the stone would have melted 2 seconds after the pause. 4.9 and then 0.2
    // bracket the full five seconds counted from the second call.
    RunGameSeconds(4.9f);
    EXPECT_TRUE(lava->get_isSolid()) << "restarted";
    RunGameSeconds(0.2f);
    EXPECT_FALSE(lava->get_isSolid());
    EXPECT_FALSE(lava->m_liquidSurfaceInstance->get_isPaused());
    // The box is a trigger again and no longer holds him up, so his feet go from 1 to 0.5, inside
    // the pool. The frames after it let the physics report the contact.
    hero->Move(Vector2(0.0f, -0.5f));
    RunFrames(2);
    EXPECT_TRUE(Tobbin::get_instance()->get_isDying()) << "sinking into it liquid again";
}

TEST_F(LavaTest, TheDebugSwitchSolidifiesForGoodAndLiquifyMeltsAtOnce)
{
    Lava* lava = Pool(0.0f, 2, 2);
    lava->m_debugLavaStoneTrigger = true;
    // The switch is read during a frame and clears itself, so it acts once for each time it is
    // set.
    RunFrame();
    EXPECT_TRUE(lava->get_isSolid());
    EXPECT_FALSE(lava->m_debugLavaStoneTrigger);
    // Six seconds is past the five after which an ordinary Solidify melts.
    RunGameSeconds(6.0f);
    EXPECT_TRUE(lava->get_isSolid()) << "no timer";
    lava->Liquify();
    EXPECT_FALSE(lava->get_isSolid());
    EXPECT_TRUE(lava->get_boxCollider()->get_isTrigger());
}

TEST_F(LavaTest, APillarTakesItsSizeAndKillsTheHeroOnlyAsLava)
{
    LavaPillar* pillar = Pillar(0.0f, 2, 3);
    RevazErevav::BoxCollider* box = pillar->get_boxCollider();
    EXPECT_EQ(box->get_size(), Vector3(2.0f, 3.0f, 999.0f));
    EXPECT_EQ(box->get_center(), Vector3(1.0f, 1.5f, 0.0f));
    EXPECT_EQ(pillar->crestTransform->get_localPosition(), Vector3(0.5f, 3.0f, 0.0f)) << "the crest on top";
    EXPECT_TRUE(box->get_isTrigger());
    EXPECT_EQ(pillar->get_gameObject()->get_layer(), 27);

    pillar->Solidify();
    EXPECT_EQ(pillar->get_gameObject()->get_layer(), 10);
    RigidbodySkinnedBoxController* hero = Hero();
    // With his feet 1 below his position, 4.01 puts them just above the column's top at 3. The
    // pillar is stone before he arrives, as the liquid one would kill him.
    hero->set_position(Vector2(1.0f, 4.01f));
    RunFrames(3);
    EXPECT_FALSE(Tobbin::get_instance()->get_isDying()) << "standing on the stone column";
    RunGameSeconds(5.1f);
    EXPECT_FALSE(pillar->get_isSolid());
    // His feet are now at 1, well inside the column's 0 to 3.
    hero->set_position(Vector2(1.0f, 2.0f));
    RunFrames(2);
    EXPECT_TRUE(Tobbin::get_instance()->get_isDying()) << "inside the column once it is lava again";
}

TEST_F(LavaTest, AStonePillarStopsOnItsPathAndGoesOnFromThereWhenItMelts)
{
    // The rise of 6 is longer than the four seconds of the test could cover at 1 unit a second, so
    // the path never turns back and each height has one meaning.
    LavaPillar* pillar = Pillar(0.0f, 1, 2, 6.0f);
    ASSERT_NE(pillar->waypointSystem, nullptr);
    EXPECT_EQ(pillar->waypointSystem->movingObject, pillar->get_transform());
    EXPECT_TRUE(pillar->waypointSystem->get_isStarted()) << "started as it turned liquid";
    // The tolerance of 0.1 below allows about three frames of travel at 30 frames a second.
    RunGameSeconds(1.0f);
    const float risen = Y(pillar);
    EXPECT_NEAR(risen, 1.0f, 0.1f);

    pillar->Solidify();
    RunGameSeconds(2.0f);
    EXPECT_FLOAT_EQ(Y(pillar), risen) << "stone stands still";
    pillar->Liquify();
    RunGameSeconds(1.0f);
    // About 2 is expected. A path begun anew would give about 1, and one that caught up on the two
    // stone seconds about 4.
    EXPECT_NEAR(Y(pillar), risen + 1.0f, 0.1f) << "on from where it stopped";
}

TEST_F(LavaTest, APausedPillarHoldsItsParticlesAndMaterialValue)
{
    LavaPillar* pillar = Pillar(0.0f, 1, 1);
    pillar->m_particlesToPause = Object("Particles")->AddComponent<PausedParticles>();
    pillar->m_materialFloatToPause = Object("Glow")->AddComponent<SetMaterialFloat>();
    pillar->m_materialFloatToPause->m_floatValue = 0.7f;
    // Pillar() has already run OnInit, before these two fields were set. It runs again, with no
    // parameters, so that the pillar is initialised with them in place.
    static_cast<IDoodad*>(pillar)->OnInit(ScriptNewArray<DoodadParameters*>(0));
    // The particles' facade answers the pause events itself as well: the pillar's call comes first.
    g_ParticlePauses.clear();
    Pause(true);
    // An assertion that ends the test, because front() on an empty vector is undefined.
    ASSERT_FALSE(g_ParticlePauses.empty());
    EXPECT_TRUE(g_ParticlePauses.front());
    EXPECT_EQ(pillar->m_materialFloatToPause->m_floatValue, 0.0f);
    g_ParticlePauses.clear();
    Pause(false);
    ASSERT_FALSE(g_ParticlePauses.empty());
    EXPECT_FALSE(g_ParticlePauses.front());
    // The pillar has to remember the 0.7 it replaced with 0, or the value would be lost after the
    // first pause.
    EXPECT_EQ(pillar->m_materialFloatToPause->m_floatValue, 0.7f);
}
}

SCRIPT_MEMBERS(lava_tests::PausedParticles)
{
}
