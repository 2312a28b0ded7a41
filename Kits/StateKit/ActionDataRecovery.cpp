// Recovery of actions whose class changed since their data was written: stored parameters are
// matched to fields by name and kind, then by name alone with plain values upgraded to the
// variable kinds fields have now (arrays element by element). Any failure ends the recovery
// (a raised script exception the loader catches); every read stays bounds- and type-checked.
#include <algorithm>
#include <cstring>

#include "Kits/StateKit/ActionData.h"
#include "Kits/StateKit/BitConverter.h"
#include "Kits/StateKit/EngineAccess.h"
#include "Kits/StateKit/FsmEvent.h"
#include "Kits/StateKit/FsmStateAction.h"
#include "Kits/StateKit/FsmUtility.h"
#include "Kits/StateKit/ReflectionUtils.h"
#include "Kits/StateKit/StateKitProcessState.h"
#include "ScriptEngine/LayerMask.h"

namespace StateWorks::StateKit
{
namespace
{
// Ends the recovery by raising a script exception. Fields already written to the action are not
// undone, so whoever catches it must treat the action as partly filled.
[[noreturn]] void RaiseUnrecoverable(const char* what)
{
    ScriptRuntime::RaiseNew("System", "ArgumentOutOfRangeException", what);
}

template <class T>
T& RecoveryListEntry(KitList<T>* list, int32_t index)
{
    // The absent list has to be tested before its count is read. Positions run from 0 to Count -
    // 1, so a position equal to the count is refused as well.
    if (list == nullptr || index < 0 || index >= list->Count())
        RaiseUnrecoverable("Stored parameter position is outside its list.");
    return (*list)[index];
}

// The names are found by the numeric value of ParamDataType, so their order must follow the enum
// exactly. An enum value inserted in the middle needs its name at the same place, or later kinds
// would be reported under the wrong name.
const char* const kParamDataTypeNames[] = {
    "Integer",      "Boolean",     "Float",         "String",         "Color",         "ObjectReference",
    "LayerMask",    "Enum",        "Vector2",       "Vector3",        "Vector4",       "Rect",
    "Array",        "Character",   "AnimationCurve", "FsmFloat",      "FsmInt",        "FsmBool",
    "FsmString",    "FsmGameObject", "FsmOwnerDefault", "FunctionCall", "FsmAnimationCurve", "FsmEvent",
    "FsmObject",    "FsmColor",    "Unsupported",   "GameObject",     "FsmVector3",    "LayoutOption",
    "FsmRect",      "FsmEventTarget", "FsmMaterial", "FsmTexture",    "Quaternion",    "FsmQuaternion",
    "FsmProperty",  "FsmVector2",  "FsmTemplateControl", "FsmVar",    "CustomClass"};

std::string ParamDataTypeName(ParamDataType kind)
{
    auto index = static_cast<int32_t>(kind);
    // The range test protects the table read: a kind outside it is printed as its number.
    // CustomClass is taken as the last kind, so one added after it would show as a number until
    // this bound and the table are extended.
    return index >= 0 && index <= static_cast<int32_t>(ParamDataType::CustomClass) ? kParamDataTypeNames[index]
                                                                                   : std::to_string(index);
}

template <class Variable, class Value>
Variable* NewLiteral(Value value)
{
    // Only the value is set; everything else, the name included, stays as the constructor leaves
    // it.
    auto* variable = ScriptNew<Variable>();
    variable->value = value;
    return variable;
}

RevazErevav::Object* StoredEngineObject(ActionData* data, int32_t pos)
{
    RevazErevav::ObjectRef<RevazErevav::Object> entry = RecoveryListEntry(data->darevObjectParams, pos);
    // A reference that tests false, whether empty or no longer live, becomes plain null, so
    // callers have a single case to check.
    return entry ? entry.Get() : nullptr;
}

// This test stands before the casts to GameObject in ConvertType. The stored list holds objects of
// the common base class, so the cast would be invalid without it. Null gives false.
bool IsGameObject(RevazErevav::Object* object)
{
    return object != nullptr && ScriptRuntime::ClassIsSubclassOf(ScriptRuntime::ObjectGetClass(object),
                                                                  ScriptClassOf<RevazErevav::GameObject>(), false);
}

FsmOwnerDefault* SpecifiedOwner(FsmGameObject* gameObject)
{
    auto* owner = ScriptNew<FsmOwnerDefault>();
    // The option has to be set along with the object: a new owner record otherwise keeps the
    // option its constructor chose, which need not be the one that names a specific object.
    owner->ownerOption = OwnerDefaultOption::SpecifyGameObject;
    owner->gameObject = gameObject;
    return owner;
}

struct RecoveryUpgrade
{
    ParamDataType stored;
    ParamDataType wanted;
    const char* text;
};

// This table decides which changes of kind are allowed at all, and its text is appended to the
// field name in the log: a field "speed" gives "speed: Upgraded from float to FsmFloat". A new row
// also needs a matching case in ConvertType that can read the stored kind.
const RecoveryUpgrade kRecoveryUpgrades[] = {
    {ParamDataType::String, ParamDataType::FsmString, ": Upgraded from string to FsmString"},
    {ParamDataType::Integer, ParamDataType::FsmInt, ": Upgraded from int to FsmInt"},
    {ParamDataType::Float, ParamDataType::FsmFloat, ": Upgraded from float to FsmFloat"},
    {ParamDataType::Boolean, ParamDataType::FsmBool, ": Upgraded from bool to FsmBool"},
    {ParamDataType::GameObject, ParamDataType::FsmGameObject, ": Upgraded from from GameObject to FsmGameObject"},
    {ParamDataType::GameObject, ParamDataType::FsmOwnerDefault, ": Upgraded from GameObject to FsmOwnerDefault"},
    {ParamDataType::FsmGameObject, ParamDataType::FsmOwnerDefault, ": Converted from FsmGameObject to FsmOwnerDefault"},
    {ParamDataType::Vector3, ParamDataType::FsmVector3, ": Upgraded from Vector3 to FsmVector3"},
    {ParamDataType::Vector2, ParamDataType::FsmVector2, ": Upgraded from Vector2 to FsmVector2"},
    {ParamDataType::Rect, ParamDataType::FsmRect, ": Upgraded from Rect to FsmRect"},
    {ParamDataType::Quaternion, ParamDataType::FsmQuaternion, ": Upgraded from Quaternion to FsmQuaternion"},
    {ParamDataType::Color, ParamDataType::FsmColor, ": Upgraded from Color to FsmColor"},
    {ParamDataType::ObjectReference, ParamDataType::FsmMaterial, ": Upgraded from Material to FsmMaterial"},
    {ParamDataType::ObjectReference, ParamDataType::FsmTexture, ": Upgraded from Texture to FsmTexture"},
    {ParamDataType::ObjectReference, ParamDataType::FsmObject, ": Upgraded from Object to FsmObject"},
};

const RecoveryUpgrade* FindRecoveryUpgrade(ParamDataType stored, ParamDataType wanted)
{
    // Both kinds must match, since one stored kind can lead to several wanted ones:
    // ObjectReference becomes a material, a texture or an object variable. Pairs without a row,
    // such as Integer to FsmFloat, give null and are not converted.
    for (const RecoveryUpgrade& upgrade : kRecoveryUpgrades)
        if (upgrade.stored == stored && upgrade.wanted == wanted)
            return &upgrade;
    return nullptr;
}
}

// Gives the storage kind a field of this class would have, so it can be compared with the kind
// written in the data. The order matters: exact classes come first, which makes a GameObject field
// GameObject rather than ObjectReference, and the broad class tests come last.
ParamDataType ActionData::GetParamDataType(ScriptClass* type)
{
    const ScriptTypeKind kind = ScriptRuntime::TypeGetKind(ScriptRuntime::ClassGetType(type));
    if (kind == kScriptTypeInt32)
        return ParamDataType::Integer;
    if (kind == kScriptTypeBoolean)
        return ParamDataType::Boolean;
    if (kind == kScriptTypeSingle)
        return ParamDataType::Float;
    if (kind == kScriptTypeString)
        return ParamDataType::String;
    const std::pair<ScriptClass*, ParamDataType> exact[] = {
        {ScriptClassOf<RevazErevav::Color>(), ParamDataType::Color},
        {ScriptClassOf<RevazErevav::LayerMask>(), ParamDataType::LayerMask},
        {ScriptClassOf<RevazErevav::Vector2>(), ParamDataType::Vector2},
        {ScriptClassOf<RevazErevav::Vector3>(), ParamDataType::Vector3},
        {ScriptClassOf<RevazErevav::Vector4>(), ParamDataType::Vector4},
        {ScriptClassOf<RevazErevav::Quaternion>(), ParamDataType::Quaternion},
        {ScriptClassOf<RevazErevav::Rect>(), ParamDataType::Rect},
        {ScriptClassOf<RevazErevav::AnimationCurve>(), ParamDataType::AnimationCurve},
        {ScriptClassOf<FsmFloat>(), ParamDataType::FsmFloat},
        {ScriptClassOf<FsmInt>(), ParamDataType::FsmInt},
        {ScriptClassOf<FsmBool>(), ParamDataType::FsmBool},
        {ScriptClassOf<FsmString>(), ParamDataType::FsmString},
        {ScriptClassOf<FsmGameObject>(), ParamDataType::FsmGameObject},
        {ScriptClassOf<FsmOwnerDefault>(), ParamDataType::FsmOwnerDefault},
        {ScriptClassOf<FsmAnimationCurve>(), ParamDataType::FsmAnimationCurve},
        {ScriptClassOf<FsmEvent>(), ParamDataType::FsmEvent},
        {ScriptClassOf<RevazErevav::GameObject>(), ParamDataType::GameObject},
        {ScriptClassOf<FsmVector2>(), ParamDataType::FsmVector2},
        {ScriptClassOf<FsmVector3>(), ParamDataType::FsmVector3},
        {ScriptClassOf<FsmRect>(), ParamDataType::FsmRect},
        {ScriptClassOf<FsmQuaternion>(), ParamDataType::FsmQuaternion},
        {ScriptClassOf<FsmObject>(), ParamDataType::FsmObject},
        {ScriptClassOf<FsmMaterial>(), ParamDataType::FsmMaterial},
        {ScriptClassOf<FsmTexture>(), ParamDataType::FsmTexture},
        {ScriptClassOf<FsmColor>(), ParamDataType::FsmColor},
        {ScriptClassOf<FsmEventTarget>(), ParamDataType::FsmEventTarget},
        {ScriptClassOf<FsmProperty>(), ParamDataType::FsmProperty},
        {ScriptClassOf<FunctionCall>(), ParamDataType::FunctionCall},
        {ScriptClassOf<FsmTemplateControl>(), ParamDataType::FsmTemplateControl},
        {ScriptClassOf<LayoutOption>(), ParamDataType::LayoutOption},
        {ScriptClassOf<FsmVar>(), ParamDataType::FsmVar},
    };
    for (const auto& [exactType, exactKind] : exact)
        if (type == exactType)
            return exactKind;
    if (kind == kScriptTypeArray)
        return ParamDataType::Array;
    if (type != ScriptClassOf<RevazErevav::Object>() &&
        ScriptRuntime::ClassIsSubclassOf(type, ScriptClassOf<RevazErevav::Object>(), false))
        return ParamDataType::ObjectReference;
    // Enums are value types, so they must be picked out before the final test. A value type that
    // nothing above recognises, such as a byte, ends as Unsupported.
    if (ScriptRuntime::ClassIsEnum(type))
        return ParamDataType::Enum;
    if (!ScriptRuntime::ClassIsValueType(type))
        return ParamDataType::CustomClass;
    return ParamDataType::Unsupported;
}

ScriptObject* ActionData::ConvertType(ParamDataType stored, ParamDataType wanted, int32_t paramIndex)
{
    // The pair is checked before any data is read, because the stored kind determines what the
    // position refers to. Reading a list index as a byte offset, or the reverse, would produce a
    // value from unrelated data.
    if (FindRecoveryUpgrade(stored, wanted) == nullptr)
        return nullptr;
    const int32_t pos = RecoveryListEntry(paramDataPos, paramIndex);
    const ScriptArrayOf<uint8_t>* bytes = byteDataAsArray;
    // Switching on the wanted kind alone is enough because the table gives each of them a single
    // stored kind, except FsmOwnerDefault, whose case looks at the stored kind itself.
    switch (wanted)
    {
    case ParamDataType::FsmString:
        // Text is the one conversion here that needs the stored byte size; the others read a fixed
        // layout from the position.
        return NewLiteral<FsmString>(
            FsmUtility::ByteArrayToString(bytes, pos, RecoveryListEntry(paramByteDataSize, paramIndex)));
    case ParamDataType::FsmInt:
        return NewLiteral<FsmInt>(BitConverter::ToInt32(bytes, pos));
    case ParamDataType::FsmFloat:
        return NewLiteral<FsmFloat>(BitConverter::ToSingle(bytes, pos));
    case ParamDataType::FsmBool:
        return NewLiteral<FsmBool>(BitConverter::ToBoolean(bytes, pos));
    case ParamDataType::FsmVector3:
        return NewLiteral<FsmVector3>(FsmUtility::ByteArrayToVector3(bytes, pos));
    case ParamDataType::FsmVector2:
        return NewLiteral<FsmVector2>(FsmUtility::ByteArrayToVector2(bytes, pos));
    case ParamDataType::FsmRect:
        return NewLiteral<FsmRect>(FsmUtility::ByteArrayToRect(bytes, pos));
    case ParamDataType::FsmQuaternion:
        return NewLiteral<FsmQuaternion>(FsmUtility::ByteArrayToQuaternion(bytes, pos));
    case ParamDataType::FsmColor:
        return NewLiteral<FsmColor>(FsmUtility::ByteArrayToColor(bytes, pos));
    case ParamDataType::FsmGameObject:
    {
        RevazErevav::Object* object = StoredEngineObject(this, pos);
        auto* variable = ScriptNew<FsmGameObject>();
        // A stored object that is missing or of another class still gives a variable, with no
        // object in it. The result is not null, so the conversion counts as done.
        variable->value = IsGameObject(object) ? static_cast<RevazErevav::GameObject*>(object) : nullptr;
        return variable;
    }
    case ParamDataType::FsmOwnerDefault:
    {
        // A stored variable is placed in the new owner record as it is, keeping its name. A plain
        // GameObject has no variable yet, so one is built around it below.
        if (stored == ParamDataType::FsmGameObject)
            return SpecifiedOwner(RecoveryListEntry(fsmGameObjectParams, pos));
        RevazErevav::Object* object = StoredEngineObject(this, pos);
        auto* variable = ScriptNew<FsmGameObject>();
        variable->value = IsGameObject(object) ? static_cast<RevazErevav::GameObject*>(object) : nullptr;
        return SpecifiedOwner(variable);
    }
    case ParamDataType::FsmMaterial:
    case ParamDataType::FsmTexture:
    case ParamDataType::FsmObject:
    {
        RevazErevav::Object* object = StoredEngineObject(this, pos);
        // The object created is of the exact class the field expects, though it is held through
        // the common base pointer. Creating the base class for all three would put the wrong type
        // into material and texture fields.
        FsmObject* variable = wanted == ParamDataType::FsmMaterial  ? ScriptNew<FsmMaterial>()
                              : wanted == ParamDataType::FsmTexture ? ScriptNew<FsmTexture>()
                                                                    : ScriptNew<FsmObject>();
        const char* engineClass = wanted == ParamDataType::FsmMaterial  ? "Material"
                                  : wanted == ParamDataType::FsmTexture ? "Texture"
                                                                        : nullptr;
        // A plain object variable takes the stored object as it is, while the other two take it
        // only if it belongs to the named engine class. Otherwise the variable is returned with
        // the value its constructor gave it.
        if (engineClass == nullptr || Engine::IsOfEngineClass(object, engineClass))
            variable->value = object;
        return variable;
    }
    // Reached only if the upgrade table gains a row with no case here. TryConvertParameter would
    // store that null and still report success, so the table and the switch have to be extended
    // together.
    default:
        return nullptr;
    }
}

bool ActionData::TryConvertArrayElement(ScriptArray* array, ParamDataType from, ParamDataType to,
                                        int32_t elementIndex, int32_t paramIndex)
{
    if (elementIndex >= ScriptRuntime::ArrayLength(array))
    {
        Engine::LogError("Bad array index: " + std::to_string(elementIndex));
        return false;
    }
    // Testing the index here gives a logged message and a false result, where ConvertType would
    // raise an exception and end the whole recovery over one short array.
    if (paramIndex >= paramDataPos->Count())
    {
        Engine::LogError("Bad param index: " + std::to_string(paramIndex));
        return false;
    }
    ScriptObject* value = ConvertType(from, to, paramIndex);
    // Null means the table has no rule for these two kinds. The slot is left untouched and the
    // caller gives up the array.
    if (value == nullptr)
        return false;
    *static_cast<ScriptObject**>(ScriptRuntime::ArrayElementAddress(array, elementIndex)) = value;
    return true;
}

bool ActionData::TryConvertParameter(FsmStateAction* action, ScriptField* field, int32_t paramIndex)
{
    ScriptClass* fieldType = ScriptRuntime::TypeGetClass(ScriptRuntime::FieldGetType(field));
    const ParamDataType stored = RecoveryListEntry(paramDataType, paramIndex);
    const ParamDataType wanted = GetParamDataType(fieldType);
    const std::string fieldName = ScriptRuntime::FieldGetName(field);
    void* slot = reinterpret_cast<char*>(action) + ScriptRuntime::FieldGetOffset(field);
    // Arrays are kept out of this shortcut because two of them share one kind even when their
    // element types differ, as with string[] and FsmString[]. They go on to the element comparison
    // below.
    if (wanted != ParamDataType::Array && stored == wanted)
    {
        LoadActionField(action, field, paramIndex);
        return true;
    }
    if (const RecoveryUpgrade* upgrade = FindRecoveryUpgrade(stored, wanted))
    {
        LogInfo(fieldName + upgrade->text);
        *static_cast<ScriptObject**>(slot) = ConvertType(stored, wanted, paramIndex);
        return true;
    }
    // Only a stored array becomes an array: the position of any other kind indexes its own list
    // or the bytes, not the array lists, and the parameters after it belong to other fields.
    if (wanted != ParamDataType::Array || stored != ParamDataType::Array)
        return false;

    const int32_t pos = RecoveryListEntry(paramDataPos, paramIndex);
    ScriptClass* storedElement = ReflectionUtils::GetGlobalType(KitText(RecoveryListEntry(arrayParamTypes, pos)));
    ScriptClass* wantedElement = ScriptRuntime::ClassGetElementClass(fieldType);
    if (wantedElement == nullptr)
    {
        LogError("Could not make array: " + fieldName);
        return false;
    }
    // An unknown stored type ends the recovery, while a field type without an element class,
    // tested above, only skips this field. The test must come before the kinds are compared, which
    // queries the stored class.
    if (storedElement == nullptr)
        RaiseUnrecoverable("Stored array element type is not registered.");
    const int32_t count = RecoveryListEntry(arrayParamSizes, pos);
    // Each element is at least one parameter: a larger count is malformed, not an allocation.
    if (count < 0 || count > paramDataType->Count() - paramIndex - 1)
        RaiseUnrecoverable("Stored array is longer than the parameters that follow it.");
    ScriptArray* array = ScriptRuntime::ArrayNew(wantedElement, count);
    // With the same element class, the elements are read by the normal loading rules, nested
    // custom classes included. Otherwise each element goes through the upgrade table.
    if (storedElement == wantedElement)
    {
        for (int32_t j = 0; j < count; ++j)
        {
            int32_t elementParam = ++nextParamIndex;
            if (elementParam < paramDataPos->Count())
                LoadValue(ScriptRuntime::ArrayElementAddress(array, j), wantedElement, elementParam, true);
        }
    }
    else
    {
        const ParamDataType from = GetParamDataType(storedElement);
        const ParamDataType to = GetParamDataType(wantedElement);
        for (int32_t j = 0; j < count; ++j)
        {
            // One step per element is enough here, because none of the stored kinds in the upgrade
            // table spans several parameters. For a string[] of two elements at parameter 5, the
            // texts are at 6 and 7.
            ++nextParamIndex;
            if (!TryConvertArrayElement(array, from, to, j, nextParamIndex))
            {
                LogError("Failed to convert Array: " + fieldName + " From: " + ParamDataTypeName(from) +
                               " To: " + ParamDataTypeName(to));
                // One failed element gives up the whole array. The field has not been written yet
                // and keeps its old value, and the advanced counter does no harm because
                // TryRecoverAction sets it again before its next attempt.
                return false;
            }
            LogInfo(fieldName + ": Upgraded Array from " + ScriptRuntime::ClassGetFullName(storedElement) +
                          " to " + ParamDataTypeName(to));
        }
    }
    *static_cast<ScriptObject**>(slot) = reinterpret_cast<ScriptObject*>(array);
    return true;
}

FsmStateAction* ActionData::TryRecoverAction(ScriptClass* actionType, FsmStateAction* action, int32_t actionIndex)
{
    std::vector<int32_t> usedIndices;
    std::vector<ScriptField*> initFields;
    const std::vector<ScriptField*>& fields = GetFields(actionType);
    // A field is filled at most once. Both passes ask this before they match a name, and the
    // closing report uses it to find the fields nothing was stored for.
    auto isFilled = [&](ScriptField* field) {
        return std::find(initFields.begin(), initFields.end(), field) != initFields.end();
    };

    const int32_t first = RecoveryListEntry(actionStartIndex, actionIndex);
    // The action's parameters run from its own start up to the next action's start, and for the
    // last action to the end of the list. With starts 0, 4 and 9 and 12 parameters, the second
    // action covers 4 to 8 and the third 9 to 11.
    const int32_t end = actionIndex + 1 < actionNames->Count() ? RecoveryListEntry(actionStartIndex, actionIndex + 1)
                                                               : paramDataPos->Count();
    // Names can be paired with parameters only when both lists have the same length. If not, both
    // passes are skipped, the action keeps its current values and all its fields are reported as
    // new.
    if (paramName->Count() == paramDataPos->Count())
    {
        // First pass: same name and kind, read as stored. Arrays are left to the second pass,
        // which converts their elements when the element type changed.
        for (int32_t p = first; p < end; ++p)
        {
            const std::string name = KitText(RecoveryListEntry(paramName, p));
            const ParamDataType kind = RecoveryListEntry(paramDataType, p);
            if (kind == ParamDataType::Array)
                continue;
            // The first pass goes through all parameters before any upgrade is tried. If the data
            // holds "speed" first as a Float and then as an FsmFloat, an FsmFloat field takes the
            // second, exact entry, and the older form then finds the field filled.
            for (ScriptField* field : fields)
                if (!isFilled(field) && name == ScriptRuntime::FieldGetName(field) &&
                    kind == GetParamDataType(ScriptRuntime::TypeGetClass(ScriptRuntime::FieldGetType(field))))
                {
                    // Custom classes read their members by counting on from this value, so it must
                    // point at the parameter itself before the load. The second pass sets it for
                    // the same reason, for arrays too.
                    nextParamIndex = p;
                    LoadActionField(action, field, p);
                    usedIndices.push_back(p);
                    initFields.push_back(field);
                    break;
                }
        }
        // Second pass: by name alone, upgrading what can be upgraded.
        for (int32_t p = first; p < end; ++p)
        {
            if (std::find(usedIndices.begin(), usedIndices.end(), p) != usedIndices.end())
                continue;
            const std::string name = KitText(RecoveryListEntry(paramName, p));
            for (ScriptField* field : fields)
                if (!isFilled(field) && name == ScriptRuntime::FieldGetName(field))
                {
                    nextParamIndex = p;
                    // Only a successful conversion marks the field as filled. After a failure it
                    // stays open, and a later parameter of the same name may still fill it.
                    if (TryConvertParameter(action, field, p))
                    {
                        usedIndices.push_back(p);
                        initFields.push_back(field);
                    }
                    break;
                }
        }
    }
    // Nothing is written here: a field without usable data keeps what the action object already
    // held, and the log names it.
    for (ScriptField* field : fields)
        if (!isFilled(field))
            LogInfo(std::string("New parameter: ") + ScriptRuntime::FieldGetName(field) +
                          " (set to default value).");
    return action;
}
}
