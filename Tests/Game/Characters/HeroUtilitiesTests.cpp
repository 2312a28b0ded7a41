// The hero's helpers on real physics: the controller resizer that grows and shrinks from the feet
// and refuses under a ceiling, beside a wall and for sizes without a shape, the rigidbody move that
// stops short of a wall, the heavy form's sinking in water with its keyed modifiers and its splash
// at most once a second, the whiteness pulse on the game clock, and the effects' sponge rings and
// effect picks by form.
#include <limits>
#include <vector>

#include "Game/Characters/BruiserTobbinWater.h"
#include "Game/Characters/RigidbodyHelper.h"
#include "Game/Characters/StatusEffectController.h"
#include "Game/Characters/TobbinCharacterControllerResizer.h"
#include "Game/Characters/actions/EffectActions.h"
#include "Game/Framework/FrameworkCasts.h"
#include "Game/Framework/FrameworkObjects.h"
#include "Game/Framework/FrameworkText.h"
#include "Runtime/materials/Material.h"
#include "Runtime/scripting/ScriptingWrapper.h"
#include "ScriptEngine/Materials.h"
#include "ScriptEngine/Rendering.h"
#include "Tests/Game/Characters/actions/HeroActionsFixture.h"
#include "Tests/Support/ConsoleCapture.h"

namespace HeroUtilitiesTests
{
// An effect that counts its plays and stops and remembers its pause.
class CountingAnim : public Corvane::Speck::CvStubAnim
{
    SCRIPT_CLASS(CountingAnim, Corvane::Speck::CvStubAnim, kGameAssemblyName, "HeroUtilitiesTests", "CountingAnim")
public:
    void Play() override { playing = true; }
    void Stop() override { playing = false; }
    void Pause(bool value) override { paused = value; }
    bool get_isPlaying() override { return playing; }
    bool playing = false;
    bool paused = false;
};
}

SCRIPT_MEMBERS(HeroUtilitiesTests::CountingAnim)
{
    SCRIPT_FIELD(playing).NotSerialized();
    SCRIPT_FIELD(paused).NotSerialized();
}

namespace hero_utilities_tests
{
namespace SE = RevazErevav;
using namespace Corvane::Speck;
using hero_actions::Json;
using HeroUtilitiesTests::CountingAnim;
using SE::Vector2;
using SE::Vector3;

Json Still()
{
    return {{"name", "movement"},
            {"states", {{{"name", "Start"}, {"actions", Json::array()}, {"transitions", Json::array()}}}},
            {"globalTransitions", Json::array()}};
}

class HeroUtilitiesTest : public hero_actions::HeroActionsTest
{
protected:
    // The hero (2 high, 1 wide) standing in the air with its feet at y 0, form 3.
    void SetUp() override
    {
        HeroActionsTest::SetUp();
        MakeHero(Still(), 0.0f, 0.0f, 3);
        Step();
    }
    void TearDown() override
    {
        for (SE::Material* material : m_Materials)
            if (Framework::IsAlive(material))
                SE::Object::DestroyImmediate(material);
        HeroActionsTest::TearDown();
    }
    TobbinCharacterControllerResizer* Resizer()
    {
        return Tobbin::m_instance->get_gameObject()->AddComponent<TobbinCharacterControllerResizer>();
    }

