/*
 * Keeps one value in storage picked by a kind tag and copies it to and from a typed variable
 * object. Init makes a variable of the current kind and fills it through ApplyValueTo, while
 * GetValueFrom copies the other way. GetValue and SetValue work on the stored fields, so a change
 * made directly to the bound variable shows in GetValue only after UpdateValue. The kind has to be
 * right before any transfer, because it decides both the field used and the class the variable
 * must have. The vector, colour, rect and quaternion kinds share one four-float field, and the
 * four object kinds share one reference.
 */
#include "Kits/StateKit/FsmVar.h"

#include "Kits/StateKit/EngineAccess.h"

namespace StateWorks::StateKit
{
namespace
{
// Indexed by the numeric value of the kind, so the order here must follow the enum. The 13 entries
// cover 0 to 12, the same upper bound that CheckVariableTypeRange accepts.
const char* const kVariableTypeNames[] = {"Float",  "Int",    "Bool",     "GameObject", "String",
                                          "Vector2", "Vector3", "Color",  "Rect",       "Material",
                                          "Texture", "Quaternion", "Object"};

// Lets -1 to 12 through, so -2 and 13 both raise. The switches in this file have no case for such
// a number, and Init would go on to use a null variable if it were not stopped here first.
void CheckVariableTypeRange(VariableType type, const char* name = "")
{
    if (static_cast<int32_t>(type) < -1 || static_cast<int32_t>(type) > 12)
        ScriptRuntime::RaiseNew("System", "ArgumentOutOfRangeException", name);
}

// Being noreturn matters to the callers: UnboxExactly and CheckVariableClass go straight on to a
// cast that holds only when this was not reached.
[[noreturn]] void RaiseVariableTypeMismatch()
{
    ScriptRuntime::RaiseNew("System", "InvalidCastException", "Specified cast is not valid.");
}

// The variable class that holds each kind.
ScriptClass* VariableClassOf(VariableType type)
{
    // Unknown has no class of its own and falls into the default with Object. GetValueFrom and
    // ApplyValueTo therefore leave on Unknown before they ask for a class.
    switch (type)
    {
    case VariableType::Float: return ScriptClassOf<FsmFloat>();
    case VariableType::Int: return ScriptClassOf<FsmInt>();
    case VariableType::Bool: return ScriptClassOf<FsmBool>();
    case VariableType::GameObject: return ScriptClassOf<FsmGameObject>();
    case VariableType::String: return ScriptClassOf<FsmString>();
    case VariableType::Vector2: return ScriptClassOf<FsmVector2>();
    case VariableType::Vector3: return ScriptClassOf<FsmVector3>();
    case VariableType::Color: return ScriptClassOf<FsmColor>();
    case VariableType::Rect: return ScriptClassOf<FsmRect>();
    case VariableType::Material: return ScriptClassOf<FsmMaterial>();
    case VariableType::Texture: return ScriptClassOf<FsmTexture>();
    case VariableType::Quaternion: return ScriptClassOf<FsmQuaternion>();
    default: return ScriptClassOf<FsmObject>();
    }
}

// The variable is of the kind's class (material and texture variables are object variables too).
void CheckVariableClass(NamedVariable* variable, VariableType type)
{
    // The static casts in GetValueFrom and ApplyValueTo rest on this test. The variable must not
    // be null, which both callers rule out first. Subclasses pass, so a record of kind Object also
    // takes an FsmMaterial, but a record of kind Material refuses a plain FsmObject.
    if (!ScriptRuntime::ClassIsSubclassOf(ScriptRuntime::ObjectGetClass(variable), VariableClassOf(type), false))
        RaiseVariableTypeMismatch();
}

template <class Value>
ScriptObject* BoxVariableValue(const Value& value)
{
    return ScriptRuntime::BoxValue(ScriptClassOf<Value>(), &value);
}

// The boxed value of exactly that type, or the neutral value for none; anything else is a mismatch.
template <class Value>
Value UnboxExactly(ScriptObject* value, Value neutral)
{
    // Null has no class to compare, so it is answered before the object is looked at.
    if (value == nullptr)
        return neutral;
    // The classes must be identical and no number is converted: a boxed int32 given to a Float
    // record raises instead of becoming a float.
    if (ScriptRuntime::ObjectGetClass(value) != ScriptClassOf<Value>())
        RaiseVariableTypeMismatch();
    return *static_cast<Value*>(ScriptRuntime::ObjectUnbox(value));
}

// Unlike UnboxExactly this never raises: null and objects that are not engine objects both come
// out as null, so SetValue clears the reference for them.
RevazErevav::Object* EngineObjectOf(ScriptObject* value)
{
    return value != nullptr && ScriptRuntime::ClassIsSubclassOf(ScriptRuntime::ObjectGetClass(value),
                                                                 ScriptClassOf<RevazErevav::Object>(), false)
               ? static_cast<RevazErevav::Object*>(value)
               : nullptr;
}
}

FsmVar::FsmVar()
    : variableName(KitEmptyString()), useVariable(false), type(VariableType::Float), floatValue(0), intValue(0),
      boolValue(false), stringValue(KitEmptyString()), vector4Value(), objectReference(nullptr), namedVar(nullptr)
{
}

FsmVar::FsmVar(NamedVariable* variable) : FsmVar()
{
    // The kind is set before the value is taken, since GetValueFrom picks the field by it. With a
    // null variable the name is empty and GetValueFrom leaves the zero values alone. The
    // useVariable flag stays false here, whereas set_NamedVar takes it over.
    type = GetVariableType(variable);
    variableName = variable != nullptr ? variable->name : KitEmptyString();
    GetValueFrom(variable);
}

FsmVar::FsmVar(FsmVar* source) : FsmVar()
{
    variableName = source->variableName;
    useVariable = source->useVariable;
    type = source->type;
    // The value comes from the source's variable, not from its stored fields, and asking for that
    // variable can make the source create one. The variable itself is not shared: namedVar stays
    // null here, and this record makes its own on first need.
    GetValueFrom(source->get_NamedVar());
}

NamedVariable* FsmVar::get_NamedVar()
{
    // The variable is made on first use and kept, so later calls return the same object until the
    // kind changes or another one is bound. For Unknown nothing is made, and a record without a
    // variable returns null.
    if (namedVar == nullptr)
        Init();
    return namedVar;
}

void FsmVar::set_NamedVar(NamedVariable* variable)
{
    // This must come before the binding below: when the kind changes, UpdateType runs Init, which
    // puts a freshly made variable into namedVar and would replace the one just bound. It also
    // sets the kind that GetValueFrom checks the variable against.
    UpdateType(variable);
    namedVar = variable;
    GetValueFrom(variable);
    // With null the record is unbound but keeps its earlier name and flag.
    if (variable != nullptr)
    {
        useVariable = variable->useVariable;
        variableName = variable->name;
    }
}

void FsmVar::set_Type(VariableType value)
{
    // Setting the same kind again must not reach Init, which would drop the bound variable for a
    // new one.
    if (value == type)
        return;
    type = value;
    // The stored value is not converted to the new kind. A Float record with floatValue 2.5 and
    // intValue 0 that becomes Int gets an FsmInt holding 0, and 2.5 stays in floatValue. Kinds
    // that share the vector field do carry over: Vector3 (1, 2, 3) turned into Vector2 gives (1,
    // 2).
    Init();
}

ScriptClass* FsmVar::get_RealType()
{
    CheckVariableTypeRange(type);
    switch (type)
    {
    case VariableType::Float: return ScriptClassOf<float>();
    case VariableType::Int: return ScriptClassOf<int32_t>();
    case VariableType::Bool: return ScriptClassOf<bool>();
    case VariableType::GameObject: return ScriptClassOf<RevazErevav::GameObject>();
    case VariableType::String:
        return ScriptRuntime::ClassFromName(ScriptRuntime::GetCoreLibraryImage(), "System", "String");
    case VariableType::Vector2: return ScriptClassOf<RevazErevav::Vector2>();
    case VariableType::Vector3: return ScriptClassOf<RevazErevav::Vector3>();
    case VariableType::Color: return ScriptClassOf<RevazErevav::Color>();
    case VariableType::Rect: return ScriptClassOf<RevazErevav::Rect>();
    case VariableType::Quaternion: return ScriptClassOf<RevazErevav::Quaternion>();
    case VariableType::Material:
    case VariableType::Texture:
    case VariableType::Object:
        // The engine classes of materials and textures are not declared on the script side:
        // the held object's class stands for them.
        return objectReference ? ScriptRuntime::ObjectGetClass(objectReference.Get()) : nullptr;
    // Unknown has no value class, so callers must expect null here as well as for an empty
    // material, texture or object.
    default: return nullptr;
    }
}

RevazErevav::Vector2 FsmVar::get_vector2Value() const
{
    return RevazErevav::Vector2(vector4Value.x, vector4Value.y);
}

void FsmVar::set_vector2Value(RevazErevav::Vector2 value)
{
    // The unused components are cleared, so a record later switched to Vector3 reads z as 0 and
    // not as a leftover of an earlier value.
    vector4Value = RevazErevav::Vector4(value.x, value.y, 0, 0);
}

RevazErevav::Vector3 FsmVar::get_vector3Value() const
{
    return RevazErevav::Vector3(vector4Value.x, vector4Value.y, vector4Value.z);
}

void FsmVar::set_vector3Value(RevazErevav::Vector3 value)
{
    vector4Value = RevazErevav::Vector4(value.x, value.y, value.z, 0);
}

RevazErevav::Color FsmVar::get_colorValue() const
{
    return RevazErevav::Color(vector4Value.x, vector4Value.y, vector4Value.z, 1.0f);
}

void FsmVar::set_colorValue(RevazErevav::Color value)
{
    // The last component is stored as 0 and the getter does not read it; it supplies 1.0f itself.
    // A colour (0.2, 0.4, 0.6, 0.5) is held as (0.2, 0.4, 0.6, 0) and comes back as (0.2, 0.4,
    // 0.6, 1).
    vector4Value = RevazErevav::Vector4(value.r, value.g, value.b, 0);
}

RevazErevav::Rect FsmVar::get_rectValue() const
{
    return RevazErevav::Rect(vector4Value.x, vector4Value.y, vector4Value.z, vector4Value.w);
}

void FsmVar::set_rectValue(RevazErevav::Rect value)
{
    // Stored as position and then size, not as two corners: a rect at (10, 20) that is 30 wide and
    // 40 high becomes (10, 20, 30, 40), the order get_rectValue reads.
    vector4Value = RevazErevav::Vector4(value.get_x(), value.get_y(), value.get_width(), value.get_height());
}

RevazErevav::Quaternion FsmVar::get_quaternionValue() const
{
    return RevazErevav::Quaternion(vector4Value.x, vector4Value.y, vector4Value.z, vector4Value.w);
}

void FsmVar::set_quaternionValue(RevazErevav::Quaternion value)
{
    vector4Value = RevazErevav::Vector4(value.x, value.y, value.z, value.w);
}

RevazErevav::GameObject* FsmVar::get_gameObjectValue() const
{
    // The reference is shared with the material, texture and object kinds, so it can hold
    // something else. The class is tested before the cast, and anything that is not a game object
    // reads as null while the reference itself is left as it is.
    RevazErevav::Object* object = objectReference.Get();
    return object != nullptr && ScriptRuntime::ClassIsSubclassOf(ScriptRuntime::ObjectGetClass(object),
                                                                  ScriptClassOf<RevazErevav::GameObject>(), false)
               ? static_cast<RevazErevav::GameObject*>(object)
               : nullptr;
}

void FsmVar::set_gameObjectValue(RevazErevav::GameObject* value)
{
    objectReference = value;
}

RevazErevav::Object* FsmVar::get_materialValue() const
{
    // The class is tested by name because there is no script-side material class to compare with.
    // A texture left in the shared reference reads as null here.
    return Engine::IsOfEngineClass(objectReference.Get(), "Material") ? objectReference.Get() : nullptr;
}

void FsmVar::set_materialValue(RevazErevav::Object* value)
{
    objectReference = value;
}

RevazErevav::Object* FsmVar::get_textureValue() const
{
    return Engine::IsOfEngineClass(objectReference.Get(), "Texture") ? objectReference.Get() : nullptr;
}

void FsmVar::set_textureValue(RevazErevav::Object* value)
{
    objectReference = value;
}

// Each call makes a new variable and drops the previous binding. Code that still holds the earlier
// variable no longer sees what SetValue applies.
void FsmVar::Init()
{
    CheckVariableTypeRange(type, "Type");
    NamedVariable* made = nullptr;
    switch (type)
    {
    // Nothing is made for this kind, and going on would use the null made below.
    case VariableType::Unknown: return;
    case VariableType::Float: made = ScriptNew<FsmFloat>(variableName); break;
    case VariableType::Int: made = ScriptNew<FsmInt>(variableName); break;
    case VariableType::Bool: made = ScriptNew<FsmBool>(variableName); break;
    case VariableType::GameObject: made = ScriptNew<FsmGameObject>(variableName); break;
    case VariableType::String: made = ScriptNew<FsmString>(variableName); break;
    case VariableType::Vector2: made = ScriptNew<FsmVector2>(variableName); break;
    case VariableType::Vector3: made = ScriptNew<FsmVector3>(variableName); break;
    case VariableType::Color: made = ScriptNew<FsmColor>(variableName); break;
    case VariableType::Rect: made = ScriptNew<FsmRect>(variableName); break;
    case VariableType::Material: made = ScriptNew<FsmMaterial>(variableName); break;
    case VariableType::Texture: made = ScriptNew<FsmTexture>(variableName); break;
    case VariableType::Quaternion: made = ScriptNew<FsmQuaternion>(variableName); break;
    case VariableType::Object: made = ScriptNew<FsmObject>(variableName); break;
    }
    // The variable gets its name from the constructor, its value from ApplyValueTo and its flag
    // from the last line, so it matches the record in all three.
    namedVar = made;
    ApplyValueTo(made);
    made->useVariable = useVariable;
}

// Takes only the kind from the argument, neither its value nor the binding. When the kind is the
// same the current variable stays; when it differs Init makes one from the stored fields, and
// set_NamedVar then replaces it.
void FsmVar::UpdateType(NamedVariable* variable)
{
    VariableType previous = type;
    type = GetVariableType(variable);
    if (type != previous)
        Init();
}

void FsmVar::GetValueFrom(NamedVariable* variable)
{
    if (variable == nullptr)
        return;
    CheckVariableTypeRange(type);
    // Must precede the class check, which would measure the variable against FsmObject and raise
    // for, say, an FsmFloat.
    if (type == VariableType::Unknown)
        return;
    // Raises before any field is written, so a mismatch leaves the stored value as it was.
    CheckVariableClass(variable, type);
    // Only the storage of the current kind is written, and the fields of other kinds keep what
    // they held. Materials and textures are read through get_Value, which passes only objects of
    // their kind.
    switch (type)
    {
    case VariableType::Float: floatValue = static_cast<FsmFloat*>(variable)->value; break;
    case VariableType::Int: intValue = static_cast<FsmInt*>(variable)->value; break;
    case VariableType::Bool: boolValue = static_cast<FsmBool*>(variable)->value; break;
    case VariableType::GameObject: objectReference = static_cast<FsmGameObject*>(variable)->value.Get(); break;
    case VariableType::String: stringValue = static_cast<FsmString*>(variable)->value; break;
    case VariableType::Vector2: set_vector2Value(static_cast<FsmVector2*>(variable)->value); break;
    case VariableType::Vector3: set_vector3Value(static_cast<FsmVector3*>(variable)->value); break;
    case VariableType::Color: set_colorValue(static_cast<FsmColor*>(variable)->value); break;
    case VariableType::Rect: set_rectValue(static_cast<FsmRect*>(variable)->value); break;
    case VariableType::Quaternion: set_quaternionValue(static_cast<FsmQuaternion*>(variable)->value); break;
    case VariableType::Material: objectReference = static_cast<FsmMaterial*>(variable)->get_Value(); break;
    case VariableType::Texture: objectReference = static_cast<FsmTexture*>(variable)->get_Value(); break;
    case VariableType::Object: objectReference = static_cast<FsmObject*>(variable)->value.Get(); break;
    default: break;
    }
}

// The reverse of GetValueFrom, with the same guards in the same order. The object kinds go through
// the filtering getters: after a switch from Texture to Material the new variable gets null,
// although objectReference still holds the texture.
void FsmVar::ApplyValueTo(NamedVariable* variable)
{
    if (variable == nullptr)
        return;
    CheckVariableTypeRange(type);
    if (type == VariableType::Unknown)
        return;
    CheckVariableClass(variable, type);
    switch (type)
    {
    case VariableType::Float: static_cast<FsmFloat*>(variable)->value = floatValue; break;
    case VariableType::Int: static_cast<FsmInt*>(variable)->value = intValue; break;
    case VariableType::Bool: static_cast<FsmBool*>(variable)->value = boolValue; break;
    case VariableType::GameObject: static_cast<FsmGameObject*>(variable)->value = get_gameObjectValue(); break;
    case VariableType::String: static_cast<FsmString*>(variable)->value = stringValue; break;
    case VariableType::Vector2: static_cast<FsmVector2*>(variable)->value = get_vector2Value(); break;
    case VariableType::Vector3: static_cast<FsmVector3*>(variable)->value = get_vector3Value(); break;
    case VariableType::Color: static_cast<FsmColor*>(variable)->value = get_colorValue(); break;
    case VariableType::Rect: static_cast<FsmRect*>(variable)->value = get_rectValue(); break;
    case VariableType::Quaternion: static_cast<FsmQuaternion*>(variable)->value = get_quaternionValue(); break;
    // Written through the base class, where the value field is a plain engine object; the getter
    // has already dropped anything that is not a material.
    case VariableType::Material: static_cast<FsmObject*>(variable)->value = get_materialValue(); break;
    case VariableType::Texture: static_cast<FsmObject*>(variable)->value = get_textureValue(); break;
    case VariableType::Object: static_cast<FsmObject*>(variable)->value = objectReference.Get(); break;
    default: break;
    }
}

void FsmVar::UpdateValue()
{
    // Copies from the variable to the fields, the opposite way to SetValue. With no variable
    // bound, one is first made from the fields and then read back.
    GetValueFrom(get_NamedVar());
}

ScriptObject* FsmVar::GetValue()
{
    // Reading binds a variable as a side effect, but the result below still comes from the stored
    // fields, not from that variable.
    if (namedVar == nullptr)
        Init();
    CheckVariableTypeRange(type);
    switch (type)
    {
    case VariableType::Float: return BoxVariableValue(floatValue);
    case VariableType::Int: return BoxVariableValue(intValue);
    case VariableType::Bool: return BoxVariableValue(boolValue);
    case VariableType::GameObject: return get_gameObjectValue();
    case VariableType::String: return stringValue;
    case VariableType::Vector2: return BoxVariableValue(get_vector2Value());
    case VariableType::Vector3: return BoxVariableValue(get_vector3Value());
    case VariableType::Color: return BoxVariableValue(get_colorValue());
    case VariableType::Rect: return BoxVariableValue(get_rectValue());
    case VariableType::Quaternion: return BoxVariableValue(get_quaternionValue());
    case VariableType::Material: return get_materialValue();
    case VariableType::Texture: return get_textureValue();
    case VariableType::Object: return objectReference.Get();
    default: return nullptr;
    }
}

// A value kind given a box of another type raises while its argument is being worked out, before
// the field or the bound variable is touched. The string and object kinds do not raise; they store
// null instead.
void FsmVar::SetValue(ScriptObject* value)
{
    CheckVariableTypeRange(type);
    switch (type)
    {
    case VariableType::Float: floatValue = UnboxExactly(value, 0.0f); break;
    case VariableType::Int: intValue = UnboxExactly(value, int32_t(0)); break;
    case VariableType::Bool: boolValue = UnboxExactly(value, false); break;
    case VariableType::Vector2: set_vector2Value(UnboxExactly(value, RevazErevav::Vector2(0, 0))); break;
    case VariableType::Vector3: set_vector3Value(UnboxExactly(value, RevazErevav::Vector3(0, 0, 0))); break;
    // Null gives opaque white here and not zeros, just as the quaternion below falls back to the
    // identity rotation (0, 0, 0, 1).
    case VariableType::Color: set_colorValue(UnboxExactly(value, RevazErevav::Color(1, 1, 1, 1))); break;
    case VariableType::Rect: set_rectValue(UnboxExactly(value, RevazErevav::Rect(0, 0, 0, 0))); break;
    case VariableType::Quaternion:
        set_quaternionValue(UnboxExactly(value, RevazErevav::Quaternion(0, 0, 0, 1)));
        break;
    case VariableType::String:
        stringValue = value != nullptr && ScriptRuntime::TypeGetKind(ScriptRuntime::ClassGetType(
                                              ScriptRuntime::ObjectGetClass(value))) == kScriptTypeString
                          ? static_cast<ScriptString*>(value)
                          : nullptr;
        break;
    // The object only when it is of the kind's class: the typed getters filter it.
    case VariableType::GameObject:
        // Done in two steps because the getter filters what is already in objectReference: the
        // first stores any engine object, the second replaces it with null unless it is a game
        // object. The material and texture cases work the same way.
        objectReference = EngineObjectOf(value);
        objectReference = get_gameObjectValue();
        break;
    case VariableType::Material:
        objectReference = EngineObjectOf(value);
        objectReference = get_materialValue();
        break;
    case VariableType::Texture:
        objectReference = EngineObjectOf(value);
        objectReference = get_textureValue();
        break;
    case VariableType::Object: objectReference = EngineObjectOf(value); break;
    case VariableType::Unknown:
        // Null is accepted silently, and the test also keeps the class lookup in the message off a
        // null object. In both cases nothing is stored or applied.
        if (value != nullptr)
            Engine::LogError("Unsupported type: " +
                             ScriptRuntime::ClassGetFullName(ScriptRuntime::ObjectGetClass(value)));
        return;
    }
    // With no variable bound yet this does nothing, and nothing is lost: Init fills the variable
    // from the stored fields when it is first asked for.
    ApplyValueTo(namedVar);
}

ScriptString* FsmVar::ToString()
{
    // The text is that of the bound variable, which is made here if needed, so it can differ from
    // the stored fields until UpdateValue runs.
    NamedVariable* variable = get_NamedVar();
    return variable != nullptr ? variable->ToString() : KitString("None");
}

ScriptString* FsmVar::DebugString()
{
    // A record without a name prints as None even when it holds a value; otherwise a record named
    // speed gives "speed: " followed by the text of its variable.
    if (KitIsNullOrEmpty(variableName))
        return KitString("None");
    return KitString(KitText(variableName) + ": " + KitText(ToString()));
}

void FsmVar::DebugLog()
{
    int32_t index = static_cast<int32_t>(type);
    // The index is tested because -1 is an accepted kind number and would read in front of the
    // name table.
    Engine::LogInfo(std::string("Type: ") + (index >= 0 && index <= 12 ? kVariableTypeNames[index] : "Unknown"));
    Engine::LogInfo(std::string("UseVariable: ") + (useVariable ? "True" : "False"));
}

SCRIPT_MEMBERS(FsmVar)
{
    builder.Serializable();
    SCRIPT_FIELD(variableName);
    SCRIPT_FIELD(useVariable);
    SCRIPT_FIELD(type);
    SCRIPT_FIELD(floatValue);
    SCRIPT_FIELD(intValue);
    SCRIPT_FIELD(boolValue);
    SCRIPT_FIELD(stringValue);
    SCRIPT_FIELD(vector4Value);
    SCRIPT_FIELD(objectReference);
    // The binding is not saved with the record; the stored fields are, and get_NamedVar can make a
    // variable from them again.
    SCRIPT_FIELD(namedVar).Private().NotSerialized();
    SCRIPT_METHOD(get_NamedVar);
    SCRIPT_METHOD(set_NamedVar);
    SCRIPT_METHOD(get_Type);
    SCRIPT_METHOD(set_Type);
    SCRIPT_METHOD(get_IsNone);
    SCRIPT_METHOD(GetValue);
    SCRIPT_METHOD(SetValue);
    SCRIPT_METHOD(UpdateValue);
    SCRIPT_METHOD(ToString);
    SCRIPT_METHOD(DebugString);
}
}
