// The devolution zone over real physics (one form down for the hero walking in above his first form,
// at most once a half second, gone a quarter second later; spent on the first form) and the
// horizontal vines (the hero's attack opens them once and they go after their clip of engine time,
// also while paused; other attackers leave them whole) and the vertical vines (their art made once
// however often they are initialised; a break clip of no length removes them at the next frame; a
// hit that reaches their switched-off hit box starts no second break; a length that is no number
// ends them at once), the horizontal ones alike.
#include "Game/Characters/HitBox.h"
#include "Game/Doodads/DevolutionDoodad.h"
#include "Game/Doodads/HorizontalVines.h"
#include "Game/Doodads/VerticalVines.h"
#include "Game/Framework/FrameworkObjects.h"
#include "Game/Framework/FrameworkText.h"
#include "Game/Presentation/Anim.h"
#include "Game/Presentation/CvAnim.h"
#include "Tests/Game/Doodads/HazardFixture.h"
#include "Tests/Support/ConsoleCapture.h"

#include <limits>

namespace small_hazards_tests
{
using namespace Corvane::Speck;
using RevazErevav::GameObject;
using RevazErevav::Vector2;
using RevazErevav::Vector3;

class VinesArt : public CvAnim
{
    SCRIPT_CLASS(VinesArt, CvAnim, kGameAssemblyName, "SmallHazardsTests", "VinesArt")
public:
    void Play(ScriptString* clip) override
    {
        lastClip = clip;
        ++plays;
    }
    float GetLength(ScriptString*) override { return length; }

    ScriptString* lastClip = nullptr;
    int plays = 0;
    float length = 0.5f;

protected:
    Anim* get_anim() override { return nullptr; }
};

// An attacker of the enemies' side.
class Stranger : public Doodad
{
    SCRIPT_CLASS(Stranger, Doodad, kGameAssemblyName, "SmallHazardsTests", "Stranger")
};

class SmallHazardsTest : public hazard_fixture::HazardTest
{
protected:
    void SetUp() override
    {
        HazardTest::SetUp();
        StartClock();
    }

    DevolutionDoodad* Zone(float x, bool repeatable)
    {
        GameObject* object = Object("Devolution");
        object->get_transform()->set_position(Vector3(x, 1.0f, 0.0f));
        object->AddComponent<RevazErevav::BoxCollider>()->set_isTrigger(true);
        auto* zone = object->AddComponent<DevolutionDoodad>();
        zone->m_repeatable = repeatable;
        static_cast<IDoodad*>(zone)->OnInit(nullptr);
        return zone;
    }

    VerticalVines* MakeVerticalVines()
    {
        GameObject* object = Object("VerticalVines");
        auto* blocker = object->AddComponent<RevazErevav::BoxCollider>();
        GameObject* boxObject = Object("HitBox");
        boxObject->get_transform()->SetParent(object->get_transform(), false);
        boxObject->AddComponent<RevazErevav::BoxCollider>()->set_isTrigger(true);
        auto* vines = object->AddComponent<VerticalVines>();
        vines->m_hitBox = boxObject->AddComponent<HitBox>();
        vines->m_blockerCollider = blocker;
        vines->m_verticalVinesAnimPrefab = Object("VinesArt")->AddComponent<VinesArt>();
        vines->m_animParent = object->get_transform();
        vines->OnInit(nullptr);
        return vines;
    }

    HorizontalVines* MakeHorizontalVines()
    {
        GameObject* object = Object("HorizontalVines");
        auto* blocker = object->AddComponent<RevazErevav::BoxCollider>();
        GameObject* boxObject = Object("HitBox");
        boxObject->get_transform()->SetParent(object->get_transform(), false);
        boxObject->AddComponent<RevazErevav::BoxCollider>()->set_isTrigger(true);
        auto* vines = object->AddComponent<HorizontalVines>();
        vines->m_hitBox = boxObject->AddComponent<HitBox>();
        vines->m_blockerCollider = blocker;
        vines->m_horizontalVinesAnimPrefab = Object("VinesArt")->AddComponent<VinesArt>();
        vines->m_animParent = object->get_transform();
        vines->OnInit(nullptr);
        return vines;
    }

