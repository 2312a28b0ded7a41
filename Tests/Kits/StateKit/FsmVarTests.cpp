// FsmVar: the kind-tagged store, its bound variable, and values crossing as boxed script values.
#include "Kits/StateKit/FsmVar.h"
#include "Tests/Kits/StateKit/StateKitTestSupport.h"

namespace
{
namespace SK = StateWorks::StateKit;
using StateKitTests::Text;
using StateKitTests::UTF8;

using StateKitFsmVarTest = StateKitTests::StateKitTest;

// The box's class comes from the static type of the argument, so the spelling of a literal decides
// it: 4.5f gives a boxed float and int32_t(3) a boxed 32-bit integer. The kind checks below depend
// on that difference.
template <class Value>
ScriptObject* Boxed(const Value& value)
{
    return ScriptRuntime::BoxValue(ScriptClassOf<Value>(), &value);
}

// Nothing here compares the box's class with Value, so the caller must name exactly the type that
// was boxed; the result is a copy of the payload.
template <class Value>
Value Unboxed(ScriptObject* boxed)
{
    return *static_cast<Value*>(ScriptRuntime::ObjectUnbox(boxed));
}

TEST_F(StateKitFsmVarTest, FreshRecordIsAnUnnamedFloat)
{
    auto* record = ScriptNew<SK::FsmVar>();
    EXPECT_EQ(record->get_Type(), SK::VariableType::Float);
    EXPECT_FALSE(record->get_IsNone());
    EXPECT_EQ(UTF8(record->DebugString()), "None");
    EXPECT_EQ(UTF8(record->ToString()), "0");
}

TEST_F(StateKitFsmVarTest, SetValueStoresTheKindsValueAndAppliesItToTheBoundVariable)
{
    auto* color = ScriptNew<SK::FsmVar>();
    color->set_Type(SK::VariableType::Color);
    // Fetched before SetValue, so the checks below also show that the existing variable is written
    // in place, not replaced.
    auto* colorVariable = static_cast<SK::FsmColor*>(color->get_NamedVar());
    color->SetValue(Boxed(RevazErevav::Color(0.2f, 0.4f, 0.6f, 0.5f)));
    EXPECT_EQ(colorVariable->value.g, 0.4f);
    // Alpha went in as 0.5 and is 1 in the bound variable, while green arrives unchanged.
    EXPECT_EQ(colorVariable->value.a, 1.0f);

    // No value: the kind's neutral value.
    struct NeutralCase
    {
        SK::VariableType type;
        RevazErevav::Vector4 expected;
    };
    for (const NeutralCase& neutral : {NeutralCase{SK::VariableType::Vector3, {0, 0, 0, 0}},
                                       NeutralCase{SK::VariableType::Quaternion, {0, 0, 0, 1}},
                                       NeutralCase{SK::VariableType::Color, {1, 1, 1, 0}}})
    {
        auto* record = ScriptNew<SK::FsmVar>();
        record->set_Type(neutral.type);
        // Filled with fives first, because a fresh store could already equal an all-zero neutral
        // value and the check would prove nothing.
        record->vector4Value = RevazErevav::Vector4(5, 5, 5, 5);
        record->SetValue(nullptr);
        EXPECT_EQ(record->vector4Value, neutral.expected) << static_cast<int>(neutral.type);
    }

    auto* number = ScriptNew<SK::FsmVar>();
    number->floatValue = 2.0f;
    // An integer is not widened to float: the call raises, and the 2.0 stored beforehand must
    // survive it.
    EXPECT_THROW(number->SetValue(Boxed(int32_t(3))), ScriptThrownException);
    EXPECT_EQ(number->floatValue, 2.0f);
    number->SetValue(Boxed(4.5f));
    EXPECT_EQ(Unboxed<float>(number->GetValue()), 4.5f);
    EXPECT_EQ(static_cast<SK::FsmFloat*>(number->get_NamedVar())->value, 4.5f);

    auto* text = ScriptNew<SK::FsmVar>();
    text->set_Type(SK::VariableType::String);
    // The String kind answers a mismatched box differently from Float: nothing is raised and the
    // stored text is null.
    text->SetValue(Boxed(int32_t(3)));
    EXPECT_EQ(text->stringValue, nullptr);
}

TEST_F(StateKitFsmVarTest, BindingAVariableTakesItsKindNameFlagAndValue)
{
    auto* count = ScriptNew<SK::FsmInt>(Text("count"));
    count->value = 9;
    auto* record = ScriptNew<SK::FsmVar>();
    record->set_NamedVar(count);
    EXPECT_EQ(record->get_Type(), SK::VariableType::Int);
    EXPECT_EQ(UTF8(record->variableName), "count");
    EXPECT_TRUE(record->useVariable);
    EXPECT_EQ(record->intValue, 9);
    EXPECT_EQ(record->get_NamedVar(), count);
    EXPECT_EQ(UTF8(record->DebugString()), "count: 9");

    // The same kind again keeps the variable; another kind makes a fresh one from the store.
    record->set_Type(SK::VariableType::Int);
    EXPECT_EQ(record->get_NamedVar(), count);
    record->set_Type(SK::VariableType::Bool);
    EXPECT_NE(record->get_NamedVar(), count);
    // The static type is only the base variable, so the runtime class is what shows that a bool
    // variable was made.
    EXPECT_EQ(ScriptRuntime::ObjectGetClass(record->get_NamedVar()), ScriptClassOf<SK::FsmBool>());

    // A copy reads its values from the source's variable and shares nothing.
    count->value = 11;
    auto* copy = ScriptNew<SK::FsmVar>(ScriptNew<SK::FsmVar>(count));
    EXPECT_EQ(copy->intValue, 11);
    EXPECT_NE(copy->get_NamedVar(), count);

    // A kind outside the enumeration is refused.
    record->type = static_cast<SK::VariableType>(40);
    EXPECT_THROW(record->GetValue(), ScriptThrownException);
}
}
