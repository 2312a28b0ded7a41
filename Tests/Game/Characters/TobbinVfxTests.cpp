// The hero's effects: the devolution charge played and stopped in place through his movement
// controller, and the blast, landing and slam effects copied under the effects object at wake.
#include <string>
#include <vector>

#include "Game/Characters/Tobbin.h"
#include "Game/Characters/TobbinMovementController.h"
#include "Game/Characters/TobbinVfx.h"
#include "Game/Framework/FrameworkText.h"
#include "Tests/Game/Characters/BodyScenes.h"

namespace tobbin_vfx_tests
{
namespace SE = RevazErevav;
using namespace Corvane::Speck;

// The log shared by the effects and the test: every NotedEffect appends its verb and its object's
// name, and the test compares the whole list, so order and missing calls count too. The fixture
// empties it before each test, and the test empties it again between the charge and the blasts.
std::vector<std::string> g_Calls;

// Art that notes what it is asked, under its object's name.
class NotedEffect : public CvAnim
{
    SCRIPT_CLASS(NotedEffect, CvAnim, kGameAssemblyName, "TobbinVfxTests", "NotedEffect")
public:
    void Play() override { g_Calls.push_back("play " + Name()); }
    void Stop() override { g_Calls.push_back("stop " + Name()); }

protected:
    Anim* get_anim() override { return nullptr; }

private:
    std::string Name() { return Framework::Utf8(get_gameObject()->get_name()); }
};

class TobbinVfxTest : public body_scenes::BodySceneTest
{
protected:
    void SetUp() override
    {
        BodySceneTest::SetUp();
        m_SavedHero = Tobbin::m_instance;
        // The test starts without a hero; the previous one is put back after the base teardown has
        // run.
        Tobbin::m_instance = nullptr;
        g_Calls.clear();
    }
    void TearDown() override
    {
        BodySceneTest::TearDown();
        Tobbin::m_instance = m_SavedHero;
    }

    static NotedEffect* Effect(const char* name, bool prefab)
    {
        SE::GameObject* object = Object(name);
        // An inactive scene object stands in for a prefab asset.
        if (prefab)
            object->SetActive(false);
        return object->AddComponent<NotedEffect>();
    }

private:
    // Static so that the collector scans it while m_instance no longer refers to the saved hero.
    static inline Tobbin* m_SavedHero = nullptr;
};

TEST_F(TobbinVfxTest, TheChargeRunsInPlaceAndTheBlastsAreCopiesMadeAtWake)
{
    SE::GameObject* heroObject = Object("Tobbin");
    SE::GameObject* effects = Object("Effects");
    // Waking waits until the object is active, and the copies are made at wake, so the prefab
    // fields must be filled before SetActive(true) below.
    effects->SetActive(false);
    auto* vfx = effects->AddComponent<TobbinVfx>();
    vfx->m_devoChargeEffect = Effect("Charge", false);
    vfx->m_devoBlastEffectPrefab = Effect("Blast", true);
    vfx->m_groundSlamSpakPrefab = Effect("Spak", true);
    effects->SetActive(true);
    auto* hero = heroObject->AddComponent<Tobbin>();
    hero->m_characterVfx = vfx;
    auto* movement = heroObject->AddComponent<TobbinMovementController>();

    // The call travels from the movement controller through the hero's m_characterVfx to the
    // charge effect. That effect is used as it stands, so its note has no "(Clone)".
    movement->OnDevoChargeStarted();
    movement->OnDevoChargeEnded();
    EXPECT_EQ(g_Calls, (std::vector<std::string>{"play Charge", "stop Charge"}));

    ASSERT_NE(vfx->get_devoBlastEffect(), nullptr);
    EXPECT_EQ(vfx->get_devoBlastEffect()->get_transform()->get_parent(), effects->get_transform());
    EXPECT_EQ(vfx->get_bruiserLandEffect(), nullptr) << "no prefab, no copy";
    g_Calls.clear();
    vfx->DevoBlast();
    // With no landing copy this call does nothing, which is why the list below has two entries for
    // three calls.
    vfx->BruiserLandPoof();
    vfx->GroundSlamSpak();
    EXPECT_EQ(g_Calls, (std::vector<std::string>{"play Blast(Clone)", "play Spak(Clone)"}));
}
}

SCRIPT_MEMBERS(tobbin_vfx_tests::NotedEffect)
{
}
