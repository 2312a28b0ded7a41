// Water balls over real physics and the game clock: the fall under the engine's gravity, passing
// through characters, the lava chain turned to stone (overlapping pieces, not one that only
// touches an edge), the terrain splash on stone, a second trigger while bursting, and the room
// change that sends a flying ball back to its pool; a lava piece without its box is left out of the
// search with a warning.
#include "Game/Doodads/Lava.h"
#include "Game/Doodads/WaterBall.h"
#include "Game/Events/EventBus.h"
#include "Game/Presentation/Anim.h"
#include "Game/Presentation/CvAnim.h"
#include "Game/Presentation/PrefabPool.h"
#include "ScriptEngine/PhysicsTypes.h"
#include "ScriptEngine/Transform.h"
#include "Tests/Game/Characters/BodyScenes.h"
#include "Tests/Support/ConsoleCapture.h"

namespace water_ball_tests
{
namespace SE = RevazErevav;
using namespace Corvane::Speck;
using SE::GameObject;
using SE::Vector3;

// Shared by all splashes, so a copy made from a splash prefab is counted although the test holds
// no pointer to it.
int g_Splashes = 0;

// A splash that plays for two frames.
class Splash : public CvAnim
{
    SCRIPT_CLASS(Splash, CvAnim, kGameAssemblyName, "WaterBallTests", "Splash")
public:
    void Play() override
    {
        ++g_Splashes;
        frames = 2;
    }
    // Asking has a side effect: each call uses up one frame. After Play sets 2, the first two
    // calls give true and the third false, so a second query in the same frame would shorten the
    // splash.
    bool get_isPlaying() override { return frames-- > 0; }

    int32_t frames = 0;

protected:
    Anim* get_anim() override { return nullptr; }
};

class WaterBallTest : public body_scenes::BodySceneTest
{
protected:
    void SetUp() override
    {
        BodySceneTest::SetUp();
        g_Splashes = 0;
        MakeManager();
        RunFrame();
        GameObject* prefabObject = Object("WaterBall");
        prefabObject->SetActive(false);
        prefabObject->AddComponent<SE::CapsuleCollider>();
        // The body's own gravity is off so that physics adds no fall on top of the velocity the
        // ball keeps itself.
        prefabObject->AddComponent<SE::Rigidbody>()->set_useGravity(false);
        auto* prefab = prefabObject->AddComponent<WaterBall>();
        // Terrain is layer 10 alone. The hero in the first test sits on layer 20, outside this
        // mask.
        prefab->terrainLayerMask = SE::LayerMask{1 << 10};
        m_Prefab = prefab;
    }

    // Takes a ball from the pool and initialises it with an empty parameter array. Splash prefabs
    // stay unset on the shared prefab; a test that wants one assigns it to its own ball.
    WaterBall* Ball(float x, float y)
    {
        auto* ball = static_cast<WaterBall*>(PrefabPool::Get(m_Prefab, Vector3(x, y, 0.0f)));
        static_cast<IDoodad*>(ball)->OnInit(ScriptNewArray<DoodadParameters*>(0));
        return ball;
    }

    // A liquid lava piece of w x h units with its bottom-left corner at (x, y).
    static Lava* Piece(float x, float y, int32_t w, int32_t h)
    {
        GameObject* object = Object("Lava");
        object->get_transform()->set_position(Vector3(x, y, 0.0f));
        object->AddComponent<SE::BoxCollider>();
        auto* lava = object->AddComponent<Lava>();
        // The size has to be set before InitBasedOnSize, which works from it; the piece is made
        // liquid last.
        lava->width = w;
        lava->height = h;
        lava->InitBasedOnSize();
        lava->set_isSolid(false);
        return lava;
    }

