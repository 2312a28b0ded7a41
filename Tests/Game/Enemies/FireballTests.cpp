// The fireball's warning: placed, the fireball shows its one warning, detached, where its leap
// breaks the lava's surface (the first lava among the ray's hits), for half a second of game time;
// without lava below it stays put; pooled, it rides with the fireball and is used again at the
// next placing.
#include <cmath>

#include "Game/Doodads/DoodadParameterTypes.h"
#include "Game/Doodads/JumpHeightParameter.h"
#include "Game/Doodads/Lava.h"
#include "Game/Enemies/FireballNpc.h"
#include "Game/Framework/FrameworkText.h"
#include "Tests/Game/Enemies/EnemyActionFixture.h"

namespace fireball_tests
{
using namespace Corvane::Speck;
using RevazErevav::Vector3;

constexpr float kHeight = 4.0f;
constexpr float kDistance = 2.0f;
// The lava's surface, one unit above the resting fireball.
constexpr float kSurface = 0.5f;

class FireballTest : public enemy_action_fixture::EnemyActionTest
{
protected:
    void SetUp() override
    {
        EnemyActionTest::SetUp();
        MakeLevel();
        m_Fireball = MakeEnemy<FireballNpc>("Fireball(Clone)");
        m_Fireball->fireballWarningPrefab = Object("Warning");
        m_Fireball->lavaLayerMask.set_value(1 << TobbinLayers::_lava);
        auto* height = m_Fireball->get_gameObject()->AddComponent<JumpHeightParameter>();
        height->m_jumpHeight = kHeight;
        auto* distance = m_Fireball->get_gameObject()->AddComponent<HorizontalDistanceParameter>();
        distance->m_distance = kDistance;
        m_Parameters = ScriptNewArray<DoodadParameters*>(2);
        (*m_Parameters)[0] = height;
        (*m_Parameters)[1] = distance;
        // A plain box on the lava's layer above the lava itself: the ray passes it by.
        Block("Crust", TobbinLayers::_lava, Vector3(2.0f, 1.5f, 0.0f), Vector3(40.0f, 0.2f, 1.0f));
        RevazErevav::GameObject* lava =
            Block("Lava", TobbinLayers::_lava, Vector3(2.0f, kSurface - 1.0f, 0.0f), Vector3(8.0f, 2.0f, 1.0f));
        lava->AddComponent<Lava>();
    }

    // Where a leap from x breaks the surface, from the launch speed for the height and the speed
    // across that covers the distance in the whole leap.
    static Vector3 BreakingPoint(float x)
    {
        const float g = RevazErevav::Physics::get_gravity().y;
        const float up = std::sqrt(-2.0f * g * kHeight);
        const float across = kDistance * 0.5f / (-up / g);
        const float deltaY = kSurface - -0.5f;
        const float atSurface = std::sqrt(up * up + deltaY * (-2.0f * g));
        return Vector3(x + (up - atSurface) / g * across, kSurface, 0.0f);
    }

    void Place(float x) { m_Fireball->get_transform()->set_position(Vector3(x, -0.5f, 0.0f)); }
    static int Warnings()
    {
        int count = 0;
        ScriptArrayOf<RevazErevav::Transform*>* all = RevazErevav::Object::FindObjectsOfType<RevazErevav::Transform>();
        for (int32_t i = 0; i < all->GetLength(); ++i)
            count += Framework::Utf8((*all)[i]->get_name()) == "Warning(Clone)" ? 1 : 0;
        return count;
    }
    Vector3 Warning() const { return m_Fireball->get_warning()->get_transform()->get_position(); }

    FireballNpc* m_Fireball = nullptr;
    ScriptArrayOf<DoodadParameters*>* m_Parameters = nullptr;
};

TEST_F(FireballTest, TheWarningFollowsTheBreakingPointForHalfASecondOfGameTime)
{
    m_Fireball->OnInit(m_Parameters);
    RevazErevav::GameObject* warning = m_Fireball->get_warning();
    ASSERT_NE(warning, nullptr);
    EXPECT_EQ(warning->get_transform()->get_parent(), nullptr) << "detached from the fireball";
    RunFrame();
    const Vector3 expected = BreakingPoint(2.0f);
    EXPECT_NEAR(Warning().x, expected.x, 1e-4f);
    EXPECT_NEAR(Warning().y, expected.y, 1e-4f);
    EXPECT_GT(Warning().x, 2.0f) << "ahead of the fireball";

    Place(20.0f);
    RunFrame();
    EXPECT_NEAR(Warning().x, expected.x, 1e-4f) << "no lava below: it stays";

    // A pause holds the half second.
    Pause(true);
    RunFrames(30);
    Pause(false);
    Place(1.0f);
    RunFrame();
    EXPECT_NEAR(Warning().x, BreakingPoint(1.0f).x, 1e-4f) << "still within its half second";

    RunFrames(15);
    Place(3.0f);
    RunFrame();
    EXPECT_NEAR(Warning().x, BreakingPoint(1.0f).x, 1e-4f) << "after half a second it no longer moves";
}

TEST_F(FireballTest, APooledFireballCarriesItsOneWarningToTheNextPlacing)
{
    m_Fireball->OnInit(m_Parameters);
    RevazErevav::GameObject* warning = m_Fireball->get_warning();
    RunFrames(20);
    m_Fireball->DestroyNpc();
    EXPECT_EQ(warning->get_transform()->get_parent(), m_Fireball->get_transform());
    EXPECT_EQ(warning->get_transform()->get_localPosition(), Vector3(0.0f, 0.0f, 0.0f));
    EXPECT_EQ(warning->get_transform()->get_localScale(), Vector3(1.0f, 1.0f, 1.0f));

    m_Fireball->OnInit(m_Parameters);
    EXPECT_EQ(m_Fireball->get_warning(), warning) << "the same warning";
    EXPECT_EQ(warning->get_transform()->get_parent(), nullptr);
    EXPECT_EQ(Warnings(), 1);
    RunFrame();
    EXPECT_NEAR(Warning().x, BreakingPoint(2.0f).x, 1e-4f) << "and its half second starts again";
}
}
