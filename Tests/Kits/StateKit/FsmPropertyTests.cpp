// FsmProperty: dotted member paths on a component of the game's own, read into and written from
// the typed parameters, with value-type levels written back through their properties.
#include "Kits/StateKit/ActionData.h"
#include "Kits/StateKit/FsmProperty.h"
#include "Kits/StateKit/FsmVariables.h"
#include "Tests/Kits/StateKit/ParameterTestActions.h"
#include "Tests/Kits/StateKit/StateKitTestSupport.h"

namespace StateKitTests
{
enum class PropertyMood : int32_t
{
    Calm = 0,
    Brave = 5,
    Wild = 9,
};
}
SCRIPT_ENUM(StateKitTests::PropertyMood, kGameAssemblyName, "StateKitTests", "PropertyMood");

namespace StateKitTests
{
SCRIPT_ENUM_MEMBERS(PropertyMood)
{
    SCRIPT_ENUM_MEMBER(Calm);
    SCRIPT_ENUM_MEMBER(Brave);
    SCRIPT_ENUM_MEMBER(Wild);
}

struct PropertyPose
{
    SCRIPT_STRUCT(PropertyPose, kGameAssemblyName, "StateKitTests", "PropertyPose")
public:
    RevazErevav::Vector3 position;
    float yaw;
};

// Its vectors are reached only through properties, so a write is seen only when written back.
class PropertyTarget : public RevazErevav::ScriptBehaviour
{
    SCRIPT_CLASS(PropertyTarget, RevazErevav::ScriptBehaviour, kGameAssemblyName, "StateKitTests", "PropertyTarget")
public:
    RevazErevav::Vector3 get_pos() const { return m_Pos; }
    void set_pos(RevazErevav::Vector3 value)
    {
        m_Pos = value;
        ++writes;
    }
    PropertyPose get_pose() const { return m_Pose; }
    void set_pose(PropertyPose value)
    {
        m_Pose = value;
        ++writes;
    }
    int32_t writes;
    float speed;
    PropertyMood mood;
    PropertyTarget* partner;
    PropertyTarget* get_partner() const { return partner; }
    // Raises unless a pose was set, for errors out of a getter.
    PropertyPose get_strictPose() const
    {
        if (writes == 0)
            ScriptRuntime::RaiseNew("System", "InvalidOperationException", "no pose yet");
        return m_Pose;
    }

private:
    RevazErevav::Vector3 m_Pos;
    PropertyPose m_Pose;
};

// Members of the same names at other offsets, for a chain resolved on another class.
class OtherPropertyTarget : public RevazErevav::ScriptBehaviour
{
    SCRIPT_CLASS(OtherPropertyTarget, RevazErevav::ScriptBehaviour, kGameAssemblyName, "StateKitTests",
                 "OtherPropertyTarget")
public:
    RevazErevav::Vector3 get_pos() const { return m_Pos; }
    double padding[3];
    float speed;

private:
    RevazErevav::Vector3 m_Pos{4.0f, 8.0f, 16.0f};
};

// A plain class with one member of each access and lifetime, for member listings.
class ListedMembers : public ScriptObject
{
    SCRIPT_CLASS(ListedMembers, ScriptObject, kGameAssemblyName, "StateKitTests", "ListedMembers")
public:
    int32_t open;
    static int32_t shared;
    int32_t get_count() const { return m_Hidden; }
    void set_count(int32_t value) { m_Hidden = value; }
    static int32_t get_total() { return shared; }

private:
    int32_t m_Hidden;
    float get_secret() const { return 0.0f; }
};

class ListedMembersChild : public ListedMembers
{
    SCRIPT_CLASS(ListedMembersChild, ListedMembers, kGameAssemblyName, "StateKitTests", "ListedMembersChild")
public:
    float extra;
    float get_scale() const { return extra; }
};

int32_t ListedMembers::shared = 0;

SCRIPT_MEMBERS(ListedMembers)
{
    SCRIPT_FIELD(open);
    SCRIPT_STATIC_FIELD(shared);
    SCRIPT_FIELD(m_Hidden).Private();
    SCRIPT_METHOD(get_count);
    SCRIPT_METHOD(set_count);
    SCRIPT_METHOD(get_total);
    SCRIPT_METHOD(get_secret).Private();
}

SCRIPT_MEMBERS(ListedMembersChild)
{
    SCRIPT_FIELD(extra);
    SCRIPT_METHOD(get_scale);
}

SCRIPT_MEMBERS(PropertyPose)
{
    builder.Serializable();
    SCRIPT_FIELD(position);
    SCRIPT_FIELD(yaw);
}

SCRIPT_MEMBERS(PropertyTarget)
{
    SCRIPT_FIELD(writes);
    SCRIPT_FIELD(speed);
    SCRIPT_FIELD(mood);
    SCRIPT_FIELD(m_Pos).Private();
    SCRIPT_FIELD(m_Pose).Private();
    SCRIPT_FIELD(partner);
    SCRIPT_METHOD(get_pos);
    SCRIPT_METHOD(set_pos);
    SCRIPT_METHOD(get_pose);
    SCRIPT_METHOD(set_pose);
    SCRIPT_METHOD(get_partner);
    SCRIPT_METHOD(get_strictPose);
}

SCRIPT_MEMBERS(OtherPropertyTarget)
{
    SCRIPT_FIELD(speed);
    SCRIPT_FIELD(m_Pos).Private();
    SCRIPT_METHOD(get_pos);
}
}

