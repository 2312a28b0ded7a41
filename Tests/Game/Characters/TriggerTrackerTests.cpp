// The trigger tracker over a kinematic trigger moved across colliders of two layers.
#include "Game/Characters/controllers/TriggerColliderTracker.h"
#include "Game/Framework/FrameworkObjects.h"
#include "Tests/Game/Characters/BodyScenes.h"

namespace trigger_tracker_tests
{
namespace SE = RevazErevav;
using Corvane::Speck::TriggerColliderTracker;
using SE::Vector3;

// A box trigger is moved by its transform between a block on layer 16 and a terrain box on layer
// 10, and the tracker's list is read after a physics step, since enters and exits are reported
// there. Init gives the tracker its layer mask before the first step.
class TriggerTrackerTest : public body_scenes::BodySceneTest
{
};

TEST_F(TriggerTrackerTest, CollidersOfTheMaskedLayersAreListedWhileInside)
{
    SE::BoxCollider* block = StaticBox("Block", 0.0f, 0.0f, 1.0f, 1.0f, 16);
    StaticBox("Terrain", 10.0f, 0.0f, 1.0f, 1.0f, 10);
    // One unit wide at x 5, it spans 4.5 to 5.5 and touches neither box.
    SE::GameObject* trigger = KinematicBody("Tracker", 5.0f, 0.0f, 1.0f, 1.0f);
    trigger->GetComponent<SE::BoxCollider>()->set_isTrigger(true);
    auto* tracker = trigger->AddComponent<TriggerColliderTracker>();
    tracker->Init(1 << 16);
    EXPECT_EQ(tracker->get_boxCollider(), trigger->GetComponent<SE::BoxCollider>());
    Step();
    EXPECT_FALSE(tracker->get_somethingInTrigger());

    trigger->get_transform()->set_position(Vector3(0.2f, 0.0f, 0.0f));
    Step();
    ASSERT_EQ(tracker->get_thingsInTrigger()->Count(), 1);
    EXPECT_EQ((*tracker->get_thingsInTrigger())[0], block);
    // At 9.7 to 10.7 the trigger does overlap the terrain, so the empty list is the mask's doing
    // and not a lack of contact.
    trigger->get_transform()->set_position(Vector3(10.2f, 0.0f, 0.0f));
    Step();
    EXPECT_FALSE(tracker->get_somethingInTrigger()) << "left the block; the terrain's layer is not tracked";

    // A collider destroyed inside stays listed: no exit is reported for it.
    trigger->get_transform()->set_position(Vector3(0.2f, 0.0f, 0.0f));
    Step();
    ASSERT_EQ(tracker->get_thingsInTrigger()->Count(), 1);
    SE::Object::DestroyImmediate(block->get_gameObject());
    Step(2);
    ASSERT_EQ(tracker->get_thingsInTrigger()->Count(), 1);
    // The count still includes the dead collider, so a reader of the list has to check that an
    // entry is alive before using it.
    EXPECT_FALSE(Framework::IsAlive((*tracker->get_thingsInTrigger())[0]));
}
}
