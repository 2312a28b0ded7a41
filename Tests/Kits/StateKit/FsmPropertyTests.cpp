// FsmProperty: dotted member paths on a component of the game's own, read into and written from
// the typed parameters, with value-type levels written back through their properties.
#include <cstring>
#include <stdexcept>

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
    float get_height() const { return position.y; }
    // Changes the value it runs on: read through a path, that must be a copy.
    float get_drift()
    {
        yaw += 1.0f;
        return yaw;
    }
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
    float get_broken() const { throw std::runtime_error("sensor broke"); }
    // One member of each kind of value a parameter takes exactly.
    PropertyPose rest;
    bool awake;
    int32_t lives;
    RevazErevav::Vector2 aim;
    RevazErevav::Quaternion spin;
    RevazErevav::Quaternion get_turn() const { return spin; }
    RevazErevav::Rect area;
    RevazErevav::Color tint;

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
    SCRIPT_METHOD(get_height);
    SCRIPT_METHOD(get_drift);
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
    SCRIPT_METHOD(get_broken);
    SCRIPT_FIELD(rest);
    SCRIPT_FIELD(awake);
    SCRIPT_FIELD(lives);
    SCRIPT_FIELD(aim);
    SCRIPT_FIELD(spin);
    SCRIPT_METHOD(get_turn);
    SCRIPT_FIELD(area);
    SCRIPT_FIELD(tint);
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

// Bit for bit: a read copies the value's bytes.
template <class Value>
bool Same(const Value& read, const Value& expected)
{
    return std::memcmp(&read, &expected, sizeof(Value)) == 0;
}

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
    target->speed = 1.0f;
    SK::FsmProperty* broken = PropertyOn(target, "broken");
    // The stack trace a getter's own error carries names the getter; a native error becomes a
    // script exception once the getter's frame is left.
    const struct
    {
        SK::FsmProperty* property;
        const char* exception;
        const char* message;
        const char* stackTrace;
    } cases[] = {
        {through, "System.NullReferenceException", "Object reference not set to an instance of an object", ""},
        {strict, "System.InvalidOperationException", "no pose yet", "StateKitTests.PropertyTarget:get_strictPose()\n"},
        {broken, "System.Exception", "sensor broke", ""},
    };
    for (const auto& row : cases)
        for (int attempt = 0; attempt < 2; ++attempt)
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
                auto* typed = static_cast<System::Exception*>(thrown.GetException());
                EXPECT_EQ(UTF8(typed->get_StackTrace()), row.stackTrace) << row.message;
                EXPECT_EQ(ScriptRuntime::GetStackTrace(), "");
            }
    EXPECT_EQ(broken->FloatParameter->value, 0.0f);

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

TEST_F(StateKitFsmPropertyTest, EveryKindOfPathReadsIntoItsParameter)
{
    using RevazErevav::Vector3;
    PropertyTarget* target = NewTarget();
    PropertyTarget* partner = NewTarget();
    target->partner = partner;
    partner->speed = 3.5f;
    target->speed = 2.5f;
    target->awake = true;
    target->lives = 3;
    target->aim = RevazErevav::Vector2(1.0f, 2.0f);
    target->set_pos(Vector3(1.0f, 7.0f, 2.0f));
    target->set_pose(StateKitTests::PropertyPose{Vector3(4.0f, 5.0f, 6.0f), 30.0f});
    target->rest = StateKitTests::PropertyPose{Vector3(-1.0f, -2.0f, -3.0f), 90.0f};
    target->spin = RevazErevav::Quaternion(0.1f, 0.2f, 0.3f, 0.9f);
    target->area = RevazErevav::Rect(10.0f, 20.0f, 30.0f, 40.0f);
    target->tint = RevazErevav::Color(0.25f, 0.5f, 0.75f, 0.125f);
    const struct
    {
        const char* path;
        bool (*read)(SK::FsmProperty* property);
    } cases[] = {
        // Fields, nested in values or not.
        {"speed", [](SK::FsmProperty* p) { return p->FloatParameter->value == 2.5f; }},
        {"awake", [](SK::FsmProperty* p) { return p->BoolParameter->value; }},
        {"lives", [](SK::FsmProperty* p) { return p->IntParameter->value == 3; }},
        {"aim", [](SK::FsmProperty* p) { return Same(p->Vector2Parameter->value, RevazErevav::Vector2(1.0f, 2.0f)); }},
        {"rest.position.z", [](SK::FsmProperty* p) { return p->FloatParameter->value == -3.0f; }},
        {"spin.w", [](SK::FsmProperty* p) { return p->FloatParameter->value == 0.9f; }},
        {"area",
         [](SK::FsmProperty* p) { return Same(p->RectParamater->value, RevazErevav::Rect(10.0f, 20.0f, 30.0f, 40.0f)); }},
        {"tint",
         [](SK::FsmProperty* p) { return Same(p->ColorParameter->value, RevazErevav::Color(0.25f, 0.5f, 0.75f, 0.125f)); }},
        // A getter, then fields of its value.
        {"pos", [](SK::FsmProperty* p) { return Same(p->Vector3Parameter->value, Vector3(1.0f, 7.0f, 2.0f)); }},
        {"pose.position.y", [](SK::FsmProperty* p) { return p->FloatParameter->value == 5.0f; }},
        {"pose.yaw", [](SK::FsmProperty* p) { return p->FloatParameter->value == 30.0f; }},
        {"turn",
         [](SK::FsmProperty* p) {
             return Same(p->QuaternionParameter->value, RevazErevav::Quaternion(0.1f, 0.2f, 0.3f, 0.9f));
         }},
        // Through a reference, and getters of values in place.
        {"partner.speed", [](SK::FsmProperty* p) { return p->FloatParameter->value == 3.5f; }},
        {"rest.height", [](SK::FsmProperty* p) { return p->FloatParameter->value == -2.0f; }},
        {"pose.height", [](SK::FsmProperty* p) { return p->FloatParameter->value == 5.0f; }},
        {"rest.drift", [](SK::FsmProperty* p) { return p->FloatParameter->value == 91.0f; }},
    };
    for (const auto& row : cases)
    {
        SK::FsmProperty* property = PropertyOn(target, row.path);
        ASSERT_NE(UTF8(property->PropertyName), "") << row.path;
        // Twice: the second read takes the chain kept by the first.
        for (int read = 0; read < 2; ++read)
        {
            property->GetValue();
            EXPECT_TRUE(row.read(property)) << row.path << ", read " << read;
        }
    }
    // The getter ran on copies of the value, never on the object's own.
    EXPECT_EQ(target->rest.yaw, 90.0f);
    EXPECT_EQ(target->writes, 2);
}

