/*
 * Reads a member of a target object, named by a path, into a typed parameter variable, or writes
 * the parameter back into the member. Init turns the path into a chain of members and, for common
 * value types, also finds the place in the variable where the value can be copied directly.
 * GetValueChecked and SetValue first make sure that this resolution still matches the target, the
 * path and the variable's type, and run Init again if not. They then choose the parameter by the
 * member's type; a value that does not fit raises a cast error.
 */
#include "Kits/StateKit/FsmProperty.h"

#include <cstring>

#include "Kits/StateKit/EngineAccess.h"
#include "Kits/StateKit/FsmUtility.h"

namespace StateWorks::StateKit
{
namespace
{
// A variable's copy constructor: an absent source gives a fresh default variable.
template <class Variable>
Variable* CopyParameter(Variable* source)
{
    return ScriptNew<Variable>(source);
}

// The member's type takes every value of the type (it is that type or a more general one).
bool PropertyAccepts(ScriptClass* propertyType, ScriptClass* valueType)
{
    // The test runs from the value's side: a member declared as System.Object accepts bool, but a
    // bool member does not accept System.Object.
    return ScriptRuntime::ClassIsSubclassOf(valueType, propertyType, true);
}

ScriptClass* StringClass()
{
    return ScriptRuntime::ClassFromName(ScriptRuntime::GetCoreLibraryImage(), "System", "String");
}

// Matches the exact class only. A member declared as a class derived from Texture fails here and
// is handled as a plain engine object in the later branches.
bool IsEngineClassNamed(ScriptClass* type, const char* name)
{
    return type != nullptr && std::string(ScriptRuntime::ClassGetNamespace(type)) == "RevazErevav" &&
           std::string(ScriptRuntime::ClassGetName(type)) == name;
}

[[noreturn]] void RaisePropertyTypeMismatch()
{
    ScriptRuntime::RaiseNew("System", "InvalidCastException", "Specified cast is not valid.");
}

template <class Value>
Value UnboxPropertyValue(ScriptObject* value)
{
    // No conversion takes place: null raises, and so does a boxed int when a float is asked for.
    if (value == nullptr || ScriptRuntime::ObjectGetClass(value) != ScriptClassOf<Value>())
        RaisePropertyTypeMismatch();
    return *static_cast<Value*>(ScriptRuntime::ObjectUnbox(value));
}

template <class Value>
ScriptObject* BoxPropertyValue(const Value& value)
{
    return ScriptRuntime::BoxValue(ScriptClassOf<Value>(), &value);
}

// A parameter replaced by none can be neither given a value nor asked whether it is unset.
template <class Variable>
Variable& Parameter(Variable* parameter)
{
    if (parameter == nullptr)
        ScriptRuntime::RaiseNullReference();
    return *parameter;
}

// Null passes as a valid value, meaning that the member refers to nothing; only an object of the
// wrong kind raises.
RevazErevav::Object* EngineObjectValue(ScriptObject* value)
{
    if (value == nullptr)
        return nullptr;
    if (!ScriptRuntime::ClassIsSubclassOf(ScriptRuntime::ObjectGetClass(value), ScriptClassOf<RevazErevav::Object>(),
                                          false))
        RaisePropertyTypeMismatch();
    return static_cast<RevazErevav::Object*>(value);
}
}

FsmProperty::FsmProperty()
    : TargetObject(ScriptNew<FsmObject>()), TargetTypeName(KitEmptyString()), TargetType(nullptr),
      PropertyName(KitEmptyString()), PropertyType(nullptr), setProperty(false), initialized(false),
      targetObjectCached(nullptr), memberInfo(nullptr), resolvedPath(nullptr), exactSlot(ExactSlot::None),
      targetFitsChain(true), planRead(false), slotParameterOffset(0), slotValueOffset(0)
{
    ResetParameters();
}

// Delegates to the default constructor, so the copy starts unresolved: initialized is false and no
// chain, cached target or slot is carried over. Its first checked read or write runs Init. The
// source must not be null.
FsmProperty::FsmProperty(FsmProperty* source) : FsmProperty()
{
    setProperty = source->setProperty;
    TargetTypeName = source->TargetTypeName;
    TargetType = source->TargetType;
    PropertyName = source->PropertyName;
    PropertyType = source->PropertyType;
    TargetObject = CopyParameter(source->TargetObject);
    BoolParameter = CopyParameter(source->BoolParameter);
    FloatParameter = CopyParameter(source->FloatParameter);
    IntParameter = CopyParameter(source->IntParameter);
    GameObjectParameter = CopyParameter(source->GameObjectParameter);
    StringParameter = CopyParameter(source->StringParameter);
    Vector2Parameter = CopyParameter(source->Vector2Parameter);
    Vector3Parameter = CopyParameter(source->Vector3Parameter);
    RectParamater = CopyParameter(source->RectParamater);
    QuaternionParameter = CopyParameter(source->QuaternionParameter);
    ObjectParameter = CopyParameter(source->ObjectParameter);
    MaterialParameter = CopyParameter(source->MaterialParameter);
    TextureParameter = CopyParameter(source->TextureParameter);
    ColorParameter = CopyParameter(source->ColorParameter);
}

// Replaces the variable objects instead of clearing their values, so a pointer taken to an earlier
// variable no longer belongs to this property. The slot offsets stay right, because they are
// relative to the objects.
void FsmProperty::ResetParameters()
{
    BoolParameter = FsmBool::op_Implicit(false);
    FloatParameter = FsmFloat::op_Implicit(0.0f);
    IntParameter = FsmInt::op_Implicit(0);
    StringParameter = FsmString::op_Implicit(KitEmptyString());
    GameObjectParameter = ScriptNew<FsmGameObject>(KitEmptyString());
    Vector2Parameter = ScriptNew<FsmVector2>();
    Vector3Parameter = ScriptNew<FsmVector3>();
    RectParamater = ScriptNew<FsmRect>();
    QuaternionParameter = ScriptNew<FsmQuaternion>();
    ObjectParameter = ScriptNew<FsmObject>();
    MaterialParameter = ScriptNew<FsmMaterial>();
    TextureParameter = ScriptNew<FsmTexture>();
    ColorParameter = ScriptNew<FsmColor>();
}

void FsmProperty::SetPropertyName(ScriptString* path)
{
    // Must come first: the object type set below belongs on the new ObjectParameter.
    ResetParameters();
    PropertyName = path;
    if (KitIsNullOrEmpty(path))
        PropertyType = nullptr;
    else if (TargetType != nullptr)
    {
        PropertyType = ReflectionUtils::GetPropertyType(TargetType, KitText(path));
        if (PropertyType != nullptr &&
            ScriptRuntime::ClassIsSubclassOf(TargetType, ScriptClassOf<RevazErevav::Object>(), false))
            ObjectParameter->SetObjectType(PropertyType);
    }
    Init();
}

void FsmProperty::Init()
{
    if (TargetObject == nullptr)
        return;
    // Set before the path is looked at, so an empty or failed path also counts as initialized and
    // is not looked up again on each call. The results of an earlier resolution are cleared here
    // too, so the early returns below leave no old chain behind.
    initialized = true;
    memberInfo = nullptr;
    readPlan.count = 0;
    planRead = false;
    exactSlot = ExactSlot::None;
    targetFitsChain = true;
    targetObjectCached = TargetObject->get_Value();
    // A variable supplies its declared type even while it holds nothing; a direct target supplies
    // the class of the live object. With neither, TargetType and its name stay as they were.
    if (TargetObject->useVariable)
    {
        TargetTypeName = TargetObject->typeName;
        TargetType = TargetObject->GetObjectType();
    }
    else if (targetObjectCached)
    {
        TargetType = ScriptRuntime::ObjectGetClass(targetObjectCached.Get());
        TargetTypeName = KitString(ScriptRuntime::ClassGetFullName(TargetType));
    }
    resolvedPath = PropertyName;
    if (KitIsNullOrEmpty(PropertyName))
        return;
    memberInfo = ReflectionUtils::GetMemberInfo(TargetType, KitText(PropertyName));
    if (memberInfo == nullptr)
    {
        // An unresolved path is dropped for good, until a new one is set.
        PropertyName = KitEmptyString();
        // Moves together with PropertyName; left at the old path, it would differ from the emptied
        // name and CheckForReinitialize would run Init on each call.
        resolvedPath = PropertyName;
        PropertyType = nullptr;
        ResetParameters();
        return;
    }
    PropertyType = ReflectionUtils::GetMemberUnderlyingType((*memberInfo)[memberInfo->GetLength() - 1]);
    exactSlot = ExactSlotOf(PropertyType);
    KeepExactSlot();
    if (exactSlot != ExactSlot::None)
        ReflectionUtils::MakeMemberReadPlan(memberInfo, readPlan);
    // A variable declared as one type can hold an object of another. The chain was resolved for
    // TargetType and does not apply to such an object, so the mismatch is noted here and raised
    // only on use. No target or no type counts as a fit.
    targetFitsChain = !targetObjectCached || TargetType == nullptr ||
                      ScriptRuntime::ClassIsSubclassOf(ScriptRuntime::ObjectGetClass(targetObjectCached.Get()),
                                                       TargetType, false);
    // The plan's folded reads copy the slot's size: it must be the member's.
    planRead = targetFitsChain && readPlan.count != 0 && targetObjectCached.Get() != nullptr &&
               (readPlan.shape == ReflectionUtils::MemberReadPlan::Shape::Links ||
                readPlan.size == ExactSlotSize(exactSlot));
}

void FsmProperty::CheckForReinitialize()
{
    if (TargetObject == nullptr)
    {
        // Init does nothing without a target record; one that went away after Init cannot be
        // compared with.
        if (initialized)
            ScriptRuntime::RaiseNullReference();
        return;
    }
    RevazErevav::Object* target = TargetObject->get_Value();
    // The same live object as last time: only a variable's type or the path can have changed.
    bool sameTarget = (target == targetObjectCached.Get() && target != nullptr && target->IsBound()) ||
                      targetObjectCached == target;
    // Four things call for a new resolution: no earlier Init, another target, another path, or a
    // variable whose declared type changed while its value stayed the same.
    if (!initialized || !sameTarget || PropertyName != resolvedPath ||
        (TargetObject->useVariable && TargetType != TargetObject->GetObjectType()))
        Init();
}

void FsmProperty::CheckTargetFitsChain()
{
    if (!targetFitsChain)
        RaisePropertyTypeMismatch();
}

// Compares by identity, unlike PropertyAccepts. A float member gives Float and is copied straight
// into the variable; a string member, or one declared as System.Object, gives None and takes the
// boxed route. A new slot kind needs a case here, in KeepExactSlot and in ExactSlotSize.
FsmProperty::ExactSlot FsmProperty::ExactSlotOf(ScriptClass* type)
{
    if (type == ScriptClassOf<float>())
        return ExactSlot::Float;
    if (type == ScriptClassOf<int32_t>())
        return ExactSlot::Int;
    if (type == ScriptClassOf<bool>())
        return ExactSlot::Bool;
    if (type == ScriptClassOf<RevazErevav::Vector3>())
        return ExactSlot::Vector3;
    if (type == ScriptClassOf<RevazErevav::Vector2>())
        return ExactSlot::Vector2;
    if (type == ScriptClassOf<RevazErevav::Quaternion>())
        return ExactSlot::Quaternion;
    if (type == ScriptClassOf<RevazErevav::Rect>())
        return ExactSlot::Rect;
    if (type == ScriptClassOf<RevazErevav::Color>())
        return ExactSlot::Color;
    return ExactSlot::None;
}

// Keeps the place of the value as two offsets: the parameter pointer within this object, and the
// value within the variable. No address is kept, so the slot follows a parameter that is later
// replaced by another variable.
template <class Variable>
void FsmProperty::KeepSlot(Variable* FsmProperty::*parameter)
{
    slotParameterOffset = static_cast<int32_t>(ScriptRuntimeDetail::MemberOffset(parameter));
    slotValueOffset = static_cast<int32_t>(ScriptRuntimeDetail::MemberOffset(&Variable::value));
}

void FsmProperty::KeepExactSlot()
{
    switch (exactSlot)
    {
    case ExactSlot::Float:
        KeepSlot(&FsmProperty::FloatParameter);
        break;
    case ExactSlot::Int:
        KeepSlot(&FsmProperty::IntParameter);
        break;
    case ExactSlot::Bool:
        KeepSlot(&FsmProperty::BoolParameter);
        break;
    case ExactSlot::Vector3:
        KeepSlot(&FsmProperty::Vector3Parameter);
        break;
    case ExactSlot::Vector2:
        KeepSlot(&FsmProperty::Vector2Parameter);
        break;
    case ExactSlot::Quaternion:
        KeepSlot(&FsmProperty::QuaternionParameter);
        break;
    case ExactSlot::Rect:
        KeepSlot(&FsmProperty::RectParamater);
        break;
    case ExactSlot::Color:
        KeepSlot(&FsmProperty::ColorParameter);
        break;
    // Leaves the old offsets in place; ExactValueSlot tests exactSlot before it uses them.
    case ExactSlot::None:
        break;
    }
}

// Null has two meanings here: no exact slot, or a parameter replaced by none. GetValueChecked
// rules out the first before it calls, so it can raise on null.
void* FsmProperty::ExactValueSlot()
{
    if (exactSlot == ExactSlot::None)
        return nullptr;
    char* parameter = ExactSlotParameter();
    return parameter != nullptr ? parameter + slotValueOffset : nullptr;
}

// Init compares this with the read plan's size. A Float slot with a 4-byte plan passes; with any
// other size planRead stays false, unless the plan's shape is Links.
int32_t FsmProperty::ExactSlotSize(ExactSlot slot)
{
    switch (slot)
    {
    case ExactSlot::Float:
        return sizeof(float);
    case ExactSlot::Int:
        return sizeof(int32_t);
    case ExactSlot::Bool:
        return sizeof(bool);
    case ExactSlot::Vector3:
        return sizeof(RevazErevav::Vector3);
    case ExactSlot::Vector2:
        return sizeof(RevazErevav::Vector2);
    case ExactSlot::Quaternion:
        return sizeof(RevazErevav::Quaternion);
    case ExactSlot::Rect:
        return sizeof(RevazErevav::Rect);
    case ExactSlot::Color:
        return sizeof(RevazErevav::Color);
    case ExactSlot::None:
        break;
    }
    return 0;
}

// TargetObject is used unchecked, so callers test it first. A false answer costs only time, as it
// leads to the full comparison; a target held in a variable always gets one, since the variable's
// type may have changed.
bool FsmProperty::ChainIsCurrent() const
{
    // The same live object held directly, under the path the chain was resolved from; anything
    // else takes CheckForReinitialize's full comparison.
    RevazErevav::Object* target = TargetObject->get_Value();
    return initialized && target == targetObjectCached.Get() && target != nullptr && target->IsBound() &&
           PropertyName == resolvedPath && !TargetObject->useVariable;
}

// Reads the member into the matching parameter. Without a target or a resolved path it returns and
// fills no parameter.
void FsmProperty::GetValueChecked()
{
    if (TargetObject == nullptr || !ChainIsCurrent())
    {
        CheckForReinitialize();
        if (!targetObjectCached)
            return;
    }
    if (memberInfo == nullptr)
        return;
    CheckTargetFitsChain();
    if (exactSlot != ExactSlot::None)
    {
        // A parameter replaced by none: its value cannot be written.
        void* slot = ExactValueSlot();
        if (slot == nullptr)
            ScriptRuntime::RaiseNullReference();
        // The plan, when there is one, takes the place of the walk along memberInfo; both write
        // into the variable's own storage.
        if (readPlan.count != 0)
            ReflectionUtils::ReadMemberValue(readPlan, targetObjectCached.Get(), slot);
        else
            ReflectionUtils::ReadMemberValue(memberInfo, targetObjectCached.Get(), slot);
        return;
    }
    ScriptObject* value = ReflectionUtils::GetMemberValue(memberInfo, targetObjectCached.Get());
    ScriptClass* type = PropertyType;
    // The first type that fits wins, so the order matters. Members that are exactly bool, int or
    // float have left above. A member declared as System.Object gets here, accepts bool and ends
    // in BoolParameter, and a value that is not a boxed bool raises.
    if (PropertyAccepts(type, ScriptClassOf<bool>()))
        Parameter(BoolParameter).value = UnboxPropertyValue<bool>(value);
    else if (PropertyAccepts(type, ScriptClassOf<int32_t>()))
        Parameter(IntParameter).value = UnboxPropertyValue<int32_t>(value);
    else if (PropertyAccepts(type, ScriptClassOf<float>()))
        Parameter(FloatParameter).value = UnboxPropertyValue<float>(value);
    else if (PropertyAccepts(type, StringClass()))
    {
        if (value != nullptr && ScriptRuntime::ObjectGetClass(value) != StringClass())
            RaisePropertyTypeMismatch();
        Parameter(StringParameter).value = static_cast<ScriptString*>(value);
    }
    else if (PropertyAccepts(type, ScriptClassOf<RevazErevav::Vector2>()))
        Parameter(Vector2Parameter).value = UnboxPropertyValue<RevazErevav::Vector2>(value);
    else if (PropertyAccepts(type, ScriptClassOf<RevazErevav::Vector3>()))
        Parameter(Vector3Parameter).value = UnboxPropertyValue<RevazErevav::Vector3>(value);
    else if (PropertyAccepts(type, ScriptClassOf<RevazErevav::Rect>()))
        Parameter(RectParamater).value = UnboxPropertyValue<RevazErevav::Rect>(value);
    else if (PropertyAccepts(type, ScriptClassOf<RevazErevav::Quaternion>()))
        Parameter(QuaternionParameter).value = UnboxPropertyValue<RevazErevav::Quaternion>(value);
    else if (type == ScriptClassOf<RevazErevav::GameObject>())
        Parameter(GameObjectParameter).value = static_cast<RevazErevav::GameObject*>(EngineObjectValue(value));
    else if (IsEngineClassNamed(type, "Material"))
        Parameter(MaterialParameter).value = EngineObjectValue(value);
    else if (IsEngineClassNamed(type, "Texture"))
        Parameter(TextureParameter).value = EngineObjectValue(value);
    else if (type == ScriptClassOf<RevazErevav::Color>())
        Parameter(ColorParameter).value = UnboxPropertyValue<RevazErevav::Color>(value);
    else if (ScriptRuntime::ClassIsSubclassOf(type, ScriptClassOf<RevazErevav::Object>(), false))
        Parameter(ObjectParameter).value = EngineObjectValue(value);
}

void FsmProperty::SetValue()
{
    CheckForReinitialize();
    if (!targetObjectCached || memberInfo == nullptr)
        return;
    CheckTargetFitsChain();
    ScriptClass* type = PropertyType;
    ScriptObject* value = nullptr;
    // A parameter set to none is passed over and the search goes on. For a System.Object member
    // with BoolParameter none and IntParameter 5, the bool test fails and a boxed 5 is written.
    // When no branch matches, the method returns and the member keeps its value.
    if (PropertyAccepts(type, ScriptClassOf<bool>()) && !Parameter(BoolParameter).get_IsNone())
        value = BoxPropertyValue(BoolParameter->value);
    else if (PropertyAccepts(type, ScriptClassOf<int32_t>()) && !Parameter(IntParameter).get_IsNone())
        value = BoxPropertyValue(IntParameter->value);
    else if (PropertyAccepts(type, ScriptClassOf<float>()) && !Parameter(FloatParameter).get_IsNone())
        value = BoxPropertyValue(FloatParameter->value);
    else if (PropertyAccepts(type, StringClass()) && !Parameter(StringParameter).get_IsNone())
        value = StringParameter->value;
    else if (PropertyAccepts(type, ScriptClassOf<RevazErevav::Vector2>()) && !Parameter(Vector2Parameter).get_IsNone())
        value = BoxPropertyValue(Vector2Parameter->value);
    else if (PropertyAccepts(type, ScriptClassOf<RevazErevav::Vector3>()) && !Parameter(Vector3Parameter).get_IsNone())
        value = BoxPropertyValue(Vector3Parameter->value);
    else if (PropertyAccepts(type, ScriptClassOf<RevazErevav::Rect>()) && !Parameter(RectParamater).get_IsNone())
        value = BoxPropertyValue(RectParamater->value);
    else if (PropertyAccepts(type, ScriptClassOf<RevazErevav::Quaternion>()) &&
             !Parameter(QuaternionParameter).get_IsNone())
        value = BoxPropertyValue(QuaternionParameter->value);
    else if (type == ScriptClassOf<RevazErevav::GameObject>() && !Parameter(GameObjectParameter).get_IsNone())
        value = GameObjectParameter->value.Get();
    else if (IsEngineClassNamed(type, "Material") && !Parameter(MaterialParameter).get_IsNone())
        value = MaterialParameter->get_Value();
    else if (IsEngineClassNamed(type, "Texture") && !Parameter(TextureParameter).get_IsNone())
        value = TextureParameter->get_Value();
    else if (type == ScriptClassOf<RevazErevav::Color>() && !Parameter(ColorParameter).get_IsNone())
        value = BoxPropertyValue(ColorParameter->value);
    else if (ScriptRuntime::ClassIsSubclassOf(type, ScriptClassOf<RevazErevav::Object>(), false) &&
             !Parameter(ObjectParameter).get_IsNone())
        value = ObjectParameter->value.Get();
    else if (ScriptRuntime::ClassIsEnum(type))
        // By exact name, whatever IsNone says; an unknown name raises before anything is written.
        value = FsmUtility::ParseEnum(type, Parameter(StringParameter).value);
    else
        return;
    // A null that gets here is written as null: it can come from a string or object parameter that
    // holds nothing but is not none.
    ReflectionUtils::SetMemberValue(memberInfo, targetObjectCached.Get(), value);
}

// The fields marked NotSerialized are results of resolving. A loaded property starts without them
// and resolves again from TargetObject and PropertyName on first use, so stored data cannot carry
// an outdated type or chain.
SCRIPT_MEMBERS(FsmProperty)
{
    builder.Serializable();
    SCRIPT_FIELD(TargetObject);
    SCRIPT_FIELD(TargetTypeName);
    SCRIPT_FIELD(TargetType).NotSerialized();
    SCRIPT_FIELD(PropertyName);
    SCRIPT_FIELD(PropertyType).NotSerialized();
    SCRIPT_FIELD(BoolParameter);
    SCRIPT_FIELD(FloatParameter);
    SCRIPT_FIELD(IntParameter);
    SCRIPT_FIELD(GameObjectParameter);
    SCRIPT_FIELD(StringParameter);
    SCRIPT_FIELD(Vector2Parameter);
    SCRIPT_FIELD(Vector3Parameter);
    SCRIPT_FIELD(RectParamater);
    SCRIPT_FIELD(QuaternionParameter);
    SCRIPT_FIELD(ObjectParameter);
    SCRIPT_FIELD(MaterialParameter);
    SCRIPT_FIELD(TextureParameter);
    SCRIPT_FIELD(ColorParameter);
    SCRIPT_FIELD(setProperty);
    SCRIPT_FIELD(initialized).Private().NotSerialized();
    SCRIPT_FIELD(targetObjectCached).Private().NotSerialized();
    SCRIPT_FIELD(memberInfo).Private().NotSerialized();
    SCRIPT_FIELD(resolvedPath).Private().NotSerialized();
    SCRIPT_METHOD(ResetParameters);
    SCRIPT_METHOD(SetPropertyName);
    SCRIPT_METHOD(GetValue);
    SCRIPT_METHOD(SetValue);
}
}
