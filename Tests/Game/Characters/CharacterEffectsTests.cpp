// The characters' effects: the hit flash's window on the game clock,
// the evolve glow fading out along its pulse, and the missing sound's warning.
#include <string>

#include "Game/Characters/CharacterEffects.h"
#include "Game/Time/GameTime.h"
#include "Tests/Game/Characters/BodyScenes.h"
#include "Tests/Support/ConsoleCapture.h"

namespace character_effects_tests
{
namespace SE = RevazErevav;
using Corvane::Speck::CharacterSfx;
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
            EXPECT_LE(before, 0.05f + 0.02f);
    }
    EXPECT_TRUE(reachedZero);
    Step(5);
    EXPECT_EQ(glow->m_whiteness, 0.0f) << "stays off";
}

TEST_F(CharacterEffectsTest, ACharacterWithoutSoundsWarns)
{
    auto* sfx = Object("Mute")->AddComponent<CharacterSfx>();
    ConsoleCapture console;
    sfx->PlayGetHit();
    EXPECT_NE(console.Text().find("} Missing sound effect on Mute"), std::string::npos) << console.Text();
}
}