TEST_F(StateKitFsmPropertyTest, ReplacedRecordsAreNullReferences)
{
    PropertyTarget* target = NewTarget();
    target->set_pos(RevazErevav::Vector3(0, 4, 0));
    const auto expectNullReference = [](SK::FsmProperty* property, bool write, const char* what) {
        try
        {
            write ? property->SetValue() : property->GetValue();
            ADD_FAILURE() << "no error, " << what << ", write " << write;
        }
        catch (const ScriptThrownException& thrown)
        {
            EXPECT_EQ(ScriptRuntime::ClassGetFullName(ScriptRuntime::ObjectGetClass(thrown.GetException())),
                      "System.NullReferenceException")
                << what;
        }
    };

    // The parameter a read writes into, replaced by none: a read fails before the member is read.
    for (const char* path : {"pos.y", "speed", "pose.height"})
    {
        SK::FsmProperty* property = PropertyOn(target, path);
        property->GetValue();
        property->FloatParameter = nullptr;
        expectNullReference(property, false, path);
    }

    // The same for members read or written through their boxed values: a text, an engine object
    // and an enumeration member named by the text parameter.
    const struct
    {
        const char* path;
        bool write;
        void (*replace)(SK::FsmProperty* property);
    } boxedRows[] = {
        {"name", false, [](SK::FsmProperty* property) { property->StringParameter = nullptr; }},
        {"name", true, [](SK::FsmProperty* property) { property->StringParameter = nullptr; }},
        {"partner", false, [](SK::FsmProperty* property) { property->ObjectParameter = nullptr; }},
        {"partner", true, [](SK::FsmProperty* property) { property->ObjectParameter = nullptr; }},
        {"mood", true, [](SK::FsmProperty* property) { property->StringParameter = nullptr; }},
    };
    for (const auto& row : boxedRows)
    {
        SK::FsmProperty* property = PropertyOn(target, row.path);
        ASSERT_EQ(UTF8(property->PropertyName), row.path);
        row.replace(property);
        expectNullReference(property, row.write, row.path);
    }
    EXPECT_EQ(target->mood, StateKitTests::PropertyMood::Calm);

    // A target record taken away after the chain was resolved cannot be compared with; one that
    // was never there leaves nothing to do.
    SK::FsmProperty* resolved = PropertyOn(target, "pos.y");
    resolved->GetValue();
    EXPECT_EQ(resolved->FloatParameter->value, 4.0f);
    resolved->TargetObject = nullptr;
    for (bool write : {false, true})
        expectNullReference(resolved, write, "target record gone");
    auto* never = ScriptNew<SK::FsmProperty>();
    never->PropertyName = Text("pos.y");
    never->TargetObject = nullptr;
    never->GetValue();
    never->SetValue();
    EXPECT_EQ(never->FloatParameter->value, 0.0f);
    EXPECT_EQ(target->writes, 1);
}

TEST_F(StateKitFsmPropertyTest, CopyHasRecordsOfItsOwnAndResolvesAgain)
{
    PropertyTarget* target = NewTarget();
    target->speed = 3.0f;
    SK::FsmProperty* source = PropertyOn(target, "speed");
    source->GetValue();
    source->ColorParameter = nullptr;
    auto* copy = ScriptNew<SK::FsmProperty>(source);
    EXPECT_NE(copy->TargetObject, source->TargetObject);
    EXPECT_EQ(copy->TargetObject->value.Get(), target);
    EXPECT_NE(copy->FloatParameter, source->FloatParameter);
    EXPECT_EQ(copy->FloatParameter->value, 3.0f);
    // An absent parameter is copied as a fresh default variable: black, for a colour.
    ASSERT_NE(copy->ColorParameter, nullptr);
    EXPECT_EQ(copy->ColorParameter->value.r, 0.0f);
    EXPECT_EQ(copy->ColorParameter->value.a, 1.0f);

    // The copy starts uninitialised and reads into its own parameter only.
    target->speed = 5.0f;
    copy->GetValue();
    EXPECT_EQ(copy->FloatParameter->value, 5.0f);
    EXPECT_EQ(source->FloatParameter->value, 3.0f);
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
