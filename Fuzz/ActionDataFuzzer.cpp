// libFuzzer entry over a state's stored action data: each input becomes the record's lists
// (names, flags, hashes, start indices, the parameter lists, the packed bytes, the array and
// class lists and the typed record lists, curves included, any of them absent), and the state loads its actions
// in a machine with some variables, through actions with a field of every kind. A load may
// report and reset fields; it must never read outside a list or store a value of another type.
// Seeds: records the writer made from configured actions, in the input format below.
#include <algorithm>
#include <bit>
#include <cstdint>
#include <string>
#include <vector>

#include "Fuzz/Support/FuzzSupport.h"
#include "Kits/StateKit/ActionData.h"
#include "Kits/StateKit/Fsm.h"
#include "Kits/StateKit/FsmEvent.h"
#include "Kits/StateKit/FsmState.h"
#include "Kits/StateKit/FsmStateAction.h"
#include "Kits/StateKit/FsmVariables.h"
#include "Kits/StateKit/StateKitProcessState.h"
#include "Runtime/scripting/ScriptClassManager.h"

namespace ActionDataFuzz
{
namespace SK = StateWorks::StateKit;

// Settings object that the action holds singly and in an array. It nests a kit variable and an
// array of its own type, so stored data can describe settings inside settings, to whatever depth
// the records ask for.
class FuzzSettings : public ScriptObject
{
    SCRIPT_CLASS(FuzzSettings, ScriptObject, kGameAssemblyName, "ActionDataFuzz", "FuzzSettings")
public:
    int32_t count;
    SK::FsmFloat* speed;
    // Self-referencing element type: each child can carry children of its own, which drives the
    // loader's handling of nested class data.
    ScriptArrayOf<FuzzSettings*>* children;
};

// Target class for the load, with plain values, an enum, object references, kit variables, nested
// objects and arrays side by side. A stored parameter is matched against these declared types, so
// an input that pairs a field's name with another kind of data tests the mismatch path. A new
// field needs its declaration here and its SCRIPT_FIELD entry below.
class FuzzEveryKindAction : public SK::FsmStateAction
{
    SCRIPT_CLASS(FuzzEveryKindAction, SK::FsmStateAction, kGameAssemblyName, "ActionDataFuzz", "FuzzEveryKindAction")
public:
    int32_t integer;
    bool flag;
    float number;
    ScriptString* text;
    RevazErevav::Color color;
    SK::OwnerDefaultOption option;
    RevazErevav::Vector2 vector2;
    RevazErevav::Vector3 vector3;
    RevazErevav::Vector4 vector4;
    RevazErevav::Rect rect;
    RevazErevav::Quaternion rotation;
    RevazErevav::ObjectRef<RevazErevav::GameObject> gameObject;
    RevazErevav::ObjectRef<RevazErevav::Transform> transform;
    SK::FsmFloat* fsmFloat;
    SK::FsmInt* fsmInt;
    SK::FsmBool* fsmBool;
    SK::FsmString* fsmString;
    SK::FsmEvent* fsmEvent;
    SK::FsmGameObject* fsmGameObject;
    SK::FsmOwnerDefault* owner;
    SK::FsmObject* fsmObject;
    SK::FsmMaterial* fsmMaterial;
    SK::FsmTexture* fsmTexture;
    SK::FsmColor* fsmColor;
    SK::FsmVector2* fsmVector2;
    SK::FsmVector3* fsmVector3;
    SK::FsmRect* fsmRect;
    SK::FsmQuaternion* fsmQuaternion;
    SK::FsmEventTarget* eventTarget;
    FuzzSettings* settings;
    // Declared as the root script type, so the declaration itself says nothing about which class a
    // stored value should have.
    ScriptObject* anything;
    ScriptArrayOf<FuzzSettings*>* settingsList;
    ScriptArrayOf<int32_t>* integers;
    ScriptArrayOf<SK::FsmFloat*>* floats;
    // The elements are references held by value, unlike the two pointer arrays of settings and
    // floats, so the element size and the way an entry is stored differ.
    ScriptArrayOf<RevazErevav::ObjectRef<RevazErevav::GameObject>>* gameObjects;
    SK::FsmVar* value;
    SK::FsmProperty* property;
    SK::FunctionCall* call;
    SK::LayoutOption* layout;
    SK::FsmTemplateControl* control;
    SK::FsmAnimationCurve* fsmCurve;
    RevazErevav::AnimationCurve* curve;
};

SCRIPT_MEMBERS(FuzzSettings)
{
    // Marks the class serializable; the action class below makes no such call.
    builder.Serializable();
    SCRIPT_FIELD(count);
    SCRIPT_FIELD(speed);
    SCRIPT_FIELD(children);
}

// Registers the action's fields in the order they are declared. Seeds are saved from this class
// and fuzzed records are loaded into it, so a renamed field no longer matches the parameter names
// held in older seeds.
SCRIPT_MEMBERS(FuzzEveryKindAction)
{
    SCRIPT_FIELD(integer);
    SCRIPT_FIELD(flag);
    SCRIPT_FIELD(number);
    SCRIPT_FIELD(text);
    SCRIPT_FIELD(color);
    SCRIPT_FIELD(option);
    SCRIPT_FIELD(vector2);
    SCRIPT_FIELD(vector3);
    SCRIPT_FIELD(vector4);
    SCRIPT_FIELD(rect);
    SCRIPT_FIELD(rotation);
    SCRIPT_FIELD(gameObject);
    SCRIPT_FIELD(transform);
    SCRIPT_FIELD(fsmFloat);
    SCRIPT_FIELD(fsmInt);
    SCRIPT_FIELD(fsmBool);
    SCRIPT_FIELD(fsmString);
    SCRIPT_FIELD(fsmEvent);
    SCRIPT_FIELD(fsmGameObject);
    SCRIPT_FIELD(owner);
    SCRIPT_FIELD(fsmObject);
    SCRIPT_FIELD(fsmMaterial);
    SCRIPT_FIELD(fsmTexture);
    SCRIPT_FIELD(fsmColor);
    SCRIPT_FIELD(fsmVector2);
    SCRIPT_FIELD(fsmVector3);
    SCRIPT_FIELD(fsmRect);
    SCRIPT_FIELD(fsmQuaternion);
    SCRIPT_FIELD(eventTarget);
    SCRIPT_FIELD(settings);
    SCRIPT_FIELD(anything);
    SCRIPT_FIELD(settingsList);
    SCRIPT_FIELD(integers);
    SCRIPT_FIELD(floats);
    SCRIPT_FIELD(gameObjects);
    SCRIPT_FIELD(value);
    SCRIPT_FIELD(property);
    SCRIPT_FIELD(call);
    SCRIPT_FIELD(layout);
    SCRIPT_FIELD(control);
    SCRIPT_FIELD(fsmCurve);
    SCRIPT_FIELD(curve);
}

namespace
{
// The input format: little-endian 32-bit numbers; a text is a byte count then the bytes; a
// list is a byte count (255: absent) then its entries; a record entry is a byte (0: absent,
// else present) then its variable's name.
class FuzzInput
{
public:
    // Keeps a pointer to the caller's bytes without copying them, so the reader must not outlive
    // the buffer.
    FuzzInput(const uint8_t* data, size_t size) : m_Data(data), m_Size(size) {}