namespace
{
namespace SK = StateWorks::StateKit;
using StateKitTests::PropertyTarget;
using StateKitTests::Text;
using StateKitTests::UTF8;

class StateKitFsmPropertyTest : public StateKitTests::StateKitTest
{
protected:
    PropertyTarget* NewTarget()
    {
        return static_cast<PropertyTarget*>(
            AddScriptComponent(NewGameObject("Holder"), ScriptClassOf<PropertyTarget>()));
    }

    SK::FsmProperty* PropertyOn(PropertyTarget* target, const char* path)
    {
        auto* property = ScriptNew<SK::FsmProperty>();
        property->TargetObject->value = target;
        property->SetPropertyName(Text(path));
        return property;
    }
};

TEST_F(StateKitFsmPropertyTest, PathThroughValueTypesWritesEveryLevelBack)
{
    PropertyTarget* target = NewTarget();
    SK::FsmProperty* y = PropertyOn(target, "pos.y");
    EXPECT_EQ(y->PropertyType, ScriptClassOf<float>());
    y->FloatParameter->value = 5.0f;
    y->SetValue();
    EXPECT_EQ(target->get_pos().y, 5.0f);
    EXPECT_EQ(target->writes, 1);

    target->set_pos(RevazErevav::Vector3(1, 7, 2));
    y->GetValue();
    EXPECT_EQ(y->FloatParameter->value, 7.0f);

    // Two nested values: the position inside the pose, the pose through its property.
    SK::FsmProperty* nested = PropertyOn(target, "pose.position.y");
    nested->FloatParameter->value = 3.0f;
    nested->SetValue();
    EXPECT_EQ(target->get_pose().position.y, 3.0f);
    nested->FloatParameter->value = 0.0f;
    nested->GetValue();
    EXPECT_EQ(nested->FloatParameter->value, 3.0f);

    // A plain field takes the float parameter; the whole vector its own.
    SK::FsmProperty* speed = PropertyOn(target, "speed");
    speed->FloatParameter->value = 2.5f;
    speed->SetValue();
    EXPECT_EQ(target->speed, 2.5f);
    SK::FsmProperty* whole = PropertyOn(target, "pos");
    whole->GetValue();
    EXPECT_EQ(whole->Vector3Parameter->value.z, 2.0f);
}

TEST_F(StateKitFsmPropertyTest, MisspeltLinkEmptiesThePathAndTheTargetMayGo)
{
    PropertyTarget* target = NewTarget();
    SK::FsmProperty* property = PropertyOn(target, "pos.q");
    EXPECT_EQ(UTF8(property->PropertyName), "");
    property->FloatParameter->value = 9.0f;
    property->SetValue();
    EXPECT_EQ(target->writes, 0);

    // A path set while no target was there resolves on first use and is dropped then.
    auto* later = ScriptNew<SK::FsmProperty>();
    later->PropertyName = Text("nothing.here");
    later->TargetObject->value = target;
    later->GetValue();
    EXPECT_EQ(UTF8(later->PropertyName), "");
    EXPECT_EQ(later->FloatParameter->value, 0.0f);

    SK::FsmProperty* y = PropertyOn(target, "pos.y");
    RevazErevav::Object::DestroyImmediate(target);
    y->FloatParameter->value = 4.0f;
    y->SetValue();
    y->GetValue();
    EXPECT_EQ(y->FloatParameter->value, 4.0f);
}

TEST_F(StateKitFsmPropertyTest, ResolvedChainFollowsTheTargetAndThePath)
{
    PropertyTarget* first = NewTarget();
    PropertyTarget* second = NewTarget();
    first->set_pos(RevazErevav::Vector3(0, 1, 0));
    second->set_pos(RevazErevav::Vector3(0, 2, 0));
    second->speed = 6.0f;
    SK::FsmProperty* property = PropertyOn(first, "pos.y");
    property->GetValue();
    EXPECT_EQ(property->FloatParameter->value, 1.0f);

    // Another object of the same class.
    property->TargetObject->value = second;
    property->GetValue();
    EXPECT_EQ(property->FloatParameter->value, 2.0f);

    // Another path, set on the field itself: resolved again, now a plain field.
    property->PropertyName = Text("speed");
    property->GetValue();
    EXPECT_EQ(property->FloatParameter->value, 6.0f);

    // An object of another class, its members at other offsets: resolved on that class.
    auto* other = static_cast<StateKitTests::OtherPropertyTarget*>(
        AddScriptComponent(NewGameObject("Other"), ScriptClassOf<StateKitTests::OtherPropertyTarget>()));
    other->speed = 9.0f;
    property->TargetObject->value = other;
    property->GetValue();
    EXPECT_EQ(property->FloatParameter->value, 9.0f);
    property->SetPropertyName(Text("pos.z"));
    property->GetValue();
    EXPECT_EQ(property->FloatParameter->value, 16.0f);
    // Back to the first class, whose chain is resolved once more.
    property->TargetObject->value = first;
    property->GetValue();
    EXPECT_EQ(property->FloatParameter->value, 0.0f);
    EXPECT_EQ(property->PropertyType, ScriptClassOf<float>());

    // A variable typed for one class that holds an object of another: the chain resolved for
    // the type is not applied to it.
    auto* typed = ScriptNew<SK::FsmProperty>();
    typed->TargetObject->set_UseVariable(true);
    typed->TargetObject->SetObjectType(ScriptClassOf<PropertyTarget>());
    typed->TargetObject->value = other;
    typed->SetPropertyName(Text("speed"));
    typed->FloatParameter->value = -1.0f;
    for (bool write : {false, true})
    {
        try
        {
            write ? typed->SetValue() : typed->GetValue();
            ADD_FAILURE() << "no error, write " << write;
        }
        catch (const ScriptThrownException& thrown)
        {
            EXPECT_EQ(ScriptRuntime::ClassGetFullName(ScriptRuntime::ObjectGetClass(thrown.GetException())),
                      "System.InvalidCastException");
        }
    }
    EXPECT_EQ(typed->FloatParameter->value, -1.0f);
    EXPECT_EQ(other->speed, 9.0f);
    typed->TargetObject->value = second;
    typed->GetValue();
    EXPECT_EQ(typed->FloatParameter->value, 6.0f);
}

TEST_F(StateKitFsmPropertyTest, ReadsKeepTheErrorsOfTheirLinks)
{
    PropertyTarget* target = NewTarget();
    PropertyTarget* partner = NewTarget();
    partner->speed = 3.5f;
    SK::FsmProperty* through = PropertyOn(target, "partner.speed");
    SK::FsmProperty* strict = PropertyOn(target, "strictPose.position.x");
    const struct
    {
        SK::FsmProperty* property;
        const char* exception;
        const char* message;
    } cases[] = {
        {through, "System.NullReferenceException", "Object reference not set to an instance of an object"},
        {strict, "System.InvalidOperationException", "no pose yet"},
    };
    for (const auto& row : cases)
        try
        {
            row.property->GetValue();
            ADD_FAILURE() << "no error for " << row.exception;
        }
        catch (const ScriptThrownException& thrown)
        {
            EXPECT_EQ(ScriptRuntime::ClassGetFullName(ScriptRuntime::ObjectGetClass(thrown.GetException())),
                      row.exception);
            EXPECT_EQ(UTF8(ScriptRuntime::ExceptionGetMessage(thrown.GetException())), row.message);
        }

    // Once the links can be read, the same properties read through them.
    target->partner = partner;
    target->set_pose(StateKitTests::PropertyPose{RevazErevav::Vector3(2.5f, 0, 0), 0.0f});
    through->GetValue();
    EXPECT_EQ(through->FloatParameter->value, 3.5f);
    strict->GetValue();
    EXPECT_EQ(strict->FloatParameter->value, 2.5f);
}

TEST_F(StateKitFsmPropertyTest, EnumerationMembersAreWrittenByExactName)
{
    using StateKitTests::PropertyMood;
    PropertyTarget* target = NewTarget();
    SK::FsmProperty* mood = PropertyOn(target, "mood");
    ASSERT_EQ(mood->PropertyType, ScriptClassOf<PropertyMood>());

    // The name is taken whatever the parameter's IsNone says.
    mood->StringParameter->value = Text("Wild");
    mood->StringParameter->set_UseVariable(true);
    ASSERT_TRUE(mood->StringParameter->get_IsNone());
    mood->SetValue();
    EXPECT_EQ(target->mood, PropertyMood::Wild);

    // A name the enumeration lacks (matching is exact) is a parse error; the member keeps its value.
    for (const char* unknown : {"wild", "Wild ", "9", ""})
    {
        mood->StringParameter->value = Text(unknown);
        try
        {
            mood->SetValue();
            ADD_FAILURE() << "no error for \"" << unknown << "\"";
        }
        catch (const ScriptThrownException& thrown)
        {
            EXPECT_EQ(ScriptRuntime::ClassGetFullName(ScriptRuntime::ObjectGetClass(thrown.GetException())),
                      "System.ArgumentException");
            EXPECT_EQ(UTF8(ScriptRuntime::ExceptionGetMessage(thrown.GetException())),
                      std::string("Requested value '") + unknown + "' was not found.");
        }
        EXPECT_EQ(target->mood, PropertyMood::Wild) << unknown;
    }
    mood->StringParameter->value = Text("Brave");
    mood->SetValue();
    EXPECT_EQ(target->mood, PropertyMood::Brave);
}

TEST_F(StateKitFsmPropertyTest, LoadedParametersAreTheMachinesVariables)
{
    auto* action = ScriptNew<StateKitTests::PropertyAction>();
    action->property = ScriptNew<SK::FsmProperty>();
    action->property->FloatParameter = ScriptNew<SK::FsmFloat>(Text("hp"));
    action->property->PropertyName = Text("speed");
    SK::Fsm* machine = StateKitTests::BuildMachine("FSM", {{"A", {}, {}}});
    auto* actions = ScriptNewArray<SK::FsmStateAction*>(1);
    (*actions)[0] = action;
    (*machine->states)[0]->actionData->SaveActions(actions);
    machine->variables->floatVariables = ScriptNewArray<SK::FsmFloat*>(1);
    (*machine->variables->floatVariables)[0] = ScriptNew<SK::FsmFloat>(Text("hp"));
    AddMachine(NewGameObject("Hero"), machine);

    auto* loaded = ActionOf<StateKitTests::PropertyAction>(machine, "A", 0);
    ASSERT_NE(loaded, nullptr);
    EXPECT_EQ(loaded->property->FloatParameter, machine->GetFsmFloat(Text("hp")));
    EXPECT_EQ(UTF8(loaded->property->PropertyName), "speed");
    EXPECT_TRUE(ConsoleTexts('E').empty());
}
}

