// The characters' effects: the hit flash's window on the game clock, the evolve glow fading out
// along its pulse, a held effect made again once it let itself go, and the missing sound's warning.
#include <string>

#include "Game/Characters/CharacterSfx.h"
#include "Game/Characters/CharacterVFX.h"
#include "Game/Characters/EvolvesTobbinMaterialTween.h"
#include "Game/Characters/GotHitColorTween.h"
#include "Game/Framework/FrameworkObjects.h"
#include "Game/Presentation/CvStubAnim.h"
#include "Game/Time/GameTime.h"
#include "Tests/Game/Characters/BodyScenes.h"
#include "Tests/Support/ConsoleCapture.h"

namespace character_effects_tests
{
namespace SE = RevazErevav;
using Corvane::Speck::Anim;
using Corvane::Speck::CharacterSfx;
using Corvane::Speck::CharacterVFX;
using Corvane::Speck::CvStubAnim;
using Corvane::Speck::EvolvesTobbinMaterialTween;
using Corvane::Speck::GameTime;
using Corvane::Speck::GotHitColorTween;

class CharacterEffectsTest : public body_scenes::BodySceneTest
{
};

TEST_F(CharacterEffectsTest, AHitFlashesForItsWindowOnTheGameClock)
{
    MakeManager();
    Step(2);
    auto* tween = Object("Hero")->AddComponent<GotHitColorTween>();
    tween->set_enabled(false);
    const float start = GameTime::get_gameTime();
    tween->IndicateGotHit(2.0f);
    EXPECT_EQ(tween->endTime, start + 2.0f);
    EXPECT_TRUE(tween->get_enabled());
    Step(50);
    EXPECT_TRUE(tween->get_enabled()) << "a second in";
    Step(55);
    EXPECT_GE(GameTime::get_gameTime(), start + 2.0f);
    EXPECT_FALSE(tween->get_enabled()) << "the window ended";
}

TEST_F(CharacterEffectsTest, AStoppedGlowFollowsItsPulseDownToZero)
{
    MakeManager();
    Step(2);
    auto* glow = Object("Enemy")->AddComponent<EvolvesTobbinMaterialTween>();
    glow->Play();
    Step(10);
    EXPECT_GT(glow->m_whiteness, 0.0f);
    glow->Stop();
    // The pulse's period is two seconds: within one it falls to 0.05 or below and snaps to 0.
    bool reachedZero = false;
    for (int i = 0; i < 100 && !reachedZero; ++i)
    {
        const float before = glow->m_whiteness;
        Step();
        reachedZero = glow->m_whiteness == 0.0f;
        if (reachedZero)
        {
            EXPECT_LE(before, 0.05f + 0.02f);
        }
    }
    EXPECT_TRUE(reachedZero);
    Step(5);
    EXPECT_EQ(glow->m_whiteness, 0.0f) << "stays off";
}

TEST_F(CharacterEffectsTest, AHeldEffectThatWasDestroyedIsMadeAgainFromItsPrefab)
{
    auto* star = Object("Star")->AddComponent<CvStubAnim>();
    auto* vfx = Object("Enemy")->AddComponent<CharacterVFX>();
    vfx->m_bloodPrefab = star;
    Anim* first = vfx->get_bloodAnim();
    ASSERT_NE(first, nullptr);
    EXPECT_EQ(vfx->get_bloodAnim(), first) << "held while it lives";
    EXPECT_EQ(first->get_transform()->get_parent(), vfx->get_transform());

    // The hit star destroys itself once played; the next bleed must not play the dead copy.
    SE::Object::DestroyImmediate(first->get_gameObject());
    Anim* second = vfx->get_bloodAnim();
    ASSERT_NE(second, nullptr);
    EXPECT_NE(second, first);
    EXPECT_TRUE(Framework::IsAlive(second->get_gameObject()));
    EXPECT_NO_THROW(vfx->Bleed());
}

TEST_F(CharacterEffectsTest, ACharacterWithoutSoundsWarns)
{
    auto* sfx = Object("Mute")->AddComponent<CharacterSfx>();
    ConsoleCapture console;
    sfx->PlayGetHit();
    EXPECT_NE(console.Text().find("} Missing sound effect on Mute"), std::string::npos) << console.Text();
}
}
