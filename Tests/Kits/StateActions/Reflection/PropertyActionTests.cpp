// The property actions in stored machines through the player loop: a dotted path into a
// transform's position written and read, and a None parameter that writes nothing.
#include "ScriptEngine/Transform.h"
#include "Tests/Kits/StateActions/StateActionsTestSupport.h"

namespace StateActionsTests
{
namespace
{
using StateWorks::StateKit::FsmFloat;
using StateWorks::StateKit::StateKitFSM;
namespace SE = RevazErevav;

class PropertyActionTest : public StateActionsTest
{
};

// Both actions sit in one state, so list order matters: the write to x runs before the read of y.
// The position is a value, so changing x through the path means storing a whole vector again; y
// and z must come through unchanged.
TEST_F(PropertyActionTest, APathIntoThePositionWritesTheCopyBackAndReadsIt)
{
    SE::GameObject* mover = NewGameObject("Mover");
    mover->get_transform()->set_position(SE::Vector3(1.0f, 2.0f, 3.0f));
    // y starts at -1, a value the transform never holds, so a result of 2 can only come from
    // GetProperty.
    StateKitFSM* component = AddMachine(
        NewGameObject("Writer"),
        Machine("property",
                State("Run", {{{"type", "SetProperty"},
                               {"targetProperty", {{"TargetObject", "@Mover"}, {"PropertyName", "transform.position.x"},
                                                   {"FloatParameter", 4.0}, {"setProperty", true}}}},
                              {{"type", "GetProperty"},
                               {"targetProperty", {{"TargetObject", "@Mover"}, {"PropertyName", "transform.position.y"},
                                                   {"FloatParameter", Bound("y")}}}}}),
                {Var("y", "float", -1.0)}));
    RunFrame();
    // (1, 2, 3) with x replaced by 4 gives (4, 2, 3).
    EXPECT_EQ(mover->get_transform()->get_position(), SE::Vector3(4.0f, 2.0f, 3.0f));
    EXPECT_EQ(ValueOf<FsmFloat>(component, "y"), 2.0f);
}

TEST_F(PropertyActionTest, ANoneParameterWritesNothing)
{
    SE::GameObject* mover = NewGameObject("Mover");
    mover->get_transform()->set_position(SE::Vector3(1.0f, 2.0f, 3.0f));
    // Apart from the None parameter this is the same write as in the test above, with setProperty
    // still true. Any change to x would therefore come from treating None as a number.
    AddMachine(NewGameObject("Writer"),
               Machine("property",
                       State("Run", {{{"type", "SetProperty"},
                                      {"targetProperty", {{"TargetObject", "@Mover"},
                                                          {"PropertyName", "transform.position.x"},
                                                          {"FloatParameter", NoneValue()}, {"setProperty", true}}}}})));
    RunFrame();
    EXPECT_EQ(mover->get_transform()->get_position(), SE::Vector3(1.0f, 2.0f, 3.0f));
}
} // namespace
} // namespace StateActionsTests
