// Typed variables and variable sets: constants, named and unset variables, copies, lookups by
// exact name with the globals as fallback, laying values over a set.
#include <string>

#include "Kits/StateKit/FsmVariables.h"
#include "Kits/StateKit/StateKitFSM.h"
#include "Kits/StateKit/StateKitGlobals.h"
#include "ScriptEngine/RectTransform.h"
#include "ScriptEngine/Transform.h"
#include "Tests/Kits/StateKit/StateKitTestSupport.h"

using namespace StateWorks::StateKit;
using StateKitTests::Text;
using StateKitTests::UTF8;

namespace
{
using StateKitVariableTest = StateKitTests::StateKitTest;

// Makes one new variable per name, in list order, so a test can reach each by its position. A
// repeated name gives two separate objects, which the override test uses with {"hp", "hp"}. No
// value is set here, so each variable starts at its kind's default.
template <class T>
ScriptArrayOf<T*>* VariablesNamed(std::initializer_list<const char*> names)
{
    ScriptArrayOf<T*>* array = ScriptNewArray<T*>(static_cast<int32_t>(names.size()));
    int32_t i = 0;
    for (const char* name : names)
        (*array)[i++] = ScriptNew<T>(Text(name));
    return array;
}
}

TEST_F(StateKitVariableTest, NameDecidesConstantNamedOrUnset)
{
    // An empty name makes a constant, so the constructor leaves useVariable off and the value
    // itself counts.
    auto* constant = ScriptNew<FsmFloat>(Text(""));
    auto* named = ScriptNew<FsmFloat>(Text("speed"));
    // Built just like the constant. Only the flag turned on afterwards makes it unset: none means
    // a variable is wanted but no name is given.
    auto* unset = ScriptNew<FsmFloat>(Text(""));
    unset->useVariable = true;
    EXPECT_FALSE(constant->useVariable);
    EXPECT_FALSE(constant->get_IsNone());
    EXPECT_TRUE(named->useVariable);
    EXPECT_TRUE(named->get_UsesVariable());
    EXPECT_FALSE(named->get_IsNone());
    EXPECT_TRUE(unset->get_IsNone());

    EXPECT_EQ(UTF8(ScriptNew<FsmString>(Text("label"))->value), "");
    // The pointer is checked as well as the text, so a fresh string variable is known to hold an
    // empty string object and not null.
    EXPECT_NE(ScriptNew<FsmString>(Text("label"))->value, nullptr);
    // A colour starts as opaque black, with alpha 1, while a quaternion starts with w at 0 and so
    // is not the identity rotation, whose w is 1.
    RevazErevav::Color black = ScriptNew<FsmColor>()->value;
    EXPECT_EQ(black.a, 1.0f);
    EXPECT_EQ(black.r, 0.0f);
    EXPECT_EQ(ScriptNew<FsmQuaternion>(Text("q"))->value.w, 0.0f);
}

TEST_F(StateKitVariableTest, CopyKeepsEverythingButIsItsOwnObject)
{
    // The name given here already turns useVariable on, which is why the copy is expected to have
    // it although the test never sets it.
    auto* source = ScriptNew<FsmInt>(Text("hp"));
    source->tooltip = Text("health");
    source->showInInspector = true;
    source->networkSync = true;
    source->value = 5;
    auto* copy = ScriptNew<FsmInt>(source);
    // Written after the copy is made: if the two shared their value, the source would read 9 below
    // instead of 5.
    copy->value = 9;
    EXPECT_EQ(UTF8(copy->name), "hp");
    EXPECT_EQ(UTF8(copy->tooltip), "health");
    EXPECT_TRUE(copy->useVariable && copy->showInInspector && copy->networkSync);
    EXPECT_EQ(source->value, 5);
}