    WaterBall* m_Prefab = nullptr;
};

TEST_F(WaterBallTest, ABallFallsUnderGravityOnTheGameClockThroughCharacters)
{
    WaterBall* ball = Ball(0.0f, 10.0f);
    EXPECT_TRUE(ball->m_cachedCapsuleCollider->get_isTrigger());
    GameObject* hero = Object("Hero");
    hero->set_layer(20);
    hero->AddComponent<SE::BoxCollider>();
    ball->OnTriggerEnter(hero->GetComponent<SE::Collider>());
    EXPECT_FALSE(ball->isExploding) << "passes through the hero";
    const float start = GameTime::get_gameTime();
    // The small tolerance keeps float rounding from adding one more frame, which would push the
    // speed past the 1e-3 margin checked below.
    while (GameTime::get_gameTime() - start < 1.0f - 1e-4f)
        RunFrame();
    EXPECT_NEAR(ball->velocity.get_magnitude(), 9.81f, 1e-3f);
    // Falling from rest for one second covers about 9.81 / 2 = 4.9 units; asking for more than 4
    // leaves room for the error of moving frame by frame.
    EXPECT_LT(ball->get_transform()->get_position().y, 10.0f - 4.0f);
}

TEST_F(WaterBallTest, LavaTurnsToStoneAlongOverlapsButNotAcrossATouchingEdge)
{
    // Along x the pieces span 0 to 2, 1.5 to 3.5, 3 to 5 and 5 to 7. Neighbours among the first
    // three share half a unit, also where the third sits half a unit higher, while the last meets
    // the third at x = 5 with no common area.
    Lava* hit = Piece(0.0f, 0.0f, 2, 1);
    Lava* overlapping = Piece(1.5f, 0.0f, 2, 1);
    Lava* chained = Piece(3.0f, 0.5f, 2, 1);
    Lava* touching = Piece(5.0f, 0.5f, 2, 1);
    WaterBall* ball = Ball(1.0f, 1.0f);
    ball->lavaSplashAnimPrefab = Object("LavaSplash")->AddComponent<Splash>();
    ball->OnTriggerEnter(hit->get_boxCollider());
    EXPECT_TRUE(hit->get_isSolid());
    EXPECT_TRUE(overlapping->get_isSolid());
    EXPECT_TRUE(chained->get_isSolid()) << "through the piece between";
    EXPECT_FALSE(touching->get_isSolid()) << "an edge shared is no overlap";
    EXPECT_TRUE(ball->isExploding);
    // Three pieces turned to stone, but the burst plays one splash, not one for each piece.
    EXPECT_EQ(g_Splashes, 1);
    ball->OnTriggerEnter(touching->get_boxCollider());
    EXPECT_FALSE(touching->get_isSolid()) << "a bursting ball reacts to nothing";
    // Four frames outlast the two for which the splash reports that it is playing.
    RunFrames(4);
    EXPECT_TRUE(PrefabPool::IsInPool(ball)) << "back once the splash ends";
}

TEST_F(WaterBallTest, StoneGetsTheTerrainSplashAndAnEmptySplashEndsTheBallAtOnce)
{
    Lava* stone = Piece(0.0f, 0.0f, 2, 1);
    stone->Solidify();
    WaterBall* ball = Ball(1.0f, 1.0f);
    // The lava splash is left unset, so the count of 1 below must come from the terrain splash.
    ball->terrainSplashAnimPrefab = Object("TerrainSplash")->AddComponent<Splash>();
    ball->OnTriggerEnter(stone->get_boxCollider());
    EXPECT_EQ(g_Splashes, 1);
    EXPECT_TRUE(stone->get_isSolid());

    // The splash prefab was given to the first ball alone, so this one has none. No frame runs
    // before the pool check: the return happens within the touch.
    WaterBall* second = Ball(5.0f, 1.0f);
    second->OnTriggerEnter(StaticBox("Floor", 5.0f, 0.0f, 4.0f, 1.0f));
    EXPECT_TRUE(PrefabPool::IsInPool(second)) << "no terrain splash prefab: back at once";
}

TEST_F(WaterBallTest, APieceWithoutItsBoxIsLeftOutOfTheLavaSearch)
{
    Lava* hit = Piece(0.0f, 0.0f, 2, 1);
    Lava* overlapping = Piece(1.5f, 0.0f, 2, 1);
    // Has neither a box nor a size. The search must step over it and still reach the overlapping
    // piece.
    Lava* boxless = Object("BoxlessLava")->AddComponent<Lava>();
    WaterBall* ball = Ball(1.0f, 1.0f);
    // Capturing starts after the pieces are built, so the warning found below comes from the
    // ball's touch and not from the setup.
    ConsoleCapture console;
    ball->OnTriggerEnter(hit->get_boxCollider());
    EXPECT_TRUE(hit->get_isSolid());
    EXPECT_TRUE(overlapping->get_isSolid());
    EXPECT_FALSE(boxless->get_isSolid());
    EXPECT_NE(console.Text().find("WaterBall skips lava BoxlessLava: it has no box collider."), std::string::npos);
}

TEST_F(WaterBallTest, ARoomChangeSendsAFlyingBallBack)
{
    WaterBall* ball = Ball(0.0f, 10.0f);
    RunFrames(3);
    EventBus::get_instance()->Raise(ScriptNew<RoomChangeEvent>(nullptr));
    // Checked right after the event with no frame between, so the ball must go back while the
    // event is being raised.
    EXPECT_TRUE(PrefabPool::IsInPool(ball));
}
}

SCRIPT_MEMBERS(water_ball_tests::Splash)
{
}
