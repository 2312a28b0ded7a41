// Reading stored parameters into action fields: the declared type of each field picks the
// reading rule; named variables are bound to the current machine's own objects. Every list
// entry is bounds-checked and every class the data names is checked against the field's type,
// so malformed data fails the one field's read (a raised script exception) and nothing of
// another type is ever stored.
#include <cstring>

#include "Kits/StateKit/ActionData.h"
#include "Kits/StateKit/BitConverter.h"
#include "Kits/StateKit/EngineAccess.h"
#include "Kits/StateKit/Fsm.h"
#include "Kits/StateKit/FsmEvent.h"
#include "Kits/StateKit/FsmStateAction.h"
#include "Kits/StateKit/FsmUtility.h"
#include "Kits/StateKit/FsmVariables.h"
#include "Kits/StateKit/ReflectionUtils.h"
#include "Kits/StateKit/StateKitProcessState.h"

namespace StateWorks::StateKit
{
// Each value names one rule for turning a stored parameter into a field value.
// ClassifyParameterType picks the rule from the declared class, ReaderOf keeps the answer in the
// process-wide lookup, and LoadValueAs carries it out, so a new value needs both a test in the
// classifier and a case in the switch. Arrays and custom classes come back into LoadValueAs for
// their elements and members, and the shared nextParamIndex counter tells them which stored
// parameter to take next.
enum class ParamReader : uint8_t
{
    FsmGameObject,
    FsmEvent,
    FsmFloat,
    FsmInt,
    FsmBool,
    FsmVector2,
    FsmVector3,
    FsmRect,
    FsmQuaternion,
    FsmColor,
    FsmObject,
    FsmMaterial,
    FsmTexture,
    FsmTemplateControl,
    FunctionCall,
    FsmVar,
    FsmProperty,
    FsmEventTarget,
    LayoutOption,
    FsmOwnerDefault,
    FsmAnimationCurve,
    FsmString,
    Single,
    Int32,
    Boolean,
    Color,
    Vector2,
    Vector3,
    Vector4,
    Rect,
    String,
    Enum,
    DerivedFsmObject,
    EngineObject,
    Array,
    CustomClass,
    Unreadable
};

namespace
{
[[noreturn]] void RaiseMalformedActionData(const char* what)
{
    ScriptRuntime::RaiseNew("System", "ArgumentOutOfRangeException", what);
}

// The flag only selects the message text. Both cases raise the same exception type, so a catcher
// cannot tell an absent list from a bad position except by that text.
[[noreturn, gnu::cold, gnu::noinline]] void RaiseBadListEntry(bool listAbsent)
{
    RaiseMalformedActionData(listAbsent ? "Stored parameter points into a list the data does not carry."
                                        : "Stored parameter position is outside its list.");
}

template <class T>
inline T& CheckedListEntry(KitList<T>* list, int32_t index)
{
    // One unsigned comparison also refuses a negative index.
    if (list == nullptr || static_cast<uint32_t>(index) >= static_cast<uint32_t>(list->Count())) [[unlikely]]
        RaiseBadListEntry(list == nullptr);
    // The position is good here, but the entry itself may still be null. Callers that read
    // reference records therefore test the returned entry before using it.
    return (*list)[index];
}

Fsm* LoadingMachine()
{
    // The machine comes from shared process state, so currentFsm has to be set before parameters
    // that name variables are loaded. Unnamed values never reach this call and load without a
    // machine.
    Fsm* machine = KitState().currentFsm;
    if (machine == nullptr)
        ScriptRuntime::RaiseNullReference();
    return machine;
}

// A named variable is replaced by the machine's variable of that name and kind.
template <class Variable>
Variable* RebindVariable(Variable* variable, Variable* (Fsm::*lookup)(ScriptString*))
{
    // An unnamed variable is a plain value: the stored record itself is handed back, not a copy,
    // so the action field and the data list then point to the same object. Null passes through
    // unchanged for the caller to deal with.
    if (variable == nullptr || KitIsNullOrEmpty(variable->name))
        return variable;
    // From here on the stored record is dropped along with the value it carried. The result is
    // whatever the machine's lookup gives for the name, and that is what the action will read and
    // write.
    return (LoadingMachine()->*lookup)(variable->name);
}

// Function calls and properties carry the same typed parameters.
template <class Record>
void RebindTypedParameters(Record* entry)
{
    // The record is edited in place: its own fields are pointed at the machine's variables, so the
    // entry in the data list changes too. A typed parameter added to both record classes needs a
    // line here, or it would keep its stored copy instead of the machine's variable.
    entry->BoolParameter = RebindVariable(entry->BoolParameter, &Fsm::GetFsmBool);
    entry->FloatParameter = RebindVariable(entry->FloatParameter, &Fsm::GetFsmFloat);
    entry->GameObjectParameter = RebindVariable(entry->GameObjectParameter, &Fsm::GetFsmGameObject);
    entry->IntParameter = RebindVariable(entry->IntParameter, &Fsm::GetFsmInt);
    entry->MaterialParameter = RebindVariable(entry->MaterialParameter, &Fsm::GetFsmMaterial);
    entry->ObjectParameter = RebindVariable(entry->ObjectParameter, &Fsm::GetFsmObject);
    entry->QuaternionParameter = RebindVariable(entry->QuaternionParameter, &Fsm::GetFsmQuaternion);
    entry->RectParamater = RebindVariable(entry->RectParamater, &Fsm::GetFsmRect);
    entry->StringParameter = RebindVariable(entry->StringParameter, &Fsm::GetFsmString);
    entry->TextureParameter = RebindVariable(entry->TextureParameter, &Fsm::GetFsmTexture);
    entry->Vector2Parameter = RebindVariable(entry->Vector2Parameter, &Fsm::GetFsmVector2);
    entry->Vector3Parameter = RebindVariable(entry->Vector3Parameter, &Fsm::GetFsmVector3);
    entry->ColorParameter = RebindVariable(entry->ColorParameter, &Fsm::GetFsmColor);
}

bool ClassIs(ScriptClass* type, ScriptClass* other)
{
    return type == other;
}

bool IsEngineObjectClass(ScriptClass* type)
{
    return ScriptRuntime::ClassIsSubclassOf(type, ScriptClassOf<RevazErevav::Object>(), false);
}

bool IsArrayClass(ScriptClass* type)
{
    return ScriptRuntime::TypeGetKind(ScriptRuntime::ClassGetType(type)) == kScriptTypeArray;
}

int32_t SlotSize(ScriptClass* type)
{
    // A reference field or element holds one pointer whatever its class, while a value type lies
    // in the slot itself and takes its full size. LoadValueAs clears exactly this many bytes, so a
    // wrong size would spill into the neighbouring field or leave part of the old value.
    if (!ScriptRuntime::ClassIsValueType(type))
        return sizeof(ScriptObject*);
    int32_t alignment = 0;
    return ScriptRuntime::ClassGetValueSize(type, &alignment);
}

// Classes stored data may have created for a custom-class parameter: plain, concrete reference
// classes that fit the declared type. Engine objects, strings and arrays are never made this way.
bool IsCreatableCustomClass(ScriptClass* stored, ScriptClass* declared)
{
    // The null test must stay first, since the other checks query the class. The last check ties
    // the stored class to the declared one; without it the data could put an unrelated object
    // behind the field's type.
    return stored != nullptr && !ScriptRuntime::ClassIsAbstract(stored) && !ScriptRuntime::ClassIsInterface(stored) &&
           !ScriptRuntime::ClassIsValueType(stored) && !IsEngineObjectClass(stored) && !IsArrayClass(stored) &&
           ScriptRuntime::TypeGetKind(ScriptRuntime::ClassGetType(stored)) != kScriptTypeString &&
           ScriptRuntime::ClassIsSubclassOf(stored, declared, false);
}

// An element of the stored type may go into an array of the declared element type.
bool IsElementAssignable(ScriptClass* stored, ScriptClass* declared)
{
    if (stored == nullptr)
        return false;
    // Value types need the identical class because elements lie in the array itself. A stored int
    // written into slots laid out for a different struct would not match their size or meaning, so
    // inheritance is not considered here.
    if (ScriptRuntime::ClassIsValueType(declared) || ScriptRuntime::ClassIsValueType(stored))
        return stored == declared;
    return ScriptRuntime::ClassIsSubclassOf(stored, declared, true);
}

void StoreReference(void* slot, ScriptObject* value)
{
    *static_cast<ScriptObject**>(slot) = value;
}

template <class Value>
void StoreValue(void* slot, const Value& value)
{
    // The byte copy takes its length from Value, so Value must have exactly the field's size. The
    // classifier ensures this by matching value types exactly, and by accepting enums only when
    // their base is a 32-bit integer.
    std::memcpy(slot, &value, sizeof value);
}

FsmGameObject* ReadFsmGameObject(ActionData* data, int32_t pos)
{
    FsmGameObject* entry = CheckedListEntry(data->fsmGameObjectParams, pos);
    // An empty list entry still gives the field an object, a newly built variable, so an action
    // need not meet null merely because nothing was stored. ReadFsmString and ReadFsmObject follow
    // the same rule.
    return entry == nullptr ? ScriptNew<FsmGameObject>() : RebindVariable(entry, &Fsm::GetFsmGameObject);
}

FsmString* ReadFsmString(ActionData* data, int32_t pos)
{
    FsmString* entry = CheckedListEntry(data->fsmStringParams, pos);
    return entry == nullptr ? ScriptNew<FsmString>() : RebindVariable(entry, &Fsm::GetFsmString);
}

FsmObject* ReadFsmObject(ActionData* data, int32_t pos)
{
    FsmObject* entry = CheckedListEntry(data->fsmObjectParams, pos);
    return entry == nullptr ? ScriptNew<FsmObject>() : RebindVariable(entry, &Fsm::GetFsmObject);
}

// Materials and textures are stored as plain object records: an unnamed one is copied into
// its own kind.
template <class Variable>
Variable* ReadTypedFsmObject(ActionData* data, int32_t pos, Variable* (Fsm::*lookup)(ScriptString*))
{
    FsmObject* entry = CheckedListEntry(data->fsmObjectParams, pos);
    if (entry == nullptr)
        return ScriptNew<Variable>();
    if (KitIsNullOrEmpty(entry->name))
        return ScriptNew<Variable>(entry);
    // The lookup decides the kind: it returns the machine's material or texture variable, so no
    // conversion from the stored object record is needed and the value in that record is ignored.
    return (LoadingMachine()->*lookup)(entry->name);
}

// A named record is bound to the machine's variable of that name (none when it has none).
FsmVar* ReadFsmVar(ActionData* data, int32_t pos)
{
    FsmVar* entry = CheckedListEntry(data->fsmVarParams, pos);
    if (entry == nullptr)
        return ScriptNew<FsmVar>();
    // Only the link inside the record is renewed; the record itself is returned and stays shared
    // with the data list. A record without a variable name keeps the values it was stored with and
    // needs no machine.
    if (!KitIsNullOrEmpty(entry->variableName))
        entry->set_NamedVar(LoadingMachine()->variables->GetVariable(entry->variableName));
    return entry;
}

FunctionCall* ReadFunctionCall(ActionData* data, int32_t pos)
{
    FunctionCall* entry = CheckedListEntry(data->functionCallParams, pos);
    if (entry == nullptr)
    {
        // A new call gets an empty name and freshly reset parameters, so it is built complete here
        // and skips the rebinding below, which is meant for stored records.
        auto* fresh = ScriptNew<FunctionCall>();
        fresh->FunctionName = KitEmptyString();
        fresh->ResetParameters();
        return fresh;
    }
    RebindTypedParameters(entry);
    return entry;
}

// Overrides target the template's variables and take their values from the loading machine's.
FsmTemplateControl* ReadFsmTemplateControl(ActionData* data, int32_t pos)
{
    FsmTemplateControl* entry = CheckedListEntry(data->fsmTemplateControlParams, pos);
    // Unlike the other record readers, this one has no default for a missing entry and fails the
    // read instead.
    if (entry == nullptr)
        RaiseMalformedActionData("Stored template control is absent.");
    FsmTemplate* controlTemplate = entry->fsmTemplate.Get();
    // Each override has two ends. The variable to set belongs to the template's machine, and the
    // value comes from a variable of the machine being loaded, so the two lookups below go to
    // different variable sets and must not be swapped. Empty overrides are skipped.
    for (int32_t i = 0; i < KitArrayLength(entry->fsmVarOverrides); ++i)
    {
        FsmVarOverride* varOverride = (*entry->fsmVarOverrides)[i];
        if (varOverride == nullptr)
            continue;
        // An override naming a variable the template lacks keeps its name, so that each later
        // application looks it up again.
        if (controlTemplate != nullptr && controlTemplate->fsm != nullptr && varOverride->variable != nullptr &&
            varOverride->variable->get_UsesVariable())
            if (NamedVariable* target = controlTemplate->fsm->variables->GetVariable(varOverride->variable->name))
                varOverride->variable = target;
        // The value record must exist before its bound variable is read on the next line, so a
        // missing one is filled with a new FsmVar, which the override then keeps.
        if (varOverride->fsmVar == nullptr)
            varOverride->fsmVar = ScriptNew<FsmVar>();
        NamedVariable* bound = varOverride->fsmVar->get_NamedVar();
        // Only a value that refers to a variable is bound again. A literal value keeps its stored
        // content and does not need the loading machine at all.
        if (bound != nullptr && bound->get_UsesVariable())
        {
            FsmVariables* hostVariables = LoadingMachine()->variables;
            varOverride->fsmVar->set_NamedVar(hostVariables->GetVariable(varOverride->fsmVar->variableName));
        }
    }
    return entry;
}

FsmAnimationCurve* ReadFsmAnimationCurve(ActionData* data, int32_t pos)
{
    FsmAnimationCurve* entry = CheckedListEntry(data->animationCurveParams, pos);
    return entry != nullptr ? entry : ScriptNew<FsmAnimationCurve>();
}

LayoutOption* ReadLayoutOption(ActionData* data, int32_t pos)
{
    LayoutOption* entry = CheckedListEntry(data->layoutOptionParams, pos);
    if (entry == nullptr)
        return ScriptNew<LayoutOption>();
    entry->boolParam = RebindVariable(entry->boolParam, &Fsm::GetFsmBool);
    entry->floatParam = RebindVariable(entry->floatParam, &Fsm::GetFsmFloat);
    return entry;
}

FsmProperty* ReadFsmProperty(ActionData* data, int32_t pos)
{
    FsmProperty* entry = CheckedListEntry(data->fsmPropertyParams, pos);
    if (entry == nullptr)
        return ScriptNew<FsmProperty>();
    // The target object lies outside the typed parameters shared with function calls, so it is
    // bound separately before the common part.
    entry->TargetObject = RebindVariable(entry->TargetObject, &Fsm::GetFsmObject);
    RebindTypedParameters(entry);
    return entry;
}

FsmOwnerDefault* ReadFsmOwnerDefault(ActionData* data, int32_t pos)
{
    FsmOwnerDefault* entry = CheckedListEntry(data->fsmOwnerDefaultParams, pos);
    if (entry == nullptr)
        return ScriptNew<FsmOwnerDefault>();
    entry->gameObject = RebindVariable(entry->gameObject, &Fsm::GetFsmGameObject);
    return entry;
}

FsmEventTarget* ReadFsmEventTarget(ActionData* data, int32_t pos)
{
    FsmEventTarget* entry = CheckedListEntry(data->fsmEventTargetParams, pos);
    if (entry == nullptr)
    {
        auto* fresh = ScriptNew<FsmEventTarget>();
        fresh->ResetParameters();
        return fresh;
    }
    entry->excludeSelf = RebindVariable(entry->excludeSelf, &Fsm::GetFsmBool);
    // The target variable sits one level deeper, inside the owner record. That record may be
    // absent, and then there is nothing to bind and the field stays null.
    if (entry->gameObject != nullptr)
        entry->gameObject->gameObject = RebindVariable(entry->gameObject->gameObject, &Fsm::GetFsmGameObject);
    entry->fsmName = RebindVariable(entry->fsmName, &Fsm::GetFsmString);
    entry->sendToChildren = RebindVariable(entry->sendToChildren, &Fsm::GetFsmBool);
    return entry;
}
}

namespace
{
// The reading rules in the order the loader tests a declared type; the first that fits decides.
ParamReader ClassifyParameterType(ScriptClass* type)
{
    struct ExactType
    {
        ScriptClass* type;
        ParamReader reader;
    };
    const ExactType variableTypes[] = {
        {ScriptClassOf<FsmGameObject>(), ParamReader::FsmGameObject},
        {ScriptClassOf<FsmEvent>(), ParamReader::FsmEvent},
        {ScriptClassOf<FsmFloat>(), ParamReader::FsmFloat},
        {ScriptClassOf<FsmInt>(), ParamReader::FsmInt},
        {ScriptClassOf<FsmBool>(), ParamReader::FsmBool},
        {ScriptClassOf<FsmVector2>(), ParamReader::FsmVector2},
        {ScriptClassOf<FsmVector3>(), ParamReader::FsmVector3},
        {ScriptClassOf<FsmRect>(), ParamReader::FsmRect},
        {ScriptClassOf<FsmQuaternion>(), ParamReader::FsmQuaternion},
        {ScriptClassOf<FsmColor>(), ParamReader::FsmColor},
        {ScriptClassOf<FsmObject>(), ParamReader::FsmObject},
        {ScriptClassOf<FsmMaterial>(), ParamReader::FsmMaterial},
        {ScriptClassOf<FsmTexture>(), ParamReader::FsmTexture},
        {ScriptClassOf<FsmTemplateControl>(), ParamReader::FsmTemplateControl},
        {ScriptClassOf<FunctionCall>(), ParamReader::FunctionCall},
        {ScriptClassOf<FsmVar>(), ParamReader::FsmVar},
        {ScriptClassOf<FsmProperty>(), ParamReader::FsmProperty},
        {ScriptClassOf<FsmEventTarget>(), ParamReader::FsmEventTarget},
        {ScriptClassOf<LayoutOption>(), ParamReader::LayoutOption},
        {ScriptClassOf<FsmOwnerDefault>(), ParamReader::FsmOwnerDefault},
        {ScriptClassOf<FsmAnimationCurve>(), ParamReader::FsmAnimationCurve},
        {ScriptClassOf<FsmString>(), ParamReader::FsmString},
    };
    // The exact matches come before the inheritance tests further down. FsmMaterial and FsmTexture
    // derive from FsmObject, so testing for subclasses first would send them to the generic rule
    // and they would lose their own lookup and copy.
    for (const ExactType& entry : variableTypes)
        if (ClassIs(type, entry.type))
            return entry.reader;
    const ScriptTypeKind kind = ScriptRuntime::TypeGetKind(ScriptRuntime::ClassGetType(type));
    if (kind == kScriptTypeSingle)
        return ParamReader::Single;
    if (kind == kScriptTypeInt32)
        return ParamReader::Int32;
    if (kind == kScriptTypeBoolean)
        return ParamReader::Boolean;
    const ExactType mathTypes[] = {
        {ScriptClassOf<RevazErevav::Color>(), ParamReader::Color},
        {ScriptClassOf<RevazErevav::Vector2>(), ParamReader::Vector2},
        {ScriptClassOf<RevazErevav::Vector3>(), ParamReader::Vector3},
        {ScriptClassOf<RevazErevav::Vector4>(), ParamReader::Vector4},
        {ScriptClassOf<RevazErevav::Rect>(), ParamReader::Rect},
    };
    for (const ExactType& entry : mathTypes)
        if (ClassIs(type, entry.type))
            return entry.reader;
    if (kind == kScriptTypeString)
        return ParamReader::String;
    // The enum rule copies four bytes, so only enums based on a 32-bit integer qualify. An enum
    // based on a byte fails here and then also the class and array tests; being a value type, it
    // ends as Unreadable and is zeroed rather than overrun.
    if (ScriptRuntime::ClassIsEnum(type) &&
        ScriptRuntime::TypeGetKind(ScriptRuntime::ClassGetEnumBaseType(type)) == kScriptTypeInt32)
        return ParamReader::Enum;
    if (ScriptRuntime::ClassIsSubclassOf(type, ScriptClassOf<FsmObject>(), false))
        return ParamReader::DerivedFsmObject;
    if (IsEngineObjectClass(type))
        return ParamReader::EngineObject;
    // Arrays are reference types as well, so this test must come before the next one, which would
    // otherwise claim them as custom classes.
    if (kind == kScriptTypeArray)
        return ParamReader::Array;
    if (!ScriptRuntime::ClassIsValueType(type))
        return ParamReader::CustomClass;
    return ParamReader::Unreadable;
}

ParamReader ReaderOf(ScriptClass* type)
{
    // The answer depends only on the class, so it is worked out once and then shared across all
    // actions. The classifier compares against a long list of classes, which would otherwise be
    // repeated for each value loaded, array elements included.
    auto& cache = KitState().paramReaderLookup;
    auto cached = cache.find(type);
    if (cached != cache.end())
        return cached->second;
    const ParamReader reader = ClassifyParameterType(type);
    cache.emplace(type, reader);
    return reader;
}
}

ActionClassInfo& ActionData::GetClassInfo(ScriptClass* type)
{
    StateKitProcessState& context = KitState();
    // The last answer is remembered in front of the lookup, so repeated requests for one class
    // skip the search. The class and the pointer are written together at the end of this method
    // and must stay a matching pair.
    if (context.lastClassInfoType == type && context.lastClassInfo != nullptr)
        return *context.lastClassInfo;
    // Inserting and finding are one step: a new class gets an empty record and is filled below, a
    // known one is returned as it is. Callers keep references into this lookup while nested
    // classes may add entries, so its container must keep values in place when it grows.
    auto [entry, added] = context.actionClassLookup.try_emplace(type);
    ActionClassInfo& info = entry->second;
    // Fields are gathered from the class itself upwards, stopping before FsmStateAction, or at the
    // root for classes that do not derive from it. A derived class's fields therefore come before
    // those of its parents, and where both have a field of one name, the name searches reach the
    // derived one first.
    if (added)
        for (ScriptClass* level = type; level != nullptr && level != ScriptClassOf<FsmStateAction>();
             level = ScriptRuntime::ClassGetParent(level))
            for (int i = 0; i < ScriptRuntime::ClassGetFieldCount(level); ++i)
            {
                ScriptField* field = ScriptRuntime::ClassGetField(level, i);
                uint32_t flags = ScriptRuntime::FieldGetFlags(field);
                // Only public instance fields take part. This filter also fixes what the type hash
                // covers and what the name searches can find, so changing it affects stored data
                // as well as loading.
                if ((flags & kScriptFieldStatic) == 0 && (flags & kScriptFieldAccessMask) == kScriptFieldPublic)
                    info.fields.push_back(field);
            }
    context.lastClassInfoType = type;
    context.lastClassInfo = &info;
    return info;
}

const std::vector<ActionFieldReader>& ActionData::GetFieldReaders(ActionClassInfo& info)
{
    if (!info.readersKnown)
    {
        // The flag is set only after the whole list is built. If a step in the loop raises, the
        // next call starts over, and clearing first keeps the partial list from being appended to.
        info.readers.clear();
        for (ScriptField* field : info.fields)
        {
            ScriptClass* type = ScriptRuntime::TypeGetClass(ScriptRuntime::FieldGetType(field));
            info.readers.push_back(ActionFieldReader{ScriptRuntime::FieldGetName(field), type,
                                                     static_cast<int32_t>(ScriptRuntime::FieldGetOffset(field)),
                                                     ReaderOf(type)});
        }
        info.readersKnown = true;
    }
    return info.readers;
}

const std::vector<ScriptField*>& ActionData::GetFields(ScriptClass* type)
{
    return GetClassInfo(type).fields;
}

// Each UTF-16 unit multiplies the running value by 31 and is then added. For "ab" this gives 97,
// then 97 * 31 + 98 = 3105. The sum is kept unsigned because it is meant to wrap on long texts,
// which would be undefined for a signed integer; an empty text gives 0.
int32_t ActionData::GetStringHashCode(const std::u16string& text)
{
    uint32_t hash = 0;
    for (char16_t unit : text)
        hash = hash * 31u + unit;
    return static_cast<int32_t>(hash);
}

int32_t ActionData::GetActionTypeHashCode(ScriptClass* type)
{
    ActionClassInfo& info = GetClassInfo(type);
    if (!info.hashCodeKnown)
    {
        // The hash covers the field types in order, joined without a separator, and not the field
        // names. Renaming a field leaves it unchanged, while adding a field or swapping two of
        // different types normally changes it. The result is kept in the class record.
        std::string names;
        for (ScriptField* field : info.fields)
            names += ScriptRuntime::TypeGetName(ScriptRuntime::FieldGetType(field));
        // Type names are ASCII, so their UTF-16 units are their bytes.
        info.hashCode = GetStringHashCode(std::u16string(names.begin(), names.end()));
        info.hashCodeKnown = true;
    }
    return info.hashCode;
}

void ActionData::LoadActionField(ScriptObject* target, ScriptField* field, int32_t paramIndex)
{
    // The slot is the field's address inside the target object, so the target must be an instance
    // of the class that declares the field or of one derived from it.
    void* slot = reinterpret_cast<char*>(target) + ScriptRuntime::FieldGetOffset(field);
    LoadValue(slot, ScriptRuntime::TypeGetClass(ScriptRuntime::FieldGetType(field)), paramIndex, false);
}

void ActionData::LoadReadField(ScriptObject* target, const ActionFieldReader& field, int32_t paramIndex)
{
    // This does the same as LoadActionField, but the offset, class and rule were worked out
    // beforehand by GetFieldReaders, so nothing is looked up per load.
    LoadValueAs(reinterpret_cast<char*>(target) + field.offset, field.type, field.reader, paramIndex, false);
}

bool ActionData::LoadValue(void* slot, ScriptClass* type, int32_t paramIndex, bool isArrayElement)
{
    return LoadValueAs(slot, type, ReaderOf(type), paramIndex, isArrayElement);
}

// Writes one stored parameter into the slot by the given rule, which must be the one ReaderOf
// gives for the class. False means an array element had no fitting object and its slot was left
// untouched; a field always gets a value or an exception.
bool ActionData::LoadValueAs(void* slot, ScriptClass* type, ParamReader reader, int32_t paramIndex,
                             bool isArrayElement)
{
    // What this number means depends on the rule: for record kinds it is an index into that kind's
    // own list, for plain values an offset into the byte data, and for arrays and custom classes
    // an index into their type and size lists.
    const int32_t pos = CheckedListEntry(paramDataPos, paramIndex);
    // The size is fetched only by the rules that need it. Reading it up front would make a missing
    // size entry fail parameters that never use one.
    auto size = [&] { return CheckedListEntry(paramByteDataSize, paramIndex); };
    const ScriptArrayOf<uint8_t>* bytes = byteDataAsArray;

    switch (reader)
    {
    case ParamReader::FsmGameObject:
        StoreReference(slot, ReadFsmGameObject(this, pos));
        break;
    case ParamReader::FsmEvent:
        StoreReference(slot, FsmUtility::ByteArrayToFsmEvent(bytes, pos, size()));
        break;
    case ParamReader::FsmFloat:
        StoreReference(slot, FsmUtility::ByteArrayToFsmFloat(bytes, pos, size()));
        break;
    case ParamReader::FsmInt:
        StoreReference(slot, FsmUtility::ByteArrayToFsmInt(bytes, pos, size()));
        break;
    case ParamReader::FsmBool:
        StoreReference(slot, FsmUtility::ByteArrayToFsmBool(bytes, pos, size()));
        break;
    case ParamReader::FsmVector2:
        StoreReference(slot, FsmUtility::ByteArrayToFsmVector2(bytes, pos, size()));
        break;
    case ParamReader::FsmVector3:
        StoreReference(slot, FsmUtility::ByteArrayToFsmVector3(bytes, pos, size()));
        break;
    case ParamReader::FsmRect:
        StoreReference(slot, FsmUtility::ByteArrayToFsmRect(bytes, pos, size()));
        break;
    case ParamReader::FsmQuaternion:
        StoreReference(slot, FsmUtility::ByteArrayToFsmQuaternion(bytes, pos, size()));
        break;
    case ParamReader::FsmColor:
        StoreReference(slot, FsmUtility::ByteArrayToFsmColor(bytes, pos, size()));
        break;
    case ParamReader::FsmObject:
        StoreReference(slot, ReadFsmObject(this, pos));
        break;
    case ParamReader::FsmMaterial:
        StoreReference(slot, ReadTypedFsmObject(this, pos, &Fsm::GetFsmMaterial));
        break;
    case ParamReader::FsmTexture:
        StoreReference(slot, ReadTypedFsmObject(this, pos, &Fsm::GetFsmTexture));
        break;
    case ParamReader::FsmTemplateControl:
        StoreReference(slot, ReadFsmTemplateControl(this, pos));
        break;
    case ParamReader::FunctionCall:
        StoreReference(slot, ReadFunctionCall(this, pos));
        break;
    case ParamReader::FsmVar:
        StoreReference(slot, ReadFsmVar(this, pos));
        break;
    case ParamReader::FsmProperty:
        StoreReference(slot, ReadFsmProperty(this, pos));
        break;
    case ParamReader::FsmEventTarget:
        StoreReference(slot, ReadFsmEventTarget(this, pos));
        break;
    case ParamReader::LayoutOption:
        StoreReference(slot, ReadLayoutOption(this, pos));
        break;
    case ParamReader::FsmOwnerDefault:
        StoreReference(slot, ReadFsmOwnerDefault(this, pos));
        break;
    case ParamReader::FsmAnimationCurve:
        StoreReference(slot, ReadFsmAnimationCurve(this, pos));
        break;
    case ParamReader::FsmString:
        StoreReference(slot, ReadFsmString(this, pos));
        break;
    case ParamReader::Single:
        StoreValue(slot, BitConverter::ToSingle(bytes, pos));
        break;
    // Both kinds are stored as four bytes, and the classifier has already made sure that the
    // enum's base has that width.
    case ParamReader::Int32:
    case ParamReader::Enum:
        StoreValue(slot, BitConverter::ToInt32(bytes, pos));
        break;
    case ParamReader::Boolean:
        StoreValue(slot, BitConverter::ToBoolean(bytes, pos));
        break;
    case ParamReader::Color:
        StoreValue(slot, FsmUtility::ByteArrayToColor(bytes, pos));
        break;
    case ParamReader::Vector2:
        StoreValue(slot, FsmUtility::ByteArrayToVector2(bytes, pos));
        break;
    case ParamReader::Vector3:
        StoreValue(slot, FsmUtility::ByteArrayToVector3(bytes, pos));
        break;
    case ParamReader::Vector4:
        StoreValue(slot, FsmUtility::ByteArrayToVector4(bytes, pos));
        break;
    case ParamReader::Rect:
        StoreValue(slot, FsmUtility::ByteArrayToRect(bytes, pos));
        break;
    case ParamReader::String:
        StoreReference(slot, FsmUtility::ByteArrayToString(bytes, pos, size()));
        break;
    case ParamReader::DerivedFsmObject:
    {
        FsmObject* entry = CheckedListEntry(fsmObjectParams, pos);
        // The list is typed for the base class, so the entry's real class must be compared with
        // the field's class before the pointer is stored. An entry of another class fails the read
        // instead of being dropped.
        if (entry != nullptr && !ScriptRuntime::ClassIsSubclassOf(ScriptRuntime::ObjectGetClass(entry), type, false))
            RaiseMalformedActionData("Stored object variable is not of the parameter's type.");
        if (entry == nullptr && isArrayElement)
            return false;
        // The record goes in as stored, without a lookup by name in the machine. For a field, an
        // empty entry is stored as null.
        StoreReference(slot, entry);
        break;
    }
    case ParamReader::EngineObject:
    {
        RevazErevav::ObjectRef<RevazErevav::Object> entry = CheckedListEntry(darevObjectParams, pos);
        // Only a live object of the field's class is stored: anything else reads as none.
        bool fits = entry && ScriptRuntime::ClassIsSubclassOf(ScriptRuntime::ObjectGetClass(entry.Get()), type, false);
        if (!fits && isArrayElement)
            return false;
        StoreReference(slot, fits ? entry.Get() : nullptr);
        break;
    }
    case ParamReader::Array:
        LoadArray(slot, type, paramIndex);
        break;
    case ParamReader::CustomClass:
        LoadCustomClass(slot, type, paramIndex);
        break;
    case ParamReader::Unreadable:
        // A field of an unsupported type is reported by its full class name and cleared. Array
        // elements are cleared without the message, so a long array does not repeat it for each
        // element.
        if (!isArrayElement)
            Engine::LogError("ActionData: Missing LoadActionField for type: " + ScriptRuntime::ClassGetFullName(type));
        std::memset(slot, 0, SlotSize(type));
        break;
    }
    return true;
}

void ActionData::LoadArray(void* slot, ScriptClass* declaredType, int32_t paramIndex)
{
    // LoadArray and LoadCustomClass share one depth counter, so an array of classes that again
    // hold arrays counts at each level. The limit turns endlessly nested data into a script
    // exception before the native stack runs out.
    NestingScope nesting(m_ParameterNesting);
    if (m_ParameterNesting > kMaxParameterNesting)
        RaiseMalformedActionData("Stored parameters are nested too deeply.");
    // One position serves two parallel lists, the element type names and the element counts, and
    // each list is checked on its own.
    const int32_t pos = CheckedListEntry(paramDataPos, paramIndex);
    ScriptClass* declaredElement = ScriptRuntime::ClassGetElementClass(declaredType);
    ScriptClass* storedElement = ReflectionUtils::GetGlobalType(KitText(CheckedListEntry(arrayParamTypes, pos)));
    const int32_t count = CheckedListEntry(arrayParamSizes, pos);
    if (!IsElementAssignable(storedElement, declaredElement))
        RaiseMalformedActionData("Stored array element type does not fit the parameter's type.");
    // Each element is at least one parameter: a larger count is malformed, not an allocation.
    if (count < 0 || count > paramDataType->Count() - paramIndex - 1)
        RaiseMalformedActionData("Stored array is longer than the parameters that follow it.");
    // The array is created with the declared element class, so it fits the field even when the
    // stored elements are of a derived class.
    ScriptArray* array = ScriptRuntime::ArrayNew(declaredElement, count);
    const int32_t parameterCount = paramDataPos->Count();
    for (int32_t j = 0; j < count; ++j)
    {
        // The counter moves on from the last parameter consumed, not from paramIndex + j, because
        // an element may take several. With an array at 4 whose elements are classes of two
        // members, the elements are at 5, 8 and 11 and their members at 6-7, 9-10 and 12-13. It
        // must equal paramIndex when this method starts.
        int32_t elementParam = ++nextParamIndex;
        // Elements past the end of the position list are left as the new array has them. The
        // counter still advances for them.
        if (elementParam >= parameterCount)
            continue;
        if (IsArrayClass(storedElement))
        {
            Engine::LogError("Nested arrays are not supported!");
            continue;
        }
        // The element is read by its stored class, which may be more specific than the declared
        // one. For value types the earlier check has made the two identical, so the write matches
        // the slot's size.
        LoadValue(ScriptRuntime::ArrayElementAddress(array, j), storedElement, elementParam, true);
    }
    // The field is written last, so a failure while reading an element leaves its previous value
    // in place instead of a partly filled array.
    StoreReference(slot, reinterpret_cast<ScriptObject*>(array));
}

void ActionData::LoadCustomClass(void* slot, ScriptClass* declaredType, int32_t paramIndex)
{
    NestingScope nesting(m_ParameterNesting);
    if (m_ParameterNesting > kMaxParameterNesting)
        RaiseMalformedActionData("Stored parameters are nested too deeply.");
    const int32_t pos = CheckedListEntry(paramDataPos, paramIndex);
    // The type name and the member count share one position in two lists. A name that resolves to
    // no class gives null here, which the creation check below turns into a script exception.
    ScriptClass* stored = ReflectionUtils::GetGlobalType(KitText(CheckedListEntry(customTypeNames, pos)));
    const int32_t memberCount = CheckedListEntry(customTypeSizes, pos);
    if (!IsCreatableCustomClass(stored, declaredType))
        RaiseMalformedActionData("Stored class is not registered, not creatable or not of the parameter's type.");
    if (memberCount < 0 || memberCount > paramDataType->Count() - paramIndex - 1)
        RaiseMalformedActionData("Stored class has more members than the parameters that follow it.");
    // The constructor has to run before members are loaded: it sets the defaults, and stored
    // values then replace them. Members the data does not mention keep what the constructor gave
    // them.
    ScriptObject* instance = ScriptRuntime::ObjectNew(stored);
    ScriptObject* exception = nullptr;
    ScriptRuntime::ObjectRunConstructor(instance, &exception);
    // An exception from the constructor is handed back through the pointer rather than raised, so
    // it is passed on here. Going on would fill an object whose setup had failed.
    if (exception != nullptr)
        ScriptRuntime::Raise(exception);
    const std::vector<ScriptField*>& fields = GetFields(stored);
    for (int32_t k = 0; k < memberCount; ++k)
    {
        // Each member uses up one parameter even when no field has its name, so the following
        // members stay lined up. A nested array or class moves the counter further while it loads.
        int32_t memberParam = ++nextParamIndex;
        std::string memberName = KitText(CheckedListEntry(paramName, memberParam));
        for (ScriptField* field : fields)
            if (memberName == ScriptRuntime::FieldGetName(field))
            {
                // The search stops at the first field of that name. As fields are listed from the
                // derived class upwards, a derived field is filled rather than a parent's field of
                // the same name.
                LoadActionField(instance, field, memberParam);
                break;
            }
    }
    StoreReference(slot, instance);
}
}