namespace
{
std::string MemberNames(SK::KitList<SK::MemberInfo*>* members)
{
    std::string names;
    for (int32_t i = 0; i < members->Count(); ++i)
    {
        SK::MemberInfo* member = (*members)[i];
        names += member->IsProperty() ? ScriptRuntime::MethodGetName(member->getter != nullptr ? member->getter
                                                                                               : member->setter) + 4
                                      : ScriptRuntime::FieldGetName(member->field);
        names += " ";
    }
    return names;
}

TEST(StateKitMemberListing, FieldsThenPropertiesBySelection)
{
    namespace RU = SK::ReflectionUtils;
    using StateKitTests::ListedMembers;
    using StateKitTests::ListedMembersChild;
    const struct
    {
        ScriptClass* type;
        uint32_t selection;
        const char* names;
    } cases[] = {
        {ScriptClassOf<ListedMembers>(), RU::Public | RU::Instance, "open count "},
        {ScriptClassOf<ListedMembers>(), RU::NonPublic | RU::Instance, "m_Hidden secret "},
        {ScriptClassOf<ListedMembers>(), RU::Public | RU::Static, "shared total "},
        {ScriptClassOf<ListedMembers>(), RU::Public | RU::NonPublic | RU::Instance | RU::Static,
         "open shared m_Hidden count total secret "},
        // Most derived first; a base's private members are not the class's.
        {ScriptClassOf<ListedMembersChild>(), RU::Public | RU::NonPublic | RU::Instance, "extra open scale count "},
    };
    for (const auto& row : cases)
        EXPECT_EQ(MemberNames(RU::GetFieldsAndProperties(row.type, row.selection)), row.names) << row.names;

    // Listed members read and write like looked-up ones, statics without a target.
    SK::KitList<SK::MemberInfo*>* statics =
        RU::GetFieldsAndProperties(ScriptClassOf<ListedMembers>(), RU::Public | RU::Static);
    ListedMembers::shared = 4;
    EXPECT_EQ(*static_cast<int32_t*>(ScriptRuntime::ObjectUnbox(RU::GetMemberValue((*statics)[1], nullptr))), 4);
    int32_t five = 5;
    RU::SetMemberValue((*statics)[0], nullptr, ScriptRuntime::BoxValue(ScriptClassOf<int32_t>(), &five));
    EXPECT_EQ(ListedMembers::shared, 5);
    ListedMembers::shared = 0;
    auto* object = ScriptNew<ListedMembers>();
    SK::KitList<SK::MemberInfo*>* instance =
        RU::GetFieldsAndProperties(ScriptClassOf<ListedMembers>(), RU::Public | RU::Instance);
    RU::SetMemberValue((*instance)[1], object, ScriptRuntime::BoxValue(ScriptClassOf<int32_t>(), &five));
    EXPECT_EQ(object->get_count(), 5);
    EXPECT_TRUE(RU::GetFieldsAndProperties(nullptr, RU::Public | RU::Instance)->Count() == 0);
}
}
