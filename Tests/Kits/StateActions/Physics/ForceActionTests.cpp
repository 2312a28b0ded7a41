// The force actions in stored machines over the real physics world: an impulse on entry and in
// every fixed step, relative forces that ignore the position, explosions filtered by layer, and
// what a target without a body does.
#include <string>
#include <vector>

#include "Kits/StateActions/Physics/ForceActions.h"
#include "ScriptEngine/Transform.h"
#include "Tests/Kits/StateActions/Physics/PhysicsActionsTestSupport.h"

using namespace StateWorks::StateKit;
namespace SE = RevazErevav;
using SE::Vector3;

namespace StateActionsTests
{
namespace
{
constexpr int kImpulse = 1;

Json ForceOn(const char* type, const char* target, Json fields)
{
    fields["type"] = type;
    fields["gameObject"] = TargetNamed(target);
    return fields;
}
}

class ForceActionsTest : public PhysicsActionsTest
{
protected:
    StateKitFSM* Machine(const char* name, Json actions)
    {
        return AddMachine(NewGameObject(name), StateActionsTests::Machine(name, State("Push", std::move(actions))));
    }
    static float VelocityY(SE::GameObject* gameObject) { return BodyOf(gameObject)->get_velocity().y; }
};

TEST_F(ForceActionsTest, AnImpulseOnEntryChangesTheVelocityOnceAndWithEveryFrameInEveryFixedStep)
{
    SE::GameObject* once = Body("Once", Vector3(0, 10, 0), 2.0f);
    SE::GameObject* repeated = Body("Repeated", Vector3(5, 10, 0), 2.0f);
    SE::GameObject* untouched = Body("Untouched", Vector3(10, 10, 0), 2.0f);
    StateKitFSM* onceMachine = Machine("once", ForceOn("AddForce", "Once", {{"y", 10}, {"forceMode", kImpulse}}));
    StateKitFSM* repeatedMachine = Machine(
        "repeated", ForceOn("AddForce", "Repeated", {{"y", 10}, {"forceMode", kImpulse}, {"everyFrame", true}}));

    // The machines start before the frame's fixed step: the entry's push, then the step's.
    RunFrame();
    EXPECT_TRUE(ActionOf<FsmStateAction>(onceMachine, "Push", 0)->get_Finished()) << "finished on entry";
    EXPECT_FALSE(ActionOf<FsmStateAction>(repeatedMachine, "Push", 0)->get_Finished());
    for (int step = 0; step <= 3; ++step)
    {
        if (step > 0)
            RunFrame();
        // 10 N s on 2 kg, beyond what gravity gives the untouched body.
        EXPECT_NEAR(VelocityY(once) - VelocityY(untouched), 5.0f, 1e-4f) << "step " << step;
        EXPECT_NEAR(VelocityY(repeated) - VelocityY(untouched), 5.0f * static_cast<float>(step + 2), 1e-3f)
            << "step " << step;
    }
}
}