    // Reading past the end yields 0 and leaves the position alone, so any input decodes to
    // completion. Once the bytes run out, a list count reads as 0, giving an empty list and not an
    // absent one, and a record's presence byte reads as absent.
    uint8_t Byte() { return m_At < m_Size ? m_Data[m_At++] : 0; }
    int32_t Int()
    {
        // Assembled as unsigned, since shifting a high byte into the sign bit is best kept out of
        // signed arithmetic. Bytes 01 02 00 00 give 1 + 2 * 256 = 513, and four FF bytes give -1,
        // so negative positions, sizes and indices are all reachable.
        uint32_t value = 0;
        for (int shift = 0; shift < 32; shift += 8)
            value |= uint32_t(Byte()) << shift;
        return static_cast<int32_t>(value);
    }
    ScriptString* Text()
    {
        size_t length = Byte();
        std::string text;
        // Stops at the end of the input without padding: a length of 10 with 3 bytes left gives a
        // 3-byte text. The bytes are taken as they come, so the text may hold malformed UTF-8.
        while (length-- > 0 && m_At < m_Size)
            text += static_cast<char>(m_Data[m_At++]);
        // The explicit size keeps zero bytes inside the text from ending it early.
        return ScriptRuntime::StringNewUTF8WithLength(text.data(), text.size());
    }

private:
    const uint8_t* m_Data;
    size_t m_Size;
    size_t m_At = 0;
};

// Mirror of FuzzInput: each method writes the bytes that the reader's method of the same name
// takes back. Change the two together.
class FuzzOutput
{
public:
    void Byte(uint8_t value) { bytes.push_back(value); }
    void Int(int32_t value)
    {
        for (int shift = 0; shift < 32; shift += 8)
            Byte(static_cast<uint8_t>(static_cast<uint32_t>(value) >> shift));
    }
    void Text(const ScriptString* text)
    {
        // A null text is written like an empty one, with a count of 0, so the format cannot tell
        // them apart.
        std::string utf8 = text != nullptr ? ScriptRuntime::StringToUTF8(text) : std::string();
        // Holds the count to what one byte can carry. The cut is by bytes, so a long text can end
        // in the middle of a multi-byte character.
        utf8.resize(std::min<size_t>(utf8.size(), 254));
        Byte(static_cast<uint8_t>(utf8.size()));
        bytes.insert(bytes.end(), utf8.begin(), utf8.end());
    }
    std::vector<uint8_t> bytes;
};

// Because this value marks absence, the longest list the format can hold has 254 entries.
constexpr uint8_t kAbsentList = 255;

// Reads one list, calling readEntry once per entry in order. T is named by the caller because it
// cannot be deduced; the callback type is deduced. The count is trusted even when few bytes
// remain: a count of 200 as the last byte gives 200 entries built from zeros, and the one-byte
// count bounds the work.
template <class T, class ReadEntry>
SK::KitList<T>* ReadList(FuzzInput& input, ReadEntry readEntry)
{
    uint8_t count = input.Byte();
    if (count == kAbsentList)
        return nullptr;
    auto* list = ScriptNew<SK::KitList<T>>();
    for (uint8_t i = 0; i < count; ++i)
        list->Add(readEntry());
    return list;
}

template <class T, class WriteEntry>
void WriteList(FuzzOutput& output, SK::KitList<T>* list, WriteEntry writeEntry)
{
    // A list of 255 entries would collide with the absent mark and a longer one would not fit the
    // byte, so both go out as absent. A seed whose packed bytes reach that size therefore loses
    // the whole list.
    if (list == nullptr || list->Count() >= kAbsentList)
    {
        output.Byte(kAbsentList);
        return;
    }
    output.Byte(static_cast<uint8_t>(list->Count()));
    for (int32_t i = 0; i < list->Count(); ++i)
        writeEntry((*list)[i]);
}

// For records that the format reduces to a variable name. Record must be constructible from a
// script string. Any nonzero presence byte means present, while the writer emits 1.
template <class Record>
Record* ReadRecord(FuzzInput& input)
{
    if (input.Byte() == 0)
        return nullptr;
    return ScriptNew<Record>(input.Text());
}

SK::FsmOwnerDefault* ReadOwnerDefault(FuzzInput& input)
{
    if (input.Byte() == 0)
        return nullptr;
    auto* owner = ScriptNew<SK::FsmOwnerDefault>();
    // The input supplies just the game object's name; the owner's other members stay as its
    // constructor left them.
    owner->gameObject = ScriptNew<SK::FsmGameObject>(input.Text());
    return owner;
}

SK::FsmEventTarget* ReadEventTarget(FuzzInput& input)
{
    if (input.Byte() == 0)
        return nullptr;
    auto* target = ScriptNew<SK::FsmEventTarget>();
    // The reset runs before the name is assigned, so it cannot undo the name taken from the input.
    target->ResetParameters();
    target->fsmName = ScriptNew<SK::FsmString>(input.Text());
    return target;
}

SK::FsmVar* ReadFsmVar(FuzzInput& input)
{
    if (input.Byte() == 0)
        return nullptr;
    auto* record = ScriptNew<SK::FsmVar>();
    record->variableName = input.Text();
    // The number is cast unchecked, so the loader also meets values that name no VariableType.
    record->type = static_cast<SK::VariableType>(input.Int());
    return record;
}

SK::FsmProperty* ReadFsmProperty(FuzzInput& input)
{
    if (input.Byte() == 0)
        return nullptr;
    auto* record = ScriptNew<SK::FsmProperty>();
    record->PropertyName = input.Text();
    // Of the typed parameters, just the float one is filled; it and the property name are what the
    // writer stores.
    record->FloatParameter = ScriptNew<SK::FsmFloat>(input.Text());
    return record;
}

SK::FunctionCall* ReadFunctionCall(FuzzInput& input)
{
    if (input.Byte() == 0)
        return nullptr;
    auto* call = ScriptNew<SK::FunctionCall>();
    call->FunctionName = input.Text();
    call->IntParameter = ScriptNew<SK::FsmInt>(input.Text());
    return call;
}

SK::LayoutOption* ReadLayoutOption(FuzzInput& input)
{
    if (input.Byte() == 0)
        return nullptr;
    auto* option = ScriptNew<SK::LayoutOption>();
    // Unchecked as well: any 32-bit number can arrive as the option.
    option->option = static_cast<SK::LayoutOptionType>(input.Int());
    option->floatParam = ScriptNew<SK::FsmFloat>(input.Text());
    return option;
}

// A curve's keys: a count, then per key its time and value as the bits of floats.
SK::FsmAnimationCurve* ReadAnimationCurve(FuzzInput& input)
{
    if (input.Byte() == 0)
        return nullptr;
    // The remainder keeps the count between 0 and 3 whatever the byte: 7 gives 3 and 8 gives 0.
    int32_t count = input.Byte() % 4;
    auto* keys = ScriptNewArray<RevazErevav::Keyframe>(count);
    for (int32_t i = 0; i < count; ++i)
    {
        // Time and value are read in separate statements because the evaluation order of
        // constructor arguments is unspecified, and the two could otherwise swap. Any bit pattern
        // is accepted, so infinities, NaNs and unsorted times reach the curve.
        float time = std::bit_cast<float>(input.Int());
        float value = std::bit_cast<float>(input.Int());
        (*keys)[i] = RevazErevav::Keyframe(time, value, 0.0f, 0.0f);
    }
    auto* record = ScriptNew<SK::FsmAnimationCurve>();
    // Relies on the FsmAnimationCurve constructor having created the curve object.
    record->curve->set_keys(keys);
    return record;
}

// A control's overrides: a count, then per override its variable's name and its value record.
SK::FsmTemplateControl* ReadTemplateControl(FuzzInput& input)
{
    if (input.Byte() == 0)
        return nullptr;
    auto* control = ScriptNew<SK::FsmTemplateControl>();
    int32_t count = input.Byte() % 4;
    control->fsmVarOverrides = ScriptNewArray<SK::FsmVarOverride*>(count);
    for (int32_t i = 0; i < count; ++i)
    {
        auto* varOverride = ScriptNew<SK::FsmVarOverride>();
        // A plain NamedVariable carries the name, whatever kind the variable had when the seed was
        // saved.
        varOverride->variable = ScriptNew<SK::NamedVariable>(input.Text());
        // May be null, when the presence byte is 0, so the load also meets overrides without a
        // value record.
        varOverride->fsmVar = ReadFsmVar(input);
        (*control->fsmVarOverrides)[i] = varOverride;
    }
    return control;
}

// Replaces each list of the given record in a fixed order, and that order is the format: it must
// match EncodeActionData line for line, since nothing in the bytes labels a list. Each list has
// its own count, so lists that describe the same action or parameter can disagree in length.
// Inserting or moving a list shifts the meaning of existing seeds and corpus files.
void DecodeActionData(FuzzInput& input, SK::ActionData* data)
{
    auto text = [&] { return input.Text(); };
    auto number = [&] { return input.Int(); };
    auto flag = [&] { return input.Byte() != 0; };
    data->actionNames = ReadList<ScriptString*>(input, text);
    data->customNames = ReadList<ScriptString*>(input, text);
    data->actionEnabled = ReadList<bool>(input, flag);
    data->actionIsOpen = ReadList<bool>(input, flag);
    data->actionStartIndex = ReadList<int32_t>(input, number);
    data->actionHashCodes = ReadList<int32_t>(input, number);
    data->byteData = ReadList<uint8_t>(input, [&] { return input.Byte(); });
    // Read as a full 32-bit number, so type codes outside the enum occur too.
    data->paramDataType = ReadList<SK::ParamDataType>(input, [&] { return SK::ParamDataType(input.Int()); });
    data->paramName = ReadList<ScriptString*>(input, text);
    data->paramDataPos = ReadList<int32_t>(input, number);
    data->paramByteDataSize = ReadList<int32_t>(input, number);
    data->arrayParamSizes = ReadList<int32_t>(input, number);
    data->arrayParamTypes = ReadList<ScriptString*>(input, text);
    data->customTypeSizes = ReadList<int32_t>(input, number);
    data->customTypeNames = ReadList<ScriptString*>(input, text);
    // Each entry spends one byte and yields an empty reference. The list's length still varies, so
    // index checks are exercised without any live engine object.
    data->darevObjectParams = ReadList<RevazErevav::ObjectRef<RevazErevav::Object>>(input, [&] {
        input.Byte();
        return RevazErevav::ObjectRef<RevazErevav::Object>();
    });
    data->fsmGameObjectParams =
        ReadList<SK::FsmGameObject*>(input, [&] { return ReadRecord<SK::FsmGameObject>(input); });
    data->fsmOwnerDefaultParams = ReadList<SK::FsmOwnerDefault*>(input, [&] { return ReadOwnerDefault(input); });
    data->fsmEventTargetParams = ReadList<SK::FsmEventTarget*>(input, [&] { return ReadEventTarget(input); });
    data->fsmStringParams = ReadList<SK::FsmString*>(input, [&] { return ReadRecord<SK::FsmString>(input); });
    data->fsmObjectParams = ReadList<SK::FsmObject*>(input, [&] { return ReadRecord<SK::FsmObject>(input); });
    data->fsmVarParams = ReadList<SK::FsmVar*>(input, [&] { return ReadFsmVar(input); });
    data->fsmPropertyParams = ReadList<SK::FsmProperty*>(input, [&] { return ReadFsmProperty(input); });
    data->functionCallParams = ReadList<SK::FunctionCall*>(input, [&] { return ReadFunctionCall(input); });
    data->layoutOptionParams = ReadList<SK::LayoutOption*>(input, [&] { return ReadLayoutOption(input); });
    data->fsmTemplateControlParams =
        ReadList<SK::FsmTemplateControl*>(input, [&] { return ReadTemplateControl(input); });
    data->animationCurveParams =
        ReadList<SK::FsmAnimationCurve*>(input, [&] { return ReadAnimationCurve(input); });
}

// Stores a record's presence and name, which is what ReadRecord takes back. The variable's own
// value is not kept.
template <class Record>
void WriteRecord(FuzzOutput& output, Record* record)
{
    output.Byte(record != nullptr ? 1 : 0);
    if (record != nullptr)
        output.Text(record->name);
}

// Writes a record in the order DecodeActionData reads it. The result is a starting point and not
// an exact copy: object references come back empty, over-long lists come back absent, and typed
// records keep the few members the format has room for.
std::vector<uint8_t> EncodeActionData(SK::ActionData* data)
{
    FuzzOutput output;
    auto text = [&](ScriptString* value) { output.Text(value); };
    auto number = [&](int32_t value) { output.Int(value); };
    auto flag = [&](bool value) { output.Byte(value ? 1 : 0); };
    WriteList(output, data->actionNames, text);
    WriteList(output, data->customNames, text);
    WriteList(output, data->actionEnabled, flag);
    WriteList(output, data->actionIsOpen, flag);
    WriteList(output, data->actionStartIndex, number);
    WriteList(output, data->actionHashCodes, number);
    WriteList(output, data->byteData, [&](uint8_t value) { output.Byte(value); });
    WriteList(output, data->paramDataType, [&](SK::ParamDataType value) { output.Int(int32_t(value)); });
    WriteList(output, data->paramName, text);
    WriteList(output, data->paramDataPos, number);
    WriteList(output, data->paramByteDataSize, number);
    WriteList(output, data->arrayParamSizes, number);
    WriteList(output, data->arrayParamTypes, text);
    WriteList(output, data->customTypeSizes, number);
    WriteList(output, data->customTypeNames, text);
    // One zero byte per entry, matching the byte the reader consumes, so the lists after this one
    // stay aligned.
    WriteList(output, data->darevObjectParams, [&](const auto&) { output.Byte(0); });
    WriteList(output, data->fsmGameObjectParams, [&](SK::FsmGameObject* value) { WriteRecord(output, value); });
    WriteList(output, data->fsmOwnerDefaultParams, [&](SK::FsmOwnerDefault* value) {
        output.Byte(value != nullptr ? 1 : 0);
        // An owner without a game object is written with an empty name, so it reads back with a
        // game object record instead of null.
        if (value != nullptr)
            output.Text(value->gameObject != nullptr ? value->gameObject->name : nullptr);
    });
    WriteList(output, data->fsmEventTargetParams, [&](SK::FsmEventTarget* value) {
        output.Byte(value != nullptr ? 1 : 0);
        if (value != nullptr)
            output.Text(value->fsmName != nullptr ? value->fsmName->name : nullptr);
    });
    WriteList(output, data->fsmStringParams, [&](SK::FsmString* value) { WriteRecord(output, value); });
    WriteList(output, data->fsmObjectParams, [&](SK::FsmObject* value) { WriteRecord(output, value); });
    WriteList(output, data->fsmVarParams, [&](SK::FsmVar* value) {
        output.Byte(value != nullptr ? 1 : 0);
        if (value != nullptr)
        {
            output.Text(value->variableName);
            output.Int(static_cast<int32_t>(value->type));
        }
    });
    WriteList(output, data->fsmPropertyParams, [&](SK::FsmProperty* value) {
        output.Byte(value != nullptr ? 1 : 0);
        if (value != nullptr)
        {
            output.Text(value->PropertyName);
            output.Text(value->FloatParameter != nullptr ? value->FloatParameter->name : nullptr);
        }
    });
    WriteList(output, data->functionCallParams, [&](SK::FunctionCall* value) {
        output.Byte(value != nullptr ? 1 : 0);
        if (value != nullptr)
        {
            output.Text(value->FunctionName);
            output.Text(value->IntParameter != nullptr ? value->IntParameter->name : nullptr);
        }
    });
    WriteList(output, data->layoutOptionParams, [&](SK::LayoutOption* value) {
        output.Byte(value != nullptr ? 1 : 0);
        if (value != nullptr)
        {
            output.Int(static_cast<int32_t>(value->option));
            output.Text(value->floatParam != nullptr ? value->floatParam->name : nullptr);
        }
    });
    WriteList(output, data->fsmTemplateControlParams, [&](SK::FsmTemplateControl* value) {
        output.Byte(value != nullptr ? 1 : 0);
        if (value == nullptr)
            return;
        // The cap of 3 matches the reader's remainder by 4. Were 5 written, the reader would take
        // 5 % 4 = 1 override and then misread the other four as the start of the next entry.
        int32_t count = std::min(SK::KitArrayLength(value->fsmVarOverrides), 3);
        output.Byte(static_cast<uint8_t>(count));
        for (int32_t i = 0; i < count; ++i)
        {
            SK::FsmVarOverride* varOverride = (*value->fsmVarOverrides)[i];
            // A missing override or variable still writes an empty name, and the presence byte
            // follows below, because the reader expects both for each counted override.
            output.Text(varOverride != nullptr && varOverride->variable != nullptr ? varOverride->variable->name
                                                                                    : nullptr);
            SK::FsmVar* record = varOverride != nullptr ? varOverride->fsmVar : nullptr;
            output.Byte(record != nullptr ? 1 : 0);
            if (record != nullptr)
            {
                output.Text(record->variableName);
                output.Int(static_cast<int32_t>(record->type));
            }
        }
    });
    WriteList(output, data->animationCurveParams, [&](SK::FsmAnimationCurve* value) {
        output.Byte(value != nullptr ? 1 : 0);
        if (value == nullptr)
            return;
        ScriptArrayOf<RevazErevav::Keyframe>* keys = value->curve->get_keys();
        // Capped at 3 for the same reason as the overrides above.
        int32_t count = std::min(SK::KitArrayLength(keys), 3);
        output.Byte(static_cast<uint8_t>(count));
        for (int32_t i = 0; i < count; ++i)
        {
            // Stored as raw bits, so the float returns exactly: 1.0f has the bits 3F800000 and is
            // written as 00 00 80 3F. The key's remaining members are not stored, and the reader
            // passes zeros for them.
            output.Int(std::bit_cast<int32_t>((*keys)[i].m_Time));
            output.Int(std::bit_cast<int32_t>((*keys)[i].m_Value));
        }
    });
    return output.bytes;
}

// A machine with one variable of each kind the parameters name in the seeds.
SK::Fsm* FuzzMachine()
{
    auto* machine = ScriptNew<SK::Fsm>();
    machine->name = ScriptRuntime::StringNewUTF8("Fuzz");
    // These names are the ones WriteFuzzSeeds gives its records: "hp", "count", "A" and "other".
    // Keep the two in step, or the seeds stop naming variables that the machine has.
    machine->variables->floatVariables = ScriptNewArray<SK::FsmFloat*>(1);
    (*machine->variables->floatVariables)[0] = ScriptNew<SK::FsmFloat>(ScriptRuntime::StringNewUTF8("hp"));
    machine->variables->intVariables = ScriptNewArray<SK::FsmInt*>(1);
    (*machine->variables->intVariables)[0] = ScriptNew<SK::FsmInt>(ScriptRuntime::StringNewUTF8("count"));
    machine->variables->boolVariables = ScriptNewArray<SK::FsmBool*>(1);
    (*machine->variables->boolVariables)[0] = ScriptNew<SK::FsmBool>(ScriptRuntime::StringNewUTF8("A"));
    machine->variables->gameObjectVariables = ScriptNewArray<SK::FsmGameObject*>(1);
    (*machine->variables->gameObjectVariables)[0] = ScriptNew<SK::FsmGameObject>(ScriptRuntime::StringNewUTF8("other"));
    return machine;
}

// Must run before the first script object is created. Both entry points call it themselves,
// because either can be the first to run in its process.
void StartFuzzedKit()
{
    // The kit logs through the script side's Debug, whose internal calls need the runtime.
    StartEngineForFuzzing(EngineStartOptions());
    ScriptClassManager& scripting = GetScriptClassManager();
    // The names are set before the awake, so it runs with the engine, game and kit assemblies all
    // listed; the classes in this fuzzer belong to the game assembly.
    scripting.SetAssemblyNames({kEngineAssemblyName, kGameAssemblyName, kStateKitAssemblyName});
    scripting.AwakeFromLoad(kAwakeDefault);
}

// Passes the actions through the kit's own SaveActions, so a seed starts from lists that agree
// with each other and mutation works outward from a well-formed record.
SK::ActionData* SeedRecord(std::initializer_list<SK::FsmStateAction*> actions)
{
    auto* data = ScriptNew<SK::ActionData>();
    auto* array = ScriptNewArray<SK::FsmStateAction*>(static_cast<int32_t>(actions.size()));
    int32_t i = 0;
    for (SK::FsmStateAction* action : actions)
        (*array)[i++] = action;
    data->SaveActions(array);
    return data;
}
}
}

