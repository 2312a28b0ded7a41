// Random, weighted selection, per-second, blink and flicker actions in stored machines: weights of
// 0 never chosen, no choice leaving the store, bounds, and the on/off phases frame by frame.
#include "Tests/Kits/StateActions/StateActionsTestSupport.h"

using namespace StateWorks::StateKit;
namespace SE = RevazErevav;

namespace StateActionsTests
{
namespace
{
class RandomActionsTest : public StateActionsTest
{
protected:
    // The log of a state that runs the action and appends "pick" on each visit: one in the first
    // frame's Start and one in each frame's update.
    std::string PicksOver(Json action, int frames)
    {
        StateKitFSM* component = AddMachine(
            NewGameObject("Picker"),
            Machine("picker",
                    {State("Pick",
                           {action,
                            {{"type", "BuildString"}, {"stringParts", {Bound("log"), Bound("pick")}}, {"separator", ""},
                             {"storeResult", Bound("log")}},
                            {{"type", "NextFrameEvent"}, {"sendEvent", "again"}}},
                           {Transition("again", "Pick")})},
                    {Var("log", "string", ""), Var("pick", "string", "-")}));
        RunFrames(frames);
        return UTF8(ValueOf<FsmString>(component, "log"));
    }

    // Whether the lamp was active after each frame.
    std::string PhasesOf(Json action, int frames)
    {
        const std::string name = "Lamp" + std::to_string(++m_Lamps);
        SE::GameObject* lamp = NewGameObject(name.c_str());
        action["gameObject"] = {{"ownerOption", 1}, {"gameObject", "@" + name}};
        action["rendererOnly"] = false;
        AddMachine(NewGameObject("Switcher"), Machine("switcher", {State("Run", {action})}));
        std::string phases;
        for (int frame = 0; frame < frames; ++frame)
        {
            RunFrame();
            phases += lamp->get_activeSelf() ? '1' : '0';
        }
        return phases;
    }

    int m_Lamps = 0;
};
}

TEST_F(RandomActionsTest, AWeightOfZeroIsNeverChosenAndNoChoiceLeavesTheStore)
{
    const std::string picks = PicksOver({{"type", "SelectRandomString"}, {"strings", {"a", "b", "c"}},
                                         {"weights", {1.0, 0.0, 1.0}}, {"storeString", Bound("pick")}},
                                        40);
    EXPECT_EQ(picks.find('b'), std::string::npos) << picks;
    EXPECT_NE(picks.find('a'), std::string::npos) << picks;
    EXPECT_NE(picks.find('c'), std::string::npos) << picks;
    // All weights 0, or a weight past the items: nothing is stored.
    EXPECT_EQ(PicksOver({{"type", "SelectRandomString"}, {"strings", {"a", "b"}}, {"weights", {0.0, 0.0}},
                         {"storeString", Bound("pick")}},
                        3),
              "----");
    EXPECT_EQ(PicksOver({{"type", "SelectRandomString"}, {"strings", {"a"}}, {"weights", {0.0, 1.0}},
                         {"storeString", Bound("pick")}},
                        3),
              "----");
}

TEST_F(RandomActionsTest, DrawsStayInsideTheirBounds)
{
    StateKitFSM* component = RunInState(
        {{{"type", "RandomInt"}, {"min", 5}, {"max", 5}, {"inclusiveMax", true}, {"storeResult", Bound("five")}},
         {{"type", "RandomInt"}, {"min", 1}, {"max", 2}, {"storeResult", Bound("one")}},
         {{"type", "RandomFloat"}, {"min", 2.0}, {"max", 3.0}, {"storeResult", Bound("between")}},
         {{"type", "SelectRandomVector3"}, {"vector3Array", {{1, 2, 3}}}, {"weights", {1.0}},
          {"storeVector3", Bound("vector")}},
         {{"type", "PerSecond"}, {"floatValue", 90.0}, {"storeResult", Bound("perSecond")}}},
        {Var("five", "int", 0), Var("one", "int", 0), Var("between", "float", 0.0), Var("vector", "vector3", {0, 0, 0}),
         Var("perSecond", "float", 0.0)});
    EXPECT_EQ(ValueOf<FsmInt>(component, "five"), 5);
    EXPECT_EQ(ValueOf<FsmInt>(component, "one"), 1);
    EXPECT_GE(ValueOf<FsmFloat>(component, "between"), 2.0f);
    EXPECT_LE(ValueOf<FsmFloat>(component, "between"), 3.0f);
    EXPECT_EQ(ValueOf<FsmVector3>(component, "vector").z, 3.0f);
    EXPECT_FLOAT_EQ(ValueOf<FsmFloat>(component, "perSecond"), 1.8f);

    // Both values come up over many draws.
    std::string draws;
    for (int i = 0; i < 100; ++i)
    {
        StateKitFSM* coin = RunInState({{{"type", "RandomBool"}, {"storeResult", Bound("coin")}}}, {Var("coin", "bool", false)});
        draws += ValueOf<FsmBool>(coin, "coin") ? 't' : 'f';
        coin->set_enabled(false);
    }
    EXPECT_NE(draws.find('t'), std::string::npos);
    EXPECT_NE(draws.find('f'), std::string::npos);
}

TEST_F(RandomActionsTest, BlinkAlternatesItsPhasesAndATimeOnOfZeroShowsOneFrame)
{
    SetFrameTime(0.125f);
    // Off for half a second (a timer equal to the phase's time is not past it), then on as long.
    EXPECT_EQ(PhasesOf({{"type", "Blink"}}, 12), "000011111000");
    EXPECT_EQ(PhasesOf({{"type", "Blink"}, {"timeOn", 0.0}}, 11), "00001000001");
}

TEST_F(RandomActionsTest, FlickerWithNoChanceOfOnSwitchesOffAfterItsFirstPeriod)
{
    SetFrameTime(0.125f);
    EXPECT_EQ(PhasesOf({{"type", "Flicker"}, {"amountOn", 0.0}}, 4), "0000");
    EXPECT_EQ(PhasesOf({{"type", "Flicker"}, {"amountOn", 1.5}}, 4), "1111");
}
}
