/*
 * Implements the kit's typed variables: a common base with name, tooltip and flags, and one class
 * per kind that adds a value. Two macros write the constructors, op_Implicit and script
 * registration of the ten plain value kinds; FsmObject is written out because it also tracks the
 * class its object should have. FsmMaterial and FsmTexture filter that object by class when it is
 * read. GetVariableType maps a variable back to its kind by its exact class, so a new kind needs
 * its code, its registration and a row in that table.
 */
#include "Kits/StateKit/NamedVariable.h"

#include "Kits/StateKit/EngineAccess.h"
#include "Kits/StateKit/ReflectionUtils.h"
#include "Platform/ScriptRuntime/ScriptFormatting.h"

namespace StateWorks::StateKit
{
namespace
{
ScriptString* ObjectVariableText(RevazErevav::Object* object)
{
    // The test goes through ObjectRef instead of the bare pointer, and the object's own ToString
    // is called only once the reference tests true. None therefore gives the text "None".
    RevazErevav::ObjectRef<RevazErevav::Object> reference(object);
    return reference ? object->ToString() : KitString("None");
}
}

NamedVariable::NamedVariable()
    : useVariable(false), name(KitEmptyString()), tooltip(KitEmptyString()), showInInspector(false),
      networkSync(false)
{
}

// A name is what makes a variable count as used: "Speed" sets useVariable, while an empty name or
// none leaves it off. The name is stored as given, so none stays none here and does not turn into
// the shared empty string.
NamedVariable::NamedVariable(ScriptString* variableName) : NamedVariable()
{
    name = variableName;
    useVariable = !KitIsNullOrEmpty(variableName);
}

NamedVariable::NamedVariable(NamedVariable* source) : NamedVariable()
{
    // Copying from none is allowed and keeps the defaults set by the delegated constructor. The
    // derived copy constructors rely on this, as they pass their source on before testing it
    // themselves.
    if (source == nullptr)
        return;
    useVariable = source->useVariable;
    showInInspector = source->showInInspector;
    name = source->name;
    tooltip = source->tooltip;
    networkSync = source->networkSync;
}

// Orders variables by name alone, whatever their kinds. Anything that is not a NamedVariable, none
// included, compares as equal (0) and raises nothing, so a result of 0 does not prove that the
// names match.
int32_t NamedVariable::CompareTo(ScriptObject* other)
{
    if (other == nullptr || !ScriptRuntime::ClassIsSubclassOf(ScriptRuntime::ObjectGetClass(other),
                                                               ScriptClassOf<NamedVariable>(), false))
        return 0;
    // The cast holds only because of the class test above. Order is by code unit, so "Zoom" (Z is
    // 90) comes before "alpha" (a is 97).
    return KitStringCompare(name, static_cast<NamedVariable*>(other)->name);
}

// The fallback text, the full name of the object's actual class. The value kinds and FsmObject
// replace it with the text of their value.
ScriptString* NamedVariable::ToString()
{
    return KitString(ScriptRuntime::ClassGetFullName(ScriptRuntime::ObjectGetClass(this)));
}

// Writes the three constructors and op_Implicit of one value kind. The base copy constructor takes
// none without harm, but the value has to be read behind a test here, so copying from none gives
// Default. op_Implicit wraps a bare value: 5.0f becomes an FsmFloat with an empty name,
// useVariable off and value 5. Each call makes a new object, so two wrapped values never share
// state.
#define STATEKIT_VALUE_VARIABLE_BODY(Self, ValueType, Default)                                                   \
    Self::Self() : value(Default) {}                                                                             \
    Self::Self(ScriptString* variableName) : NamedVariable(variableName), value(Default) {}                       \
    Self::Self(Self* source) : NamedVariable(source), value(Default)                                             \
    {                                                                                                            \
        if (source != nullptr)                                                                                   \
            value = source->value;                                                                               \
    }                                                                                                            \
    Self* Self::op_Implicit(ValueType newValue)                                                                  \
    {                                                                                                            \
        Self* variable = ScriptNew<Self>(KitEmptyString());                                                      \
        variable->value = newValue;                                                                              \
        return variable;                                                                                         \
    }

// The compound defaults stand in parentheses because the preprocessor splits macro arguments at
// commas inside braces: without them Vector2{0, 0} would count as two arguments. A new colour is
// opaque black (alpha 1), and a new quaternion is all zeros, not the identity.
STATEKIT_VALUE_VARIABLE_BODY(FsmFloat, float, 0.0f)
STATEKIT_VALUE_VARIABLE_BODY(FsmInt, int32_t, 0)
STATEKIT_VALUE_VARIABLE_BODY(FsmBool, bool, false)
STATEKIT_VALUE_VARIABLE_BODY(FsmString, ScriptString*, KitEmptyString())
STATEKIT_VALUE_VARIABLE_BODY(FsmVector2, RevazErevav::Vector2, (RevazErevav::Vector2{0, 0}))
STATEKIT_VALUE_VARIABLE_BODY(FsmVector3, RevazErevav::Vector3, (RevazErevav::Vector3{0, 0, 0}))
STATEKIT_VALUE_VARIABLE_BODY(FsmRect, RevazErevav::Rect, (RevazErevav::Rect{0, 0, 0, 0}))
STATEKIT_VALUE_VARIABLE_BODY(FsmQuaternion, RevazErevav::Quaternion, (RevazErevav::Quaternion{0, 0, 0, 0}))
STATEKIT_VALUE_VARIABLE_BODY(FsmColor, RevazErevav::Color, (RevazErevav::Color{0, 0, 0, 1}))
STATEKIT_VALUE_VARIABLE_BODY(FsmGameObject, RevazErevav::ObjectRef<RevazErevav::GameObject>, nullptr)
#undef STATEKIT_VALUE_VARIABLE_BODY

// Numbers in the runtime's general format; compound values in the engine's text forms.
ScriptString* FsmFloat::ToString() { return KitString(ScriptRuntime::FormatFloat(value, "")); }
ScriptString* FsmInt::ToString() { return KitString(ScriptRuntime::FormatInt64(value, "")); }
ScriptString* FsmBool::ToString() { return KitString(value ? "True" : "False"); }
// Hands out the stored string itself, with no copy, so a value of none comes back as none and not
// as empty text.
ScriptString* FsmString::ToString() { return value; }
ScriptString* FsmVector2::ToString() { return value.ToString(); }
ScriptString* FsmVector3::ToString() { return value.ToString(); }

// Two decimals for each number: x 1, y 2, width 30 and height 4.5 give "(x:1.00, y:2.00,
// width:30.00, height:4.50)".
ScriptString* FsmRect::ToString()
{
    return KitString("(x:" + ScriptRuntime::FormatFloat(value.m_XMin, "F2") + ", y:" +
                     ScriptRuntime::FormatFloat(value.m_YMin, "F2") + ", width:" +
                     ScriptRuntime::FormatFloat(value.m_Width, "F2") + ", height:" +
                     ScriptRuntime::FormatFloat(value.m_Height, "F2") + ")");
}

// One decimal only, so the text is for display and cannot restore the value: 0.7071 shows as 0.7.
ScriptString* FsmQuaternion::ToString()
{
    return KitString("(" + ScriptRuntime::FormatFloat(value.x, "F1") + ", " + ScriptRuntime::FormatFloat(value.y, "F1") +
                     ", " + ScriptRuntime::FormatFloat(value.z, "F1") + ", " +
                     ScriptRuntime::FormatFloat(value.w, "F1") + ")");
}

// Three decimals for each channel; the default colour reads "RGBA(0.000, 0.000, 0.000, 1.000)".
ScriptString* FsmColor::ToString()
{
    return KitString("RGBA(" + ScriptRuntime::FormatFloat(value.r, "F3") + ", " +
                     ScriptRuntime::FormatFloat(value.g, "F3") + ", " + ScriptRuntime::FormatFloat(value.b, "F3") +
                     ", " + ScriptRuntime::FormatFloat(value.a, "F3") + ")");
}

ScriptString* FsmGameObject::ToString()
{
    return value ? value->get_name() : KitString("None");
}

// Leaves the type open: both typeName and m_ObjectType are none until GetObjectType or
// SetObjectType fills them.
FsmObject::FsmObject() : typeName(nullptr), value(nullptr), m_ObjectType(nullptr) {}

// Unlike the default constructor, this one settles the type at once, as the engine's base Object,
// and sets class and name together.
FsmObject::FsmObject(ScriptString* variableName) : NamedVariable(variableName), typeName(nullptr), value(nullptr)
{
    m_ObjectType = ScriptClassOf<RevazErevav::Object>();
    typeName = KitString(ScriptRuntime::ClassGetFullName(m_ObjectType));
}

// The new variable refers to the same engine object as the source; only the reference is copied. A
// type the source has not resolved yet stays unresolved in the copy, which then works it out from
// typeName by itself.
FsmObject::FsmObject(FsmObject* source) : NamedVariable(source), typeName(nullptr), value(nullptr), m_ObjectType(nullptr)
{
    if (source == nullptr)
        return;
    value = source->value;
    typeName = source->typeName;
    m_ObjectType = source->m_ObjectType;
}

// Resolves the class on first use and keeps it in m_ObjectType, so later changes to typeName alone
// have no effect once a class is held. An empty typeName is first filled in with the base Object's
// full name. Should the lookup give none, nothing is held and the next call looks again.
ScriptClass* FsmObject::GetObjectType()
{
    if (m_ObjectType != nullptr)
        return m_ObjectType;
    if (KitIsNullOrEmpty(typeName))
        typeName = KitString(ScriptRuntime::ClassGetFullName(ScriptClassOf<RevazErevav::Object>()));
    m_ObjectType = ReflectionUtils::GetGlobalType(KitText(typeName));
    return m_ObjectType;
}

// Sets class and name together, with none standing for the base Object. A held object is kept if
// its class and the new one are related in either direction, and dropped otherwise. With a
// GameObject held, changing to Object keeps it, since Object is its base; changing to an unrelated
// class clears the value.
void FsmObject::SetObjectType(ScriptClass* type)
{
    m_ObjectType = type != nullptr ? type : ScriptClassOf<RevazErevav::Object>();
    if (value)
    {
        // The held class can be asked for only when there is an object, hence the test of value
        // around this.
        ScriptClass* held = ScriptRuntime::ObjectGetClass(value.Get());
        if (!ScriptRuntime::ClassIsSubclassOf(m_ObjectType, held, false) &&
            !ScriptRuntime::ClassIsSubclassOf(held, m_ObjectType, false))
            value = nullptr;
    }
    typeName = KitString(ScriptRuntime::ClassGetFullName(m_ObjectType));
}

// Starts from the default constructor, so the type stays open and is not taken from newValue:
// GetObjectType will later look up the base Object, even when a more specific object was passed.
FsmObject* FsmObject::op_Implicit(RevazErevav::Object* newValue)
{
    FsmObject* variable = ScriptNew<FsmObject>();
    variable->value = newValue;
    return variable;
}

ScriptString* FsmObject::ToString() { return ObjectVariableText(value.Get()); }

// Filters on reading and leaves the field alone: an object of another class stays in value but
// reads as none here. FsmObject::ToString uses the field directly and can still give that object's
// text.
RevazErevav::Object* FsmMaterial::get_Value() const
{
    return Engine::IsOfEngineClass(value.Get(), "Material") ? value.Get() : nullptr;
}

// The same filter as for materials, with Texture as the class asked for.
RevazErevav::Object* FsmTexture::get_Value() const
{
    return Engine::IsOfEngineClass(value.Get(), "Texture") ? value.Get() : nullptr;
}

// None and any class without a row in the table give Unknown.
VariableType GetVariableType(NamedVariable* variable)
{
    if (variable == nullptr)
        return VariableType::Unknown;
    ScriptClass* klass = ScriptRuntime::ObjectGetClass(variable);
    // One row for each member of VariableType except Unknown. Classes are compared for equality,
    // so the order of the rows does not change the result.
    const std::pair<ScriptClass*, VariableType> kinds[] = {
        {ScriptClassOf<FsmMaterial>(), VariableType::Material},
        {ScriptClassOf<FsmTexture>(), VariableType::Texture},
        {ScriptClassOf<FsmFloat>(), VariableType::Float},
        {ScriptClassOf<FsmInt>(), VariableType::Int},
        {ScriptClassOf<FsmBool>(), VariableType::Bool},
        {ScriptClassOf<FsmString>(), VariableType::String},
        {ScriptClassOf<FsmGameObject>(), VariableType::GameObject},
        {ScriptClassOf<FsmVector2>(), VariableType::Vector2},
        {ScriptClassOf<FsmVector3>(), VariableType::Vector3},
        {ScriptClassOf<FsmRect>(), VariableType::Rect},
        {ScriptClassOf<FsmQuaternion>(), VariableType::Quaternion},
        {ScriptClassOf<FsmColor>(), VariableType::Color},
        {ScriptClassOf<FsmObject>(), VariableType::Object},
    };
    // Equality, not a subclass test: a material variable is never reported as Object, and a class
    // derived from one of these kinds is reported as Unknown.
    for (const auto& [kindClass, kind] : kinds)
        if (klass == kindClass)
            return kind;
    return VariableType::Unknown;
}

SCRIPT_MEMBERS(INameable)
{
    builder.AbstractMethod<ScriptString*()>("get_Name");
}

// NamedVariable registers a method under each of these names, so a rename or a changed signature
// has to be made in both lists. get_UseVariable and get_UsesVariable are two separate members.
SCRIPT_MEMBERS(INamedVariable)
{
    builder.AbstractMethod<ScriptString*()>("get_Name");
    builder.AbstractMethod<bool()>("get_UseVariable");
    builder.AbstractMethod<void(bool)>("set_UseVariable");
    builder.AbstractMethod<bool()>("get_UsesVariable");
    builder.AbstractMethod<bool()>("get_NetworkSync");
    builder.AbstractMethod<void(bool)>("set_NetworkSync");
}

SCRIPT_MEMBERS(NamedVariable)
{
    builder.Serializable().Interface<INameable>().Interface<INamedVariable>();
    SCRIPT_FIELD(useVariable);
    SCRIPT_FIELD(name);
    SCRIPT_FIELD(tooltip);
    SCRIPT_FIELD(showInInspector);
    SCRIPT_FIELD(networkSync);
    SCRIPT_METHOD(get_Name);
    SCRIPT_METHOD(set_Name);
    SCRIPT_METHOD(get_Tooltip);
    SCRIPT_METHOD(set_Tooltip);
    SCRIPT_METHOD(get_UseVariable);
    SCRIPT_METHOD(set_UseVariable);
    SCRIPT_METHOD(get_ShowInInspector);
    SCRIPT_METHOD(set_ShowInInspector);
    SCRIPT_METHOD(get_NetworkSync);
    SCRIPT_METHOD(set_NetworkSync);
    SCRIPT_METHOD(get_IsNone);
    SCRIPT_METHOD(get_UsesVariable);
    SCRIPT_METHOD(CompareTo);
    // Virtual, so that a call through the base reaches the text of the actual kind.
    SCRIPT_METHOD(ToString).Virtual();
}

// Registers the same members for each value kind. It names value, get_Value, set_Value,
// op_Implicit and ToString, so a class passed to it must have all five.
#define STATEKIT_VALUE_VARIABLE_MEMBERS(Self)                                                                    \
    SCRIPT_MEMBERS(Self)                                                                                         \
    {                                                                                                            \
        builder.Serializable();                                                                                  \
        SCRIPT_FIELD(value);                                                                                     \
        SCRIPT_METHOD(get_Value);                                                                                \
        SCRIPT_METHOD(set_Value);                                                                                \
        SCRIPT_METHOD(op_Implicit);                                                                              \
        SCRIPT_METHOD(ToString).Virtual();                                                                       \
    }
STATEKIT_VALUE_VARIABLE_MEMBERS(FsmFloat)
STATEKIT_VALUE_VARIABLE_MEMBERS(FsmInt)
STATEKIT_VALUE_VARIABLE_MEMBERS(FsmBool)
STATEKIT_VALUE_VARIABLE_MEMBERS(FsmString)
STATEKIT_VALUE_VARIABLE_MEMBERS(FsmVector2)
STATEKIT_VALUE_VARIABLE_MEMBERS(FsmVector3)
STATEKIT_VALUE_VARIABLE_MEMBERS(FsmRect)
STATEKIT_VALUE_VARIABLE_MEMBERS(FsmQuaternion)
STATEKIT_VALUE_VARIABLE_MEMBERS(FsmColor)
STATEKIT_VALUE_VARIABLE_MEMBERS(FsmGameObject)
#undef STATEKIT_VALUE_VARIABLE_MEMBERS

SCRIPT_MEMBERS(FsmObject)
{
    builder.Serializable();
    // The class pointer m_ObjectType is not registered; typeName is the registered form of the
    // type, from which GetObjectType can find the class again. That is why SetObjectType has to
    // keep the name in step.
    SCRIPT_FIELD(typeName);
    SCRIPT_FIELD(value);
    SCRIPT_METHOD(get_Value);
    SCRIPT_METHOD(set_Value);
    SCRIPT_METHOD(get_TypeName);
    SCRIPT_METHOD(op_Implicit);
    SCRIPT_METHOD(ToString).Virtual();
}

SCRIPT_MEMBERS(FsmMaterial)
{
    builder.Serializable();
    // Registered for this class too, so that scripts have the filtered reading under it.
    SCRIPT_METHOD(get_Value);
}

SCRIPT_MEMBERS(FsmTexture)
{
    builder.Serializable();
    SCRIPT_METHOD(get_Value);
}
}