// Scripts reach the tooltip and the flags by name, the network flag also through the interface.
TEST_F(StateKitVariableTest, TooltipAndFlagsAreReachableByName)
{
    auto* variable = ScriptNew<FsmInt>(Text("hp"));
    // Looks a method up by name in the declaring class, then has the runtime pick the variable's
    // own implementation of it, so a method declared on the interface or the base class still runs
    // the right body. Only the name is compared, so the first method of that name is taken.
    const auto call = [&](ScriptClass* declaring, const char* name, void* argument) -> ScriptObject* {
        for (int i = 0; i < ScriptRuntime::ClassGetMethodCount(declaring); ++i)
        {
            ScriptMethod* method = ScriptRuntime::ClassGetMethod(declaring, i);
            if (std::string(ScriptRuntime::MethodGetName(method)) != name)
                continue;
            // An argument is passed as the runtime expects it: the address of a plain value, as
            // with &on, or the object itself for a reference, as with the tooltip text. A null
            // argument stands for a method without parameters, so this helper cannot pass a null
            // reference.
            void* args[] = {argument};
            ScriptObject* exception = nullptr;
            ScriptObject* result = ScriptRuntime::Invoke(ScriptRuntime::ObjectGetVirtualMethod(variable, method),
                                                         variable, argument != nullptr ? args : nullptr, &exception);
            EXPECT_EQ(exception, nullptr) << name;
            return result;
        }
        ADD_FAILURE() << "no method " << name;
        return nullptr;
    };
    // The runtime returns a bool boxed in an object. A null result reads as false, so a failed
    // call shows up as a failed expectation and not as a crash on unboxing.
    const auto flag = [](ScriptObject* boxed) {
        return boxed != nullptr && *static_cast<bool*>(ScriptRuntime::ObjectUnbox(boxed));
    };
    bool on = true;
    // Set through the interface, then read both from the field and through the interface, so the
    // accessors are known to work on the field and not on storage of their own.
    call(ScriptClassOf<INamedVariable>(), "set_NetworkSync", &on);
    EXPECT_TRUE(variable->networkSync);
    EXPECT_TRUE(flag(call(ScriptClassOf<INamedVariable>(), "get_NetworkSync", nullptr)));
    call(ScriptClassOf<NamedVariable>(), "set_ShowInInspector", &on);
    EXPECT_TRUE(flag(call(ScriptClassOf<NamedVariable>(), "get_ShowInInspector", nullptr)));
    call(ScriptClassOf<NamedVariable>(), "set_Tooltip", Text("health"));
    EXPECT_EQ(UTF8(static_cast<ScriptString*>(call(ScriptClassOf<NamedVariable>(), "get_Tooltip", nullptr))),
              "health");
}

TEST_F(StateKitVariableTest, TextFormsAndOrdering)
{
    EXPECT_EQ(UTF8(FsmBool::op_Implicit(true)->ToString()), "True");
    EXPECT_EQ(UTF8(FsmFloat::op_Implicit(1.5f)->ToString()), "1.5");
    // Vectors print one decimal, with a half rounded up: 2.25 becomes 2.3. Colours print three
    // decimals.
    EXPECT_EQ(UTF8(FsmVector2::op_Implicit(RevazErevav::Vector2{1.0f, 2.25f})->ToString()), "(1.0, 2.3)");
    EXPECT_EQ(UTF8(FsmColor::op_Implicit(RevazErevav::Color{1, 0, 0, 1})->ToString()),
              "RGBA(1.000, 0.000, 0.000, 1.000)");
    EXPECT_EQ(UTF8(ScriptNew<FsmGameObject>()->ToString()), "None");
    // Variables order by name, so "b" comes after "a" and the result is positive. Compared with an
    // FsmEventData the answer is 0, with no exception raised.
    EXPECT_GT(ScriptNew<FsmFloat>(Text("b"))->CompareTo(ScriptNew<FsmFloat>(Text("a"))), 0);
    EXPECT_EQ(ScriptNew<FsmFloat>(Text("b"))->CompareTo(ScriptNew<FsmEventData>()), 0);
}

TEST_F(StateKitVariableTest, ObjectVariableResolvesItsTypeByName)
{
    // Without a type name the accepted type falls back to the base object class, and the name is
    // reported in full, with its namespace.
    auto* unnamed = ScriptNew<FsmObject>();
    EXPECT_EQ(unnamed->GetObjectType(), ScriptClassOf<RevazErevav::Object>());
    EXPECT_EQ(UTF8(unnamed->get_TypeName()), "RevazErevav.Object");

    auto* unknown = ScriptNew<FsmObject>();
    // A name that matches no class answers null and not the base class, so a caller must expect
    // null from GetObjectType.
    unknown->typeName = Text("Nowhere.NoSuchType");
    EXPECT_EQ(unknown->GetObjectType(), nullptr);

    auto* material = ScriptNew<FsmMaterial>(Text("m"));
    EXPECT_EQ(UTF8(material->get_TypeName()), "RevazErevav.Object");
}

