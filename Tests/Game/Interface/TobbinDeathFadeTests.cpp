/*
 * Runs a real hero through death and checks how the screen fade answers. StartDeath sets the fade
 * going, which makes the hint ignore keys and raises the scrim's alpha frame by frame. Revival
 * through DeathComplete, or the loss of the hero, is noticed on a later frame and clears both. The
 * fixture puts scrim, hint and fade on one object and joins them by hand after the hero has
 * settled.
 */
#include <gtest/gtest.h>

#include "Game/Interface/IgnoredKeyHint.h"
#include "Game/Interface/TobbinDeathFade.h"
#include "Game/Presentation/Scrim.h"
#include "Kits/InterfaceToolkit/UI/UISprite.h"
#include "ScriptEngine/ObjectModel.h"
#include "Tests/Game/Characters/HeroFixture.h"

namespace tobbin_death_fade_tests
{
using namespace Corvane::Speck;
namespace SE = RevazErevav;

class TobbinDeathFadeTest : public hero_fixture::HeroTest
{
protected:
    void SetUp() override
    {
        HeroTest::SetUp();
        StartClock();
        m_Hero = MakeHero({1.0f, 2.0f});
        m_Hero->Init();
        RunFrames(48);

        SE::GameObject* object = Object("DeathFade");
        m_Scrim = object->AddComponent<Scrim>();
        // The widget only holds the alpha: it draws nothing here.
        m_Scrim->m_scrimSprite = object->AddComponent<UISprite>();
        m_Scrim->m_scrimSprite->set_enabled(false);
        m_Scrim->SetAlphaNow(0.0f);
        m_Scrim->set_enabled(false);
        m_Hint = object->AddComponent<IgnoredKeyHint>();
        m_Hint->m_label = Object("Text");
        m_Fade = object->AddComponent<TobbinDeathFade>();
        m_Fade->m_scrim = m_Scrim;
        m_Fade->m_hint = m_Hint;
    }

    void TearDown() override
    {
        m_Fade->set_enabled(false);
        // One test destroys the hero, and m_Hero keeps its old address afterwards, so it is asked
        // whether he lives before Exit is called.
        if (SE::ObjectRef<Tobbin>(m_Hero).IsAlive())
            m_Hero->Exit();
        HeroTest::TearDown();
    }

    Tobbin* m_Hero = nullptr;
    Scrim* m_Scrim = nullptr;
    IgnoredKeyHint* m_Hint = nullptr;
    TobbinDeathFade* m_Fade = nullptr;
};

TEST_F(TobbinDeathFadeTest, TheScreenDarkensWhileTheHeroDiesAndClearsOnceHeIsRevivedEveryTime)
{
    // The second round shows that the fade starts afresh after a revival; SCOPED_TRACE names the
    // death that failed.
    for (int death = 1; death <= 2; ++death)
    {
        SCOPED_TRACE(death);
        m_Hero->StartDeath();
        EXPECT_TRUE(m_Fade->get_fading());
        EXPECT_TRUE(m_Hint->get_keysIgnored()) << "keys pressed now bring up the hint";
        RunFrames(30);
        EXPECT_GT(m_Scrim->get_currentAlpha(), 0.5f);
        EXPECT_LT(m_Scrim->get_currentAlpha(), 0.7f) << "a second in, the dying hero still shows through";
        RunFrames(30);
        EXPECT_EQ(m_Scrim->get_currentAlpha(), 1.0f) << "black before the 2 s death ends";

        m_Hero->DeathComplete();
        RunFrames(1);
        EXPECT_FALSE(m_Fade->get_fading());
        EXPECT_FALSE(m_Hint->get_keysIgnored()) << "keys count again from the revival";
        RunFrames(20);
        EXPECT_EQ(m_Scrim->get_currentAlpha(), 0.0f);
        RunFrames(48);
    }
}

TEST_F(TobbinDeathFadeTest, AHeroGoneWhileDyingEndsTheFadeAndADisabledFadeHearsNoDeath)
{
    // A fade that is off misses the death altogether, and the same hero's next death is heard once
    // it is on again.
    m_Fade->set_enabled(false);
    m_Hero->StartDeath();
    EXPECT_FALSE(m_Fade->get_fading());
    m_Hero->DeathComplete();
    RunFrames(48);

    m_Fade->set_enabled(true);
    m_Hero->StartDeath();
    EXPECT_TRUE(m_Fade->get_fading());
    m_Hero->Exit();
    SE::Object::DestroyImmediate(m_Hero->get_gameObject());
    // The hero vanished without DeathComplete, so the fade has to find that out by itself in its
    // next frame.
    RunFrames(1);
    EXPECT_FALSE(m_Fade->get_fading());
    EXPECT_FALSE(m_Hint->get_keysIgnored());
    RunFrames(20);
    EXPECT_EQ(m_Scrim->get_currentAlpha(), 0.0f);
}
}
