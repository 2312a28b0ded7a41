// The vertical steam on a hero who falls through his own movement machine on real physics: a first
// form falling at 10 into the column goes on at 6 and is then carried up by reversed gravity.
#include <algorithm>

#include "Game/Characters/StatusEffectController.h"
#include "Game/Doodads/BaseVent.h"
#include "Game/Doodads/VerticalSteam.h"
#include "Game/Doodads/VerticalSteamVent.h"
#include "Game/Presentation/CvStubAnim.h"
#include "ScriptEngine/Transform.h"
#include "Tests/Game/Characters/actions/HeroActionsFixture.h"

namespace vertical_steam_lift_tests
{
using namespace Corvane::Speck;
using hero_actions::Json;
using RevazErevav::GameObject;
using RevazErevav::Vector2;
using RevazErevav::Vector3;

// Neither state lists a transition of its own, so the global START event is the sole way into Fall
// and nothing in the description leads out again. The hero therefore stays under FallAction for
// the whole test, and any lift has to show up within that one action.
Json Falling()
{
    const auto to = [](const char* event, const char* state) { return Json{{"event", event}, {"to", state}}; };
    return {{"name", "movement"},
            {"states",
             {{{"name", "Start"}, {"actions", Json::array()}, {"transitions", Json::array()}},
              {{"name", "Fall"}, {"actions", {{{"type", "Corvane.Speck.FallAction"}}}}, {"transitions", Json::array()}}}},
            {"globalTransitions", {to("START", "Fall")}}};
}

class VerticalSteamLiftTest : public hero_actions::HeroActionsTest
{
protected:
    void SetUp() override
    {
        HeroActionsTest::SetUp();
        // The tracker is static and outlives a fixture, so its value is kept aside and then
        // cleared; a contact left by an earlier test can't leak into this one.
        m_SavedTracker = BaseVent::m_triggeringTobbin;
        BaseVent::m_triggeringTobbin.Clear();
    }
    void TearDown() override
    {
        // The base fixture tears down first and the saved tracker goes back last, so anything the
        // teardown does to the tracker is overwritten.
        HeroActionsTest::TearDown();
        BaseVent::m_triggeringTobbin = m_SavedTracker;
    }

    // An always-on vertical vent at the origin, its column's prefab under an inactive holder.
    VerticalSteamVent* Vent()
    {
        GameObject* prefabs = Object("Prefabs");
        prefabs->SetActive(false);
        GameObject* prefabObject = Object("Steam");
        prefabObject->get_transform()->SetParent(prefabs->get_transform(), false);
        auto* column = prefabObject->AddComponent<VerticalSteam>();
        // 1 << 10 sets bit 10 alone, so the column is blocked by layer 10 and by no other layer.
        column->blockingLayers = RevazErevav::LayerMask{1 << 10};
        GameObject* object = Object("Vent");
        auto* vent = object->AddComponent<VerticalSteamVent>();
        vent->m_steamEffect = Object("Art")->AddComponent<CvStubAnim>();
        vent->m_steamColliderPrefab = column;
        vent->m_steamEffectCollisionLocation = Object("Marker")->get_transform();
        GameObject* mouth = Object("Mouth");
        mouth->get_transform()->SetParent(object->get_transform(), false);
        vent->m_steamSpawnPoint = mouth->get_transform();
        // OnInit comes last because the effect, the column prefab, the marker and the mouth must
        // all be assigned before the vent starts up.
        static_cast<IDoodad*>(vent)->OnInit(nullptr);
        return vent;
    }

private:
    static inline BaseVent::Tracker m_SavedTracker;
};

TEST_F(VerticalSteamLiftTest, AFirstFormFallingAtTenGoesOnAtSixAndIsCarriedUp)
{
    Vent();
    Step(30);  // the column 6 high
    MakeHero(Falling(), 0.0f, 6.5f, 1);
    Tobbin::m_instance->m_statusEffectController = ScriptNew<StatusEffectController>();
    // One step lets the machine reach Fall before the speed is set, so that entering the state
    // can't overwrite the -10 given below.
    Step();
    ASSERT_EQ(State(), "Fall");
    m_Movement->set_baseVelocity(Vector2(0.0f, -10.0f));
    float lowest = Feet();
    int i = 0;
    // The loop stops at the first step with contact and gives up after 20. The assertion after it
    // tells a real contact from a hero who never reached the column.
    for (; i < 20 && !VerticalSteamVent::get_isAffectingTobbin(); ++i)
        Step();
    ASSERT_TRUE(VerticalSteamVent::get_isAffectingTobbin());
    Step();
    // Falling is negative, so the limit is a lower bound: -10 would fail, while -6 or any upward
    // speed passes.
    EXPECT_GE(m_Movement->get_baseVelocity().y, -6.0f) << "no faster than 6 inside";
    for (int j = 0; j < 60; ++j)
    {
        Step();
        // The lowest point is tracked during the rise because the hero first sinks into the steam.
        // If he gets down to 4, he must end above 5, which a mere slowing of the fall can't give.
        lowest = std::min(lowest, Feet());
    }
    EXPECT_GT(m_Movement->get_baseVelocity().y, 0.0f) << "rising";
    EXPECT_GT(Feet(), lowest + 1.0f) << "carried up";
}
}