// A new accepted type keeps a held object of the same line of classes, either way up, and
// lets go of any other.
TEST_F(StateKitVariableTest, ObjectTypeKeepsOnlyARelatedObject)
{
    RevazErevav::GameObject* holder =
        AddMachine(NewGameObject("Holder"), StateKitTests::BuildMachine("M", {{"S", {}, {}}}))->get_gameObject();
    RevazErevav::Transform* transform = holder->get_transform();
    // Each row gives the new accepted type, the object held beforehand and whether it should stay.
    // Component lies above Transform and RectTransform below it, so both keep the transform.
    // GameObject and Transform are on separate lines, so each lets go of the other's object.
    const struct
    {
        ScriptClass* type;
        RevazErevav::Object* held;
        bool kept;
    } rows[] = {
        {ScriptClassOf<RevazErevav::Component>(), transform, true},
        {ScriptClassOf<RevazErevav::RectTransform>(), transform, true},
        {ScriptClassOf<RevazErevav::Transform>(), transform, true},
        {ScriptClassOf<RevazErevav::GameObject>(), transform, false},
        {ScriptClassOf<RevazErevav::Transform>(), holder, false},
        {nullptr, holder, true},
    };
    for (const auto& row : rows)
    {
        // A null type stands for the base object class. The type and the name expected afterwards
        // are therefore that class's, and the game object held in that row stays.
        ScriptClass* accepted = row.type != nullptr ? row.type : ScriptClassOf<RevazErevav::Object>();
        SCOPED_TRACE(ScriptRuntime::ClassGetFullName(accepted));
        // A new variable for each row, so that a value dropped in one row cannot affect the next.
        auto* variable = ScriptNew<FsmObject>(Text("thing"));
        variable->value = row.held;
        variable->SetObjectType(row.type);
        EXPECT_EQ(variable->value.Get() != nullptr, row.kept);
        EXPECT_EQ(variable->GetObjectType(), accepted);
        EXPECT_EQ(UTF8(variable->get_TypeName()), ScriptRuntime::ClassGetFullName(accepted));
    }
}

TEST_F(StateKitVariableTest, LookupsTakeTheFirstKindInOrderThenTheGlobals)
{
    // "a" exists as an int and as a float. The lookup without a kind finds the float although the
    // ints were assigned first, so the order of kinds is fixed and floats come before ints.
    auto* set = ScriptNew<FsmVariables>();
    set->intVariables = VariablesNamed<FsmInt>({"a"});
    set->floatVariables = VariablesNamed<FsmFloat>({"a", "speed"});
    // "speed" is in both sets and "gravity" only in the globals, which separates the set's own
    // variable winning from the fallback being used.
    StateKitGlobals::Instance()->variables->floatVariables = VariablesNamed<FsmFloat>({"gravity", "speed"});

    EXPECT_EQ(set->GetVariable(Text("a")), (*set->floatVariables)[0]);
    EXPECT_EQ(set->FindFsmInt(Text("a")), (*set->intVariables)[0]);
    EXPECT_EQ(set->GetFsmFloat(Text("speed")), (*set->floatVariables)[1]);
    // Case counts: "speed" exists in the set and in the globals, yet "Speed" is found in neither.
    EXPECT_EQ(set->GetVariable(Text("Speed")), nullptr);

    // The Get lookups go on to the globals, while the Find lookups stop at the set and answer
    // null. Code that must not touch shared variables needs the Find form.
    FsmFloat* gravity = (*StateKitGlobals::Instance()->variables->floatVariables)[0];
    EXPECT_EQ(set->GetVariable(Text("gravity")), gravity);
    EXPECT_EQ(set->GetFsmFloat(Text("gravity")), gravity);
    EXPECT_EQ(set->FindVariable(Text("gravity")), nullptr);
    EXPECT_EQ(set->FindFsmFloat(Text("gravity")), nullptr);

    // A name found nowhere gives a new variable from GetFsmFloat, not null. It is not added to the
    // set, so each call makes another one, and a value written to it is not seen by the next
    // lookup. An empty name gives a constant.
    FsmFloat* missing = set->GetFsmFloat(Text("missing"));
    EXPECT_TRUE(missing->useVariable);
    EXPECT_NE(set->GetFsmFloat(Text("missing")), missing);
    EXPECT_FALSE(set->Contains(missing));
    EXPECT_FALSE(set->GetFsmFloat(Text(""))->useVariable);

    // A set with no arrays at all still answers: the property gives an empty array, and the lookup
    // passes over the absent kinds to the globals.
    auto* empty = ScriptNew<FsmVariables>();
    EXPECT_EQ(empty->get_TextureVariables()->GetLength(), 0);
    EXPECT_EQ(empty->GetVariable(Text("gravity")), gravity);
}