    RigidbodySkinnedBoxController* Hero(int32_t level)
    {
        RigidbodySkinnedBoxController* box = StartHero(-3.0f, 0.0f);
        TobbinStats* stats = Tobbin::get_instance()->get_stats();
        stats->set_maxLevel(3);
        stats->set_level(level);
        RunFrame();
        return box;
    }
};

TEST_F(SmallHazardsTest, ADevolutionZoneDropsTheHeroOneFormAndGoes)
{
    DevolutionDoodad* zone = Zone(0.0f, false);
    RigidbodySkinnedBoxController* hero = Hero(3);
    // The engine's first half second counts as just after a devolution.
    RunFrames(15);
    hero->Move(Vector2(3.0f, 0.0f));
    RunFrame();
    EXPECT_EQ(Tobbin::get_instance()->get_stats()->get_level(), 2);
    EXPECT_TRUE(Framework::IsAlive(zone));
    RunFrames(8);
    EXPECT_FALSE(Framework::IsAlive(zone)) << "a quarter second later";
}

TEST_F(SmallHazardsTest, TheFirstFormSpendsAZoneAndAZoneDevolvesOnceAHalfSecond)
{
    DevolutionDoodad* spent = Zone(0.0f, false);
    RigidbodySkinnedBoxController* hero = Hero(1);
    hero->Move(Vector2(3.0f, 0.0f));
    RunFrame();
    EXPECT_EQ(Tobbin::get_instance()->get_stats()->get_level(), 1);
    EXPECT_FALSE(spent->get_gameObject()->GetComponent<RevazErevav::Collider>()->get_enabled());

    // A repeatable zone touched twice within half a second devolves once.
    DevolutionDoodad* zone = Zone(10.0f, true);
    Tobbin::get_instance()->get_stats()->set_level(3);
    RunFrames(20);
    zone->OnTobbinTriggerEnter();
    zone->OnTobbinTriggerEnter();
    EXPECT_EQ(Tobbin::get_instance()->get_stats()->get_level(), 2);
}

TEST_F(SmallHazardsTest, TheHerosAttackOpensTheVinesOnceAndTheyGoAfterTheirClip)
{
    Tobbin* hero = MakeHero();
    GameObject* object = Object("Vines");
    auto* blocker = object->AddComponent<RevazErevav::BoxCollider>();
    GameObject* boxObject = Object("HitBox");
    boxObject->get_transform()->SetParent(object->get_transform(), false);
    boxObject->AddComponent<RevazErevav::BoxCollider>()->set_isTrigger(true);
    auto* vines = object->AddComponent<HorizontalVines>();
    vines->m_hitBox = boxObject->AddComponent<HitBox>();
    vines->m_blockerCollider = blocker;
    vines->m_horizontalVinesAnimPrefab = Object("VinesArt")->AddComponent<VinesArt>();
    vines->m_animParent = object->get_transform();
    vines->OnInit(nullptr);
    auto* art = dynamic_cast<VinesArt*>(vines->m_horizontalVinesAnim);
    ASSERT_NE(art, nullptr);
    EXPECT_EQ(art->get_transform()->get_parent(), object->get_transform());
    EXPECT_EQ(Framework::Utf8(art->lastClip), "idle");

    vines->m_hitBox->DispatchGotHit(Object("Enemy")->AddComponent<Stranger>(), 1.0f);
    EXPECT_TRUE(blocker->get_enabled()) << "not the hero's";

    vines->m_hitBox->DispatchGotHit(hero, 1.0f);
    EXPECT_FALSE(blocker->get_enabled());
    EXPECT_FALSE(vines->m_hitBox->get_enabled());
    EXPECT_EQ(Framework::Utf8(art->lastClip), "breakApart");
    EXPECT_EQ(vines->m_totalTime, 0.5f);

    // The engine's clock, not the pausable one.
    Pause(true);
    RunFrames(15);
    EXPECT_TRUE(Framework::IsAlive(vines));
    RunFrame();
    EXPECT_FALSE(Framework::IsAlive(vines));
    Pause(false);
}

// Broken vines are open for good: a later swing that reaches the switched-off hit box through its
// collider's messages neither replays the break nor holds back the removal, and a break clip of no
// usable length removes them at the next frame instead of never.
TEST_F(SmallHazardsTest, BrokenHorizontalVinesTakeNoSecondBreakAndAlwaysGo)
{
    Tobbin* hero = MakeHero();
    HorizontalVines* vines = MakeHorizontalVines();
    auto* art = dynamic_cast<VinesArt*>(vines->m_horizontalVinesAnim);
    ASSERT_NE(art, nullptr);
    vines->m_hitBox->TakeDamage(DamageData(hero, DamageData::Method::Normal, 1.0f));
    const int playsAfterBreak = art->plays;
    RunFrames(10);
    vines->m_hitBox->TakeDamage(DamageData(hero, DamageData::Method::Normal, 1.0f));
    EXPECT_EQ(art->plays, playsAfterBreak) << "no second break clip";
    EXPECT_GT(vines->m_elapsedTime, 0.3f) << "the countdown goes on";
    RunFrames(6);
    EXPECT_FALSE(Framework::IsAlive(vines)) << "gone after the first break's clip";

    for (float length : {std::numeric_limits<float>::quiet_NaN(), -1.0f})
    {
        HorizontalVines* odd = MakeHorizontalVines();
        dynamic_cast<VinesArt*>(odd->m_horizontalVinesAnim)->length = length;
        ConsoleCapture console;
        odd->m_hitBox->DispatchGotHit(hero, 1.0f);
        EXPECT_NE(console.Text().find(" HorizontalVines HorizontalVines has no usable length of breakApart; it goes at "
                                      "once."),
                  std::string::npos)
            << length << console.Text();
        EXPECT_EQ(odd->m_totalTime, 0.0f) << length;
        RunFrames(2);
        EXPECT_FALSE(Framework::IsAlive(odd)) << length;
    }
}

TEST_F(SmallHazardsTest, VerticalVinesKeepTheirArtAndABreakWithoutLengthEndsThemAtOnce)
{
    Tobbin* hero = MakeHero();
    VerticalVines* vines = MakeVerticalVines();
    GameObject* object = vines->get_gameObject();
    Anim* art = vines->m_verticalVinesAnim;
    ASSERT_NE(art, nullptr);
    EXPECT_EQ(art->get_transform()->get_localScale(), Vector3(1.0f, 1.0f, 1.0f));
    vines->OnInit(nullptr);
    EXPECT_EQ(vines->m_verticalVinesAnim, art) << "made once";
    EXPECT_EQ(object->GetComponentsInChildren<VinesArt>()->GetLength(), 1);
    dynamic_cast<VinesArt*>(art)->length = 0.0f;

    vines->m_hitBox->DispatchGotHit(hero, 1.0f);
    vines->m_hitBox->DispatchGotHit(hero, 1.0f);
    EXPECT_FALSE(vines->m_blockerCollider->get_enabled());
    EXPECT_EQ(vines->m_totalTime, 0.0f);
    EXPECT_TRUE(Framework::IsAlive(vines));
    Pause(true);
    RunFrames(2);
    EXPECT_FALSE(Framework::IsAlive(vines)) << "gone at the next frame, paused or not";
    Pause(false);
}

TEST_F(SmallHazardsTest, BrokenVerticalVinesTakeNoSecondBreakAndGoOnTime)
{
    Tobbin* hero = MakeHero();
    VerticalVines* vines = MakeVerticalVines();
    auto* art = dynamic_cast<VinesArt*>(vines->m_verticalVinesAnim);
    ASSERT_NE(art, nullptr);
    vines->m_hitBox->TakeDamage(DamageData(hero, DamageData::Method::Normal, 1.0f));
    const int playsAfterBreak = art->plays;
    RunFrames(10);
    // The next swing still reaches the switched-off box through its collider's messages.
    vines->m_hitBox->TakeDamage(DamageData(hero, DamageData::Method::Normal, 1.0f));
    EXPECT_EQ(art->plays, playsAfterBreak) << "no second break clip";
    EXPECT_GT(vines->m_elapsedTime, 0.3f) << "the countdown goes on";
    RunFrames(6);
    EXPECT_FALSE(Framework::IsAlive(vines)) << "gone after the first break's clip";
}

TEST_F(SmallHazardsTest, ABreakClipOfNoUsableLengthEndsTheVerticalVinesAtOnce)
{
    Tobbin* hero = MakeHero();
    for (float length : {std::numeric_limits<float>::quiet_NaN(), -1.0f})
    {
        VerticalVines* vines = MakeVerticalVines();
        dynamic_cast<VinesArt*>(vines->m_verticalVinesAnim)->length = length;
        ConsoleCapture console;
        vines->m_hitBox->DispatchGotHit(hero, 1.0f);
        EXPECT_NE(console.Text().find("breakApart"), std::string::npos) << length;
        EXPECT_EQ(vines->m_totalTime, 0.0f) << length;
        RunFrames(2);
        EXPECT_FALSE(Framework::IsAlive(vines)) << length;
    }
}
}

SCRIPT_MEMBERS(small_hazards_tests::VinesArt)
{
}

SCRIPT_MEMBERS(small_hazards_tests::Stranger)
{
}