    std::vector<SE::Material*, traceable_allocator<SE::Material*>> m_Materials;
};

TEST_F(HeroUtilitiesTest, TheResizerGrowsFromTheFeetUnderOpenSkyButNotUnderACeiling)
{
    TobbinCharacterControllerResizer* resizer = Resizer();
    // Something on a layer the checks ignore, just over his head.
    StaticBox("Cloud", 0.0f, 2.3f, 3.0f, 0.2f, 20);
    const Vector2 centre = m_Box->get_position();
    ASSERT_TRUE(resizer->Resize(3.0f, 1.0f));
    EXPECT_NEAR(m_Box->get_position().y - centre.y, 0.5f, 1e-4f);
    EXPECT_NEAR(m_Box->get_height(), 3.0f, 1e-5f);

    // Back to 2 high, then a ceiling 0.4 above the grown centre's side: refused, nothing changes.
    ASSERT_TRUE(resizer->Resize(2.0f, 1.0f));
    StaticBox("Ceiling", 0.0f, centre.y + 0.5f + 0.4f + 0.1f, 3.0f, 0.2f);
    Step();
    const Vector2 before = m_Box->get_position();
    EXPECT_FALSE(resizer->Resize(3.0f, 1.0f));
    EXPECT_EQ(m_Box->get_position(), before);
    EXPECT_NEAR(m_Box->get_height(), 2.0f, 1e-5f);
}

TEST_F(HeroUtilitiesTest, TheResizerShrinksToItsFeetAndProbesTwiceTheNewHalfWidthSideways)
{
    TobbinCharacterControllerResizer* resizer = Resizer();
    const Vector2 centre = m_Box->get_position();
    ASSERT_TRUE(resizer->Resize(1.0f, 1.0f));
    EXPECT_NEAR(m_Box->get_position().y - centre.y, -0.5f, 1e-4f) << "the feet stay where they are";
    ASSERT_TRUE(resizer->Resize(2.0f, 1.0f));

    // A wall whose face is 1.4 right of the centre: the side rays reach the new width beyond it.
    StaticBox("Wall", centre.x + 1.6f, centre.y, 0.4f, 4.0f);
    Step();
    const std::pair<float, bool> widths[] = {{1.2f, true}, {1.5f, false}};
    for (const auto& [width, done] : widths)
    {
        EXPECT_EQ(resizer->Resize(2.0f, width), done) << "width " << width;
        EXPECT_NEAR(m_Box->get_width(), done ? width : 1.2f, 1e-5f) << "width " << width;
    }
}

TEST_F(HeroUtilitiesTest, TheResizerRefusesSizesWithoutAShapeAndChangesNothing)
{
    TobbinCharacterControllerResizer* resizer = Resizer();
    const Vector2 centre = m_Box->get_position();
    const float nan = std::numeric_limits<float>::quiet_NaN();
    const float infinity = std::numeric_limits<float>::infinity();
    const std::pair<float, float> sizes[] = {{nan, 1.0f}, {3.0f, nan}, {infinity, 1.0f}, {0.0f, 1.0f}, {2.0f, -1.0f}};
    for (const auto& [height, width] : sizes)
    {
        ConsoleCapture console;
        EXPECT_FALSE(resizer->Resize(height, width)) << height << " x " << width;
        EXPECT_NE(console.Text().find("} Cannot resize the character controller of "), std::string::npos)
            << height << " x " << width;
        EXPECT_EQ(m_Box->get_position(), centre);
        EXPECT_NEAR(m_Box->get_height(), 2.0f, 1e-5f);
        EXPECT_NEAR(m_Box->get_width(), 1.0f, 1e-5f);
    }
}

TEST_F(HeroUtilitiesTest, ARigidbodyMovesTheWholeWayOrStopsShortOfAWall)
{
    SE::GameObject* mover = KinematicBody("Mover", 0.0f, 10.0f, 1.0f, 1.0f);
    auto* body = mover->GetComponent<SE::Rigidbody>();
    ConsoleCapture console;
    const Vector3 free = RigidbodyHelper::MoveToWorldPosition(body, Vector3(3.0f, 10.0f, 0.0f));
    EXPECT_EQ(free, Vector3(3.0f, 10.0f, 0.0f));
    EXPECT_NE(console.Text().find("} Moving rigidbody Mover the entire way."), std::string::npos);
    Step();

    // The wall's face lies 2 beyond the body's right side.
    StaticBox("Wall", 3.5f + 2.0f + 0.5f, 10.0f, 1.0f, 4.0f);
    Step();
    const Vector3 stopped = RigidbodyHelper::MoveToWorldPosition(body, Vector3(8.0f, 10.0f, 0.0f));
    EXPECT_NEAR(stopped.x, 3.0f + 1.9495f, 1e-3f);
    EXPECT_NE(console.Text().find("} Moving rigidbody Mover a distance of 1.9495"), std::string::npos);
}

TEST_F(HeroUtilitiesTest, TheHeavyFormSinksSlowedUnderTheWatersModifiersAndSplashesAtMostOnceASecond)
{
    auto* effects = ScriptNew<StatusEffectController>();
    Tobbin::m_instance->m_statusEffectController = effects;
    auto* water = StaticBox("Water", 0.0f, -5.0f, 10.0f, 8.0f, 4)->get_gameObject()->AddComponent<BruiserTobbinWater>();
    Step(50);

    m_Movement->set_baseVelocity(Vector2(1.0f, -15.0f));
    m_Box->set_position(Vector2(0.0f, -0.5f));
    Step();
    EXPECT_EQ(m_Movement->get_baseVelocity(), Vector2(1.0f, -6.0f)) << "the sink starts at -6";
    EXPECT_FLOAT_EQ(effects->get_gravityModifier(), 0.6f);
    EXPECT_FLOAT_EQ(effects->get_jumpModifier(), 0.5f);
    EXPECT_FLOAT_EQ(effects->get_speedModifier(), 0.75f);
    const float firstSplash = water->splashSfxLastPlayed;
    EXPECT_GT(firstSplash, 0.0f);

    // Out and back in half a second later: the modifiers follow, the splash waits.
    m_Movement->set_baseVelocity(Vector2(0.0f, 0.0f));
    m_Box->set_position(Vector2(0.0f, 5.0f));
    Step();
    EXPECT_FLOAT_EQ(effects->get_gravityModifier(), 1.0f);
    Step(25);
    m_Box->set_position(Vector2(0.0f, -0.5f));
    m_Movement->set_baseVelocity(Vector2(0.0f, -2.0f));
    Step();
    EXPECT_EQ(m_Movement->get_baseVelocity().y, -6.0f);
    EXPECT_EQ(water->splashSfxLastPlayed, firstSplash);

    // The second form swims: leaving the third form inside clears the modifiers.
    Tobbin::m_instance->get_stats()->set_level(2);
    Step();
    EXPECT_FLOAT_EQ(effects->get_gravityModifier(), 1.0f);
}

TEST_F(HeroUtilitiesTest, TheWhitenessPeaksAtHalfASecondOfGameTimeAndFadesAtOneAndAHalf)
{
    SE::GameObject* glow = Object("Glow");
    glow->SetActive(false);
    Darev::Material* engine = Darev::Material::CreateMaterialCopy(*Darev::Material::GetDefaultMaterial(), 0);
    auto* shared = static_cast<SE::Material*>(GetScriptingWrapper(engine));
    m_Materials.push_back(shared);
    glow->AddComponent<SE::MeshRenderer>()->set_sharedMaterial(shared);
    auto* tween = glow->AddComponent<TweenMaterialWhiteness>();
    tween->Start();
    ASSERT_NE(tween->targetMaterial, shared) << "an own copy";
    m_Materials.push_back(tween->targetMaterial);
    ScriptString* percent = Framework::Text("_ColorPercent");
    for (const auto& [time, whiteness] : std::vector<std::pair<float, float>>{{0.5f, 1.0f}, {1.5f, 0.0f}, {2.5f, 1.0f}, {1.0f, 0.5f}})
    {
        GameTime::m_gameTime = time;
        tween->Update();
        EXPECT_NEAR(tween->targetMaterial->GetFloat(percent), whiteness, 1e-5f) << "at " << time;
    }
}

TEST_F(HeroUtilitiesTest, OneSpongeRingPlaysAtATimeAndARingStartedInAPauseStaysPaused)
{
    auto* effects = FrameworkViewAs<TobbinVfx>(Tobbin::m_instance->m_characterVfx);
    auto* plain = Object("Plain")->AddComponent<CountingAnim>();
    auto* super = Object("Super")->AddComponent<CountingAnim>();
    effects->m_spongeActiveAnim = plain;
    effects->m_superSpongeActiveAnim = super;
    effects->SpongeActive(true, true);
    effects->SpongeActive(true, false);
    EXPECT_TRUE(plain->playing);
    EXPECT_FALSE(super->playing);
    effects->SpongeActive(false, true);
    EXPECT_FALSE(plain->playing) << "not active stops both, whatever the style";

    GameplayManager::get_instance()->m_isPaused = ScriptNew<PauseEvent>(true, false);
    effects->SpongeActive(true, false);
    EXPECT_TRUE(plain->paused);
}
}
