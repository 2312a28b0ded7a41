/*
 * Exercises a PropertyReference, which reaches one member of a component by its name, and a
 * PropertyBinding, which copies a value between two such references. ToolkitBoundValues supplies
 * the plain fields, the read-write property and the read-only property that the references point
 * at, and the fixture's helpers build the objects, references and boxed values. The conversion and
 * accessor tests cover a single reference first. The binding tests then change either side by hand
 * and call Update or Start directly, so each expectation depends on the values left by the calls
 * before it.
 */
#include <string>
#include <vector>

#include "Kits/InterfaceToolkit/Controls/PropertyBinding.h"
#include "ScriptEngine/EngineAssembly.h"
#include "ScriptEngine/Transform.h"
#include "Tests/Kits/InterfaceToolkit/TweenTestSupport.h"

namespace SE = RevazErevav;
using namespace ToolkitTests;

// Members of each kind a binding reads and writes.
class ToolkitBoundValues : public SE::ScriptBehaviour
{
    SCRIPT_CLASS(ToolkitBoundValues, SE::ScriptBehaviour, kGameAssemblyName, "", "ToolkitBoundValues")
public:
    float amount;
    int32_t count;
    ScriptString* text;
    float get_ratio() const { return m_Ratio; }
    void set_ratio(float value) { m_Ratio = value; }
    // With no matching set method this acts as a read-only property, and its constant 9 is easy to
    // recognise if it is ever copied to the wrong side.
    int32_t get_fixedCount() const { return 9; }

private:
    float m_Ratio;
};

SCRIPT_MEMBERS(ToolkitBoundValues)
{
    SCRIPT_FIELD(amount);
    SCRIPT_FIELD(count);
    SCRIPT_FIELD(text);
    SCRIPT_FIELD(m_Ratio).Private();
    SCRIPT_METHOD(get_ratio);
    SCRIPT_METHOD(set_ratio);
    SCRIPT_METHOD(get_fixedCount);
}

