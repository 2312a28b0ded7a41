/*
 * Checks small helpers of the sprite kit: the remainder and array access that raise script
 * exceptions, and the utility class's destroy, activate and undo-group calls. Both tests run on
 * the Sk2dTest fixture, and Raised turns a script exception into text that can be compared.
 */
#include "Kits/Sk2d/Sk2dUtil.h"
#include "Tests/Kits/Sk2d/Sk2dTestSupport.h"

namespace SE = RevazErevav;
using namespace Sk2dTests;

namespace
{
class Sk2dKitTest : public Sk2dTest
{
};

TEST_F(Sk2dKitTest, RemaindersTakeTheDividendsSignAndAZeroDivisorRaises)
{
    struct Case
    {
        int32_t dividend, divisor, remainder;
    };
    // INT32_MIN % -1 is undefined in plain C++, because the quotient 2^31 does not fit, so
    // Remainder must give 0 for it.
    for (const Case& c : {Case{7, 4, 3}, Case{-7, 4, -3}, Case{7, -4, 3}, Case{-8, 4, 0}, Case{INT32_MIN, -1, 0}})
        EXPECT_EQ(Sk2d::Remainder(c.dividend, c.divisor), c.remainder) << c.dividend << " % " << c.divisor;
    EXPECT_EQ(Raised([] { Sk2d::Remainder(3, 0); }), "Exception: Attempted to divide by zero.");
    EXPECT_EQ(Raised([] { Sk2d::At(static_cast<ScriptArrayOf<int32_t>*>(nullptr), 0); }), "NullReferenceException: Object reference not set to an instance of an object");
    auto* two = ScriptNewArray<int32_t>(2);
    EXPECT_EQ(Raised([&] { Sk2d::At(two, 2); }), "IndexOutOfRangeException: Array index is out of range.");
    EXPECT_EQ(Raised([&] { Sk2d::At(two, -1); }), "IndexOutOfRangeException: Array index is out of range.");
}

TEST_F(Sk2dKitTest, UtilitiesLeaveUnsetObjectsAndUnchangedFlagsAlone)
{
    sk2dUtil::DestroyImmediate(nullptr);
    SE::GameObject* gameObject = NewGameObject("Util");
    auto* filter = gameObject->AddComponent<SE::MeshFilter>();
    sk2dUtil::DestroyImmediate(filter);
    EXPECT_FALSE(SE::Object::op_Implicit(filter));
    // The wrapper pointer outlives the destroyed component, so this call gets a dead but non-null
    // object and must ignore it.
    sk2dUtil::DestroyImmediate(filter);

    for (bool active : {true, true, false, false, true})
    {
        sk2dUtil::SetActive(gameObject, active);
        EXPECT_EQ(gameObject->get_activeSelf(), active);
    }
    // TearDown does not reset the undo flag or the label, so both are saved here and put back at
    // the end.
    const bool undo = sk2dUtil::get_UndoEnabled();
    ScriptString* label = sk2dUtil::s_Label;
    sk2dUtil::BeginGroup(Text("Paint"));
    EXPECT_TRUE(sk2dUtil::get_UndoEnabled());
    EXPECT_EQ(UTF8(sk2dUtil::s_Label), "Paint");
    sk2dUtil::EndGroup();
    EXPECT_EQ(UTF8(sk2dUtil::s_Label), "");
    EXPECT_TRUE(sk2dUtil::get_UndoEnabled()) << "ending a group leaves the flag";
    sk2dUtil::set_UndoEnabled(undo);
    sk2dUtil::s_Label = label;
}
}