TEST_F(StateKitVariableTest, ArrayPropertySettersReplaceWhatLookupsSee)
{
    auto* set = ScriptNew<FsmVariables>();
    set->floatVariables = VariablesNamed<FsmFloat>({"hp"});
    // The setter keeps the very array it is given, so the getter returns the same pointer, and the
    // old names go with the old array.
    ScriptArrayOf<FsmFloat*>* replacement = VariablesNamed<FsmFloat>({"speed"});
    set->set_FloatVariables(replacement);
    EXPECT_EQ(set->get_FloatVariables(), replacement);
    EXPECT_EQ(set->FindFsmFloat(Text("speed")), (*replacement)[0]);
    EXPECT_EQ(set->FindFsmFloat(Text("hp")), nullptr);

    ScriptArrayOf<FsmTexture*>* textures = VariablesNamed<FsmTexture>({"skin"});
    set->set_TextureVariables(textures);
    EXPECT_EQ(set->FindFsmTexture(Text("skin")), (*textures)[0]);
    // None makes the kind absent again: the property answers the shared empty array.
    set->set_FloatVariables(nullptr);
    EXPECT_EQ(set->get_FloatVariables()->GetLength(), 0);
    // "speed" was found a few lines above, so this also shows that a lookup does not hold on to an
    // earlier result.
    EXPECT_EQ(set->FindFsmFloat(Text("speed")), nullptr);

    EXPECT_EQ(FsmVariables::get_GlobalsComponent(), StateKitGlobals::Instance());
    EXPECT_EQ(FsmVariables::get_GlobalsComponent()->variables, FsmVariables::get_GlobalVariables());
    EXPECT_FALSE(FsmVariables::get_GlobalVariablesSynced());
}

TEST_F(StateKitVariableTest, CopiedSetChangesIndependently)
{
    auto* set = ScriptNew<FsmVariables>();
    set->floatVariables = VariablesNamed<FsmFloat>({"hp"});
    // Copying a set makes new variables, not just a new array around the same ones, so writing 3
    // to the copy leaves the source at 0. A kind the source lacks stays null in the copy.
    auto* copy = ScriptNew<FsmVariables>(set);
    (*copy->floatVariables)[0]->value = 3.0f;
    EXPECT_EQ((*set->floatVariables)[0]->value, 0.0f);
    EXPECT_NE((*copy->floatVariables)[0], (*set->floatVariables)[0]);
    EXPECT_EQ(copy->intVariables, nullptr);
}

TEST_F(StateKitVariableTest, OverrideMovesValuesIntoExposedVariablesOfTheSameName)
{
    auto* own = ScriptNew<FsmVariables>();
    // Two floats share the name and only the first is exposed; an exposed int has the same name
    // too. A value should move only where name, kind and exposure all agree, so 5 may reach one of
    // these three variables.
    own->floatVariables = VariablesNamed<FsmFloat>({"hp", "hp"});
    (*own->floatVariables)[0]->showInInspector = true;
    own->intVariables = VariablesNamed<FsmInt>({"hp"});
    (*own->intVariables)[0]->showInInspector = true;
    auto* source = ScriptNew<FsmVariables>();
    // The source variable is not marked as exposed, since it is the receiving variable's flag that
    // decides.
    source->floatVariables = VariablesNamed<FsmFloat>({"hp"});
    (*source->floatVariables)[0]->value = 5.0f;

    own->OverrideVariableValues(source);
    EXPECT_EQ((*own->floatVariables)[0]->value, 5.0f);
    EXPECT_EQ((*own->floatVariables)[1]->value, 0.0f);
    EXPECT_EQ((*own->intVariables)[0]->value, 0);

    // No source set is a script's null reference, with nothing written.
    std::string raised = "nothing";
    // The text starts as "nothing", so if no exception comes the comparison below fails with a
    // readable value.
    try
    {
        own->OverrideVariableValues(nullptr);
    }
    catch (const ScriptThrownException& thrown)
    {
        raised = ScriptRuntime::ClassGetName(ScriptRuntime::ObjectGetClass(thrown.GetException()));
    }
    EXPECT_EQ(raised, "NullReferenceException");
    EXPECT_EQ((*own->floatVariables)[0]->value, 5.0f);
}