namespace
{
class PropertyBindingTest : public TweenTest
{
protected:
    ToolkitBoundValues* NewValues(const char* name) { return NewObject(name)->AddComponent<ToolkitBoundValues>(); }
    // A null name is passed on as a null string instead of going through Text, so a reference with
    // neither target nor name can be built.
    static PropertyReference* Ref(SE::Component* target, const char* name)
    {
        return ScriptNew<PropertyReference>(target, name != nullptr ? Text(name) : nullptr);
    }
    // The overload picks the boxed type, so a call site has to write int32_t{4} or 1.0f
    // deliberately: the tests depend on which of the two arrives.
    static ScriptObject* Boxed(float value) { return ScriptRuntime::BoxValue(ScriptClassOf<float>(), &value); }
    static ScriptObject* Boxed(int32_t value) { return ScriptRuntime::BoxValue(ScriptClassOf<int32_t>(), &value); }
};

TEST_F(PropertyBindingTest, ValuesConvertToWholeNumbersAndTextButNotTheOtherWay)
{
    ToolkitBoundValues* values = NewValues("Values");
    PropertyReference* count = Ref(values, "count");
    struct WholeCase
    {
        float value;
        int32_t stored;
    };
    // 2.4 goes down and 2.5 goes up, so the fraction is neither cut off nor always raised.
    // Rounding halves to even would give 2 and -2 for the last two cases.
    for (const WholeCase& c : {WholeCase{2.4f, 2}, WholeCase{2.5f, 3}, WholeCase{-2.5f, -3}})
    {
        EXPECT_TRUE(count->Set(Boxed(c.value))) << c.value;
        EXPECT_EQ(values->count, c.stored) << c.value << ": halves away from zero";
    }
    EXPECT_TRUE(count->Set(Text("12")));
    EXPECT_EQ(values->count, 12);
    // Text has to be a whole number as it stands: "12.5" is refused, not parsed and rounded as a
    // boxed float would be. The 12 stored just before shows that a refusal writes nothing.
    for (const char* refused : {"12.5", "x", "", "1 2"})
    {
        // A new capture for each text makes the comparison demand exactly one logged line per
        // refusal.
        ScopedLogCapture log;
        EXPECT_FALSE(count->Set(Text(refused))) << refused;
        EXPECT_EQ(values->count, 12) << refused << ": the target stays";
        EXPECT_EQ(log.Lines(), std::vector<std::string>{"Unable to convert System.String to System.Int32"});
    }

    PropertyReference* amount = Ref(values, "amount");
    EXPECT_TRUE(amount->Set(Text("-0.25")));
    EXPECT_EQ(values->amount, -0.25f);
    ScopedLogCapture log;
    EXPECT_FALSE(amount->Set(Boxed(int32_t{4}))) << "no step from a whole number to a float";
    EXPECT_EQ(values->amount, -0.25f);

    PropertyReference* text = Ref(values, "text");
    EXPECT_TRUE(text->Set(Boxed(int32_t{7})));
    EXPECT_EQ(UTF8(values->text), "7");
    // Null is a value that a text member accepts, so Set reports success and clears the "7".
    EXPECT_TRUE(text->Set(nullptr));
    EXPECT_EQ(values->text, nullptr);
}

TEST_F(PropertyBindingTest, PropertiesAreReadAndWrittenThroughTheirMethods)
{
    ToolkitBoundValues* values = NewValues("Values");
    PropertyReference* ratio = Ref(values, "ratio");
    EXPECT_TRUE(ratio->Set(Boxed(0.75f)));
    EXPECT_EQ(values->get_ratio(), 0.75f);
    // ObjectUnbox yields an untyped pointer to the value, so the cast must name the exact boxed
    // type. 0.75 has an exact binary form, which allows plain equality.
    EXPECT_EQ(*static_cast<float*>(ScriptRuntime::ObjectUnbox(ratio->Get())), 0.75f);
    EXPECT_EQ(ScriptRuntime::SystemTypeGetClass(ratio->GetPropertyType()), ScriptClassOf<float>());

    PropertyReference* fixed = Ref(values, "fixedCount");
    EXPECT_EQ(*static_cast<int32_t*>(ScriptRuntime::ObjectUnbox(fixed->Get())), 9);
    // The boxed type matches what the getter returns, so the refusal comes from the absent setter
    // and not from a conversion.
    EXPECT_FALSE(fixed->Set(Boxed(int32_t{1}))) << "no setter";

    // An unknown member name raises nothing: reading gives null and writing gives false.
    PropertyReference* missing = Ref(values, "nothing");
    EXPECT_EQ(missing->Get(), nullptr);
    EXPECT_FALSE(missing->Set(Boxed(1.0f)));
    EXPECT_FALSE(Ref(nullptr, "amount")->get_isValid());
}

TEST_F(PropertyBindingTest, BindingsCopyOneWayOrBothWithTheSourceWinning)
{
    ToolkitBoundValues* from = NewValues("From");
    ToolkitBoundValues* to = NewValues("To");
    PropertyBinding* binding = NewObject("Binding")->AddComponent<PropertyBinding>();
    binding->source = Ref(from, "amount");
    binding->target = Ref(to, "count");
    // 4.6 passes through the float to whole number conversion and arrives as 5.
    from->amount = 4.6f;
    binding->Update();
    EXPECT_EQ(to->count, 5);

    binding->direction = PropertyBinding::Direction::BiDirectional;
    // The source still holds 4.6, so a copy in either direction would show: count would return to
    // 5 or amount would become 1.
    to->count = 1;
    binding->Update();
    EXPECT_EQ(to->count, 1) << "members of different types are never bound both ways";

    // ratio is a float like amount, so two-way copying now applies, and the first update runs from
    // source to target.
    binding->target = Ref(to, "ratio");
    binding->Update();
    EXPECT_EQ(to->get_ratio(), 4.6f);
    // Only the target has moved since the last update, so its 2 travels back to the source.
    to->set_ratio(2.0f);
    binding->Update();
    EXPECT_EQ(from->amount, 2.0f) << "a change on the target side goes back";
    from->amount = 3.0f;
    to->set_ratio(8.0f);
    binding->Update();
    EXPECT_EQ(to->get_ratio(), 3.0f) << "both changed: the source wins";
    EXPECT_EQ(from->amount, 3.0f);

    binding->direction = PropertyBinding::Direction::SourceUpdatesTarget;
    binding->update = PropertyBinding::UpdateCondition::OnStart;
    from->amount = 6.0f;
    binding->Update();
    EXPECT_EQ(to->get_ratio(), 3.0f) << "an OnStart binding does not copy in updates";
    // Start makes the single copy of an OnStart binding and then disables the component.
    binding->Start();
    EXPECT_EQ(to->get_ratio(), 6.0f);
    EXPECT_FALSE(binding->get_enabled());
}

TEST_F(PropertyBindingTest, ATwoWayBindingKeepsTheValueASideCannotTake)
{
    ToolkitBoundValues* from = NewValues("From");
    ToolkitBoundValues* to = NewValues("To");
    PropertyBinding* binding = NewObject("Binding")->AddComponent<PropertyBinding>();
    binding->direction = PropertyBinding::Direction::BiDirectional;
    binding->source = Ref(from, "count");
    binding->target = Ref(to, "fixedCount");
    // Both members are whole numbers, so the rule about differing types does not stop this
    // binding. The 4 cannot be written to the target, which goes on reading 9. The second update
    // checks that this 9 is not then taken for a change on the target side.
    from->count = 4;
    binding->Update();
    binding->Update();
    EXPECT_EQ(from->count, 4) << "the read-only target's value does not come back over the source";

    binding->source = Ref(from, "fixedCount");
    binding->target = Ref(to, "count");
    binding->Update();
    EXPECT_EQ(to->count, 9);
    // The source's 9 has not changed and the 2 cannot be written to it, so repeated updates must
    // leave both sides as they are.
    to->count = 2;
    binding->Update();
    binding->Update();
    EXPECT_EQ(to->count, 2) << "nor the read-only source's over the target";
}

TEST_F(PropertyBindingTest, ReferencesPrintAndCompareByTargetAndName)
{
    SE::Transform* transform = NewObject("Named")->get_transform();
    EXPECT_EQ(UTF8(PropertyReference::ToString(transform, Text("position"))), "Transform.position")
        << "the namespace is cut off";
    EXPECT_EQ(UTF8(Ref(transform, "")->ToString()), "Transform.[property]");
    // Without a target there is no type name to print, so the result is null and not a partial
    // string.
    EXPECT_EQ(PropertyReference::ToString(nullptr, Text("position")), nullptr);

    // Each Ref call makes a new object, so equality here is by content and not by identity.
    EXPECT_TRUE(Ref(transform, "position")->Equals(Ref(transform, "position")));
    EXPECT_FALSE(Ref(transform, "position")->Equals(Ref(transform, "rotation")));
    EXPECT_TRUE(Ref(nullptr, nullptr)->Equals(nullptr)) << "an invalid reference equals none";
    EXPECT_FALSE(Ref(transform, "position")->Equals(nullptr));
    // These two share neither target nor name and still hash alike, so the hash cannot be used to
    // tell references apart.
    EXPECT_EQ(Ref(transform, "a")->GetHashCode(), Ref(nullptr, "b")->GetHashCode());
}
}
