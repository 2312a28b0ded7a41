// Bool, float and integer actions in stored machines: the Parts' tables of results and branches,
// the change watches across frames, and the parallel lists of the switches.
#include <cmath>
#include <limits>

#include "Tests/Kits/StateActions/StateActionsTestSupport.h"

using namespace StateWorks::StateKit;
namespace SE = RevazErevav;

namespace StateActionsTests
{
namespace
{
class LogicActionsTest : public StateActionsTest
{
protected:
    // A machine whose start state runs the action and whose transitions name the events "a" to "d"
    // into states of the same names; the state it is in after the first frame.
    std::string BranchOf(const Json& action)
    {
        Json machine = {{"name", "logic"},
                        {"states",
                         {State("Run", {action},
                                {Transition("a", "A"), Transition("b", "B"), Transition("c", "C"),
                                 Transition("d", "D")}),
                          State("A", Json::array()), State("B", Json::array()), State("C", Json::array()),
                          State("D", Json::array())}}};
        SE::GameObject* owner = NewGameObject("Logic");
        StateKitFSM* component = AddMachine(owner, machine);
        RunFrame();
        return component != nullptr ? ActiveState(component) : "no machine";
    }

    // The value of the variable "result" (of the given type) after one frame of a state that runs
    // the action.
    template <class Variable>
    auto ResultOf(const char* type, const Json& action)
    {
        Json machine = {{"name", "logic"},
                        {"variables", {{{"name", "result"}, {"type", type}}}},
                        {"states", {State("Run", {action})}}};
        StateKitFSM* component = AddMachine(NewGameObject("Logic"), machine);
        RunFrame();
        return static_cast<Variable*>(Variable(component, "result"))->value;
    }
};
}

TEST_F(LogicActionsTest, FloatCompareTakesTheToleranceAsInclusive)
{
    struct Case
    {
        float a, b, tolerance;
        const char* state;
    } cases[] = {{1.0f, 1.05f, 0.05f, "A"}, {1.0f, 1.05f, 0.04f, "B"}, {2.0f, 1.0f, 0.0f, "C"},
                 {1.0f, 1.0f, 0.0f, "A"},   {1.0f, 1.0f, -1.0f, "Run"}};
    for (const Case& test : cases)
        EXPECT_EQ(BranchOf({{"type", "FloatCompare"}, {"float1", test.a}, {"float2", test.b},
                            {"tolerance", test.tolerance}, {"equal", "a"}, {"lessThan", "b"},
                            {"greaterThan", "c"}}),
                  test.state)
            << test.a << " " << test.b << " " << test.tolerance;
}
}