// Members by name, for enumeration parameters and property writes.
SCRIPT_ENUM_MEMBERS(StateWorks::StateKit::VariableType)
{
    SCRIPT_ENUM_MEMBER(Unknown);
    SCRIPT_ENUM_MEMBER(Float);
    SCRIPT_ENUM_MEMBER(Int);
    SCRIPT_ENUM_MEMBER(Bool);
    SCRIPT_ENUM_MEMBER(GameObject);
    SCRIPT_ENUM_MEMBER(String);
    SCRIPT_ENUM_MEMBER(Vector2);
    SCRIPT_ENUM_MEMBER(Vector3);
    SCRIPT_ENUM_MEMBER(Color);
    SCRIPT_ENUM_MEMBER(Rect);
    SCRIPT_ENUM_MEMBER(Material);
    SCRIPT_ENUM_MEMBER(Texture);
    SCRIPT_ENUM_MEMBER(Quaternion);
    SCRIPT_ENUM_MEMBER(Object);
}

// The same kinds as VariableType but without Unknown, so a kind added to one list usually belongs
// in the other as well.
SCRIPT_ENUM_MEMBERS(StateWorks::StateKit::VariableTypeNicified)
{
    SCRIPT_ENUM_MEMBER(Float);
    SCRIPT_ENUM_MEMBER(Int);
    SCRIPT_ENUM_MEMBER(Bool);
    SCRIPT_ENUM_MEMBER(GameObject);
    SCRIPT_ENUM_MEMBER(String);
    SCRIPT_ENUM_MEMBER(Vector2);
    SCRIPT_ENUM_MEMBER(Vector3);
    SCRIPT_ENUM_MEMBER(Color);
    SCRIPT_ENUM_MEMBER(Rect);
    SCRIPT_ENUM_MEMBER(Material);
    SCRIPT_ENUM_MEMBER(Texture);
    SCRIPT_ENUM_MEMBER(Quaternion);
    SCRIPT_ENUM_MEMBER(Object);
}