// Applying by position onto a set too short for the source writes nothing and says so, instead
// of leaving the earlier kinds written and failing at the first missing position.
TEST_F(StateKitVariableTest, ApplyRefusesATargetShorterInAnyKind)
{
    // One float and two strings. The shorter target has room for the float but not for the second
    // string, so a check made only on reaching each kind would already have written 2 into "x".
    auto* source = ScriptNew<FsmVariables>();
    source->floatVariables = VariablesNamed<FsmFloat>({"a"});
    (*source->floatVariables)[0]->value = 2.0f;
    source->stringVariables = VariablesNamed<FsmString>({"s", "t"});

    auto* shorter = ScriptNew<FsmVariables>();
    shorter->floatVariables = VariablesNamed<FsmFloat>({"x"});
    shorter->stringVariables = VariablesNamed<FsmString>({"y"});
    shorter->ApplyVariableValues(source);
    EXPECT_EQ((*shorter->floatVariables)[0]->value, 0.0f);
    // This one must stop the test when it fails, because the next line reads the first message.
    ASSERT_EQ(ConsoleTexts('E').size(), 1u);
    EXPECT_NE(ConsoleTexts('E')[0].find("ApplyVariableValues"), std::string::npos);

    // A longer target is accepted, as with two floats against one. Position alone pairs the
    // variables: "a" goes to "x" and "t" to "w". Only the value is taken over, so the target keeps
    // its own names.
    auto* fitting = ScriptNew<FsmVariables>();
    fitting->floatVariables = VariablesNamed<FsmFloat>({"x", "z"});
    fitting->stringVariables = VariablesNamed<FsmString>({"y", "w"});
    (*source->stringVariables)[1]->value = Text("two");
    fitting->ApplyVariableValues(source);
    EXPECT_EQ((*fitting->floatVariables)[0]->value, 2.0f);
    EXPECT_EQ(UTF8((*fitting->stringVariables)[1]->value), "two");
    EXPECT_EQ(UTF8((*fitting->stringVariables)[1]->name), "w");
}

// Each variable class gives its own kind's array, matched exactly (a material is not an object);
// any other class a new empty array.
TEST_F(StateKitVariableTest, NamesOfAKindAreThatKindsArray)
{
    // Every kind gets an array of its own, as AsArray is called on each below. Since the arrays
    // are compared by pointer, a class answered with another kind's array is caught.
    auto* set = ScriptNew<FsmVariables>();
    set->floatVariables = VariablesNamed<FsmFloat>({"f"});
    set->intVariables = VariablesNamed<FsmInt>({"i"});
    set->boolVariables = VariablesNamed<FsmBool>({"b"});
    set->stringVariables = VariablesNamed<FsmString>({"s"});
    set->vector2Variables = VariablesNamed<FsmVector2>({"v2"});
    set->vector3Variables = VariablesNamed<FsmVector3>({"v3"});
    set->rectVariables = VariablesNamed<FsmRect>({"r"});
    set->quaternionVariables = VariablesNamed<FsmQuaternion>({"q"});
    set->objectVariables = VariablesNamed<FsmObject>({"o"});
    set->materialVariables = VariablesNamed<FsmMaterial>({"m"});
    set->textureVariables = VariablesNamed<FsmTexture>({"t"});
    set->colorVariables = VariablesNamed<FsmColor>({"c"});
    set->gameObjectVariables = VariablesNamed<FsmGameObject>({"g"});
    const std::pair<ScriptClass*, ScriptArray*> kinds[] = {
        {ScriptClassOf<FsmFloat>(), set->floatVariables->AsArray()},
        {ScriptClassOf<FsmInt>(), set->intVariables->AsArray()},
        {ScriptClassOf<FsmBool>(), set->boolVariables->AsArray()},
        {ScriptClassOf<FsmString>(), set->stringVariables->AsArray()},
        {ScriptClassOf<FsmVector2>(), set->vector2Variables->AsArray()},
        {ScriptClassOf<FsmVector3>(), set->vector3Variables->AsArray()},
        {ScriptClassOf<FsmRect>(), set->rectVariables->AsArray()},
        {ScriptClassOf<FsmQuaternion>(), set->quaternionVariables->AsArray()},
        {ScriptClassOf<FsmObject>(), set->objectVariables->AsArray()},
        {ScriptClassOf<FsmMaterial>(), set->materialVariables->AsArray()},
        {ScriptClassOf<FsmTexture>(), set->textureVariables->AsArray()},
        {ScriptClassOf<FsmColor>(), set->colorVariables->AsArray()},
        {ScriptClassOf<FsmGameObject>(), set->gameObjectVariables->AsArray()},
    };
    for (const auto& [kind, array] : kinds)
        EXPECT_EQ(set->GetNames(kind), array) << ScriptRuntime::ClassGetName(kind);
    // The variables' common base class is no kind of its own. It gives an empty array, and a
    // different one at each call, so nothing a caller does to it can reach the set.
    ScriptArray* other = set->GetNames(ScriptClassOf<NamedVariable>());
    EXPECT_EQ(other->GetLength(), 0);
    EXPECT_NE(set->GetNames(ScriptClassOf<NamedVariable>()), other);
}