void WriteFuzzSeeds(FuzzSeeds& seeds)
{
    namespace SK = StateWorks::StateKit;
    using ActionDataFuzz::FuzzEveryKindAction;
    ActionDataFuzz::StartFuzzedKit();

    // Reset gives the action its default field values. The same object is saved again in the two
    // later seeds.
    auto* defaults = ScriptNew<FuzzEveryKindAction>();
    defaults->Reset();
    seeds.Add("defaults.bin", ActionDataFuzz::EncodeActionData(ActionDataFuzz::SeedRecord({defaults})));

    // No Reset here: fields not assigned below stay as construction left them, which gives a
    // different mix of set and unset fields than the first seed.
    auto* named = ScriptNew<FuzzEveryKindAction>();
    named->fsmFloat = ScriptNew<SK::FsmFloat>(ScriptRuntime::StringNewUTF8("hp"));
    named->fsmBool = ScriptNew<SK::FsmBool>(ScriptRuntime::StringNewUTF8("A"));
    named->fsmEvent = SK::FsmEvent::GetFsmEvent("FINISHED");
    // Five characters in six UTF-8 bytes, so a mix-up of character count and byte count shows. The
    // hex escape ends at A9 because the next letter, l, is not a hex digit.
    named->text = ScriptRuntime::StringNewUTF8("h\xC3\xA9llo");
    named->owner = ScriptNew<SK::FsmOwnerDefault>();
    named->owner->gameObject = ScriptNew<SK::FsmGameObject>(ScriptRuntime::StringNewUTF8("other"));
    named->settings = ScriptNew<ActionDataFuzz::FuzzSettings>();
    // The array elements are left unassigned here and in the arrays below, so saving also covers
    // arrays that have a length but no filled entries.
    named->settings->children = ScriptNewArray<ActionDataFuzz::FuzzSettings*>(2);
    named->settingsList = ScriptNewArray<ActionDataFuzz::FuzzSettings*>(1);
    named->integers = ScriptNewArray<int32_t>(3);
    named->floats = ScriptNewArray<SK::FsmFloat*>(1);
    named->gameObjects = ScriptNewArray<RevazErevav::ObjectRef<RevazErevav::GameObject>>(1);
    named->property = ScriptNew<SK::FsmProperty>();
    named->property->PropertyName = ScriptRuntime::StringNewUTF8("position.y");
    named->property->FloatParameter = ScriptNew<SK::FsmFloat>(ScriptRuntime::StringNewUTF8("hp"));
    named->call = ScriptNew<SK::FunctionCall>();
    named->call->IntParameter = ScriptNew<SK::FsmInt>(ScriptRuntime::StringNewUTF8("count"));
    named->control = ScriptNew<SK::FsmTemplateControl>();
    named->control->fsmVarOverrides = ScriptNewArray<SK::FsmVarOverride*>(1);
    (*named->control->fsmVarOverrides)[0] =
        ScriptNew<SK::FsmVarOverride>(ScriptNew<SK::FsmFloat>(ScriptRuntime::StringNewUTF8("hp")));
    named->fsmCurve = ScriptNew<SK::FsmAnimationCurve>();
    // Two keys fit under the format's limit of 3, so both survive encoding. Their last two
    // arguments are zero, as in the reader.
    auto* keys = ScriptNewArray<RevazErevav::Keyframe>(2);
    (*keys)[0] = RevazErevav::Keyframe(0.0f, 1.0f, 0.0f, 0.0f);
    (*keys)[1] = RevazErevav::Keyframe(2.0f, 3.0f, 0.0f, 0.0f);
    named->fsmCurve->curve->set_keys(keys);
    named->value = ScriptNew<SK::FsmVar>(ScriptNew<SK::FsmInt>(ScriptRuntime::StringNewUTF8("count")));
    // Two actions in one record, so the second one's parameters begin after the first one's and
    // its start index matters.
    seeds.Add("named.bin", ActionDataFuzz::EncodeActionData(ActionDataFuzz::SeedRecord({named, defaults})));

    // Old and unknown class names beside a stored action.
    SK::ActionData* renamed = ActionDataFuzz::SeedRecord({defaults});
    // Just the name list grows; the other lists still describe the one saved action. The load
    // therefore has to cope with names that have no matching entries elsewhere as well as with the
    // names themselves.
    renamed->actionNames->Add(ScriptRuntime::StringNewUTF8("FloatClamp"));
    renamed->actionNames->Add(ScriptRuntime::StringNewUTF8("No.Such.Action"));
    seeds.Add("renamed.bin", ActionDataFuzz::EncodeActionData(renamed));
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    namespace SK = StateWorks::StateKit;
    // The comma expression runs the start-up and then yields true; as a function-local static it
    // does so once per process, on the first input.
    static const bool started = (ActionDataFuzz::StartFuzzedKit(), true);
    (void)started;

    // Machine and state are built anew for each input, so variables changed by one load do not
    // carry over into the next.
    SK::Fsm* machine = ActionDataFuzz::FuzzMachine();
    auto* state = ScriptNew<SK::FsmState>(machine);
    state->name = ScriptRuntime::StringNewUTF8("Fuzzed");
    ActionDataFuzz::FuzzInput input(data, size);
    // Fills the record that the new state already holds, so the load below finds the data where a
    // stored state would have it.
    ActionDataFuzz::DecodeActionData(input, state->actionData);
    try
    {
        // A copy (as a copied machine makes) of the data as stored, then the load.
        state->actionData->Copy();
        state->actionData->LoadActions(state);
    }
    catch (const ScriptThrownException&)
    {
        // An action class's own script code may raise; the loader itself reports and goes on.
    }
    // Placed after the try block so it runs whether or not a script exception was caught. It
    // clears the kit's process-wide state, which keeps an input's result from depending on the
    // inputs before it and lets a failure be reproduced from its file alone.
    SK::ResetStateKitProcessState();
    // libFuzzer takes 0 as a normal run, so the input may join the corpus if it reaches new code.
    return 0;
}
