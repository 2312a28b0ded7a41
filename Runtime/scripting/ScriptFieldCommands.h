// Script field serialization, the data model: a script class's serialized fields compiled
// into flat command lists (one per transfer kind), cached per class on its ScriptAssetCache
// and run against script objects by the transfer visitors. Uses ScriptingGlue, DynamicArray.
#pragma once

#include <cstddef>
#include <cstdint>

#include "Runtime/scripting/ScriptingGlue.h"
#include "Runtime/serialize/DynamicArray.h"

class BinaryReadTransfer;
class BinaryWriteTransfer;
class TypeTreeTransfer;
class RemapPPtrTransfer;
class ScriptAssetCache;
struct CommonScriptingClasses;
// The sequence being transferred: defined with the array and list transfers.
struct ScriptArrayRef;

// Transfer kind codes of the four visitors.
enum ScriptTransferKind : uint8_t
{
    kScriptTransferRead = 1,
    kScriptTransferWrite = 3,
    kScriptTransferTypeTree = 6,
    kScriptTransferRemap = 7,
};

// A command list is cached and found by both bytes.
struct ScriptTransferKey
{
    uint8_t kind = 0;
    // Only fields whose values may hold object references get commands.
    uint8_t referencesOnly = 0;

    bool operator==(const ScriptTransferKey& other) const
    {
        return kind == other.kind && referencesOnly == other.referencesOnly;
    }
};
static_assert(sizeof(ScriptTransferKey) == 2, "a two-byte key");

// The key of each visitor's command list.
template <class T>
struct ScriptTransferKeyOf;
template <>
struct ScriptTransferKeyOf<BinaryReadTransfer>
{
    static constexpr ScriptTransferKey kKey{kScriptTransferRead, 0};
};
template <>
struct ScriptTransferKeyOf<BinaryWriteTransfer>
{
    static constexpr ScriptTransferKey kKey{kScriptTransferWrite, 0};
};
template <>
struct ScriptTransferKeyOf<TypeTreeTransfer>
{
    static constexpr ScriptTransferKey kKey{kScriptTransferTypeTree, 0};
};
template <>
struct ScriptTransferKeyOf<RemapPPtrTransfer>
{
    static constexpr ScriptTransferKey kKey{kScriptTransferRemap, 1};
};

struct ScriptTransferContext;
struct ScriptFieldCommand;

// What a command does: called with its own data and the running context.
using ScriptFieldRunFunction = void (*)(const void* data, ScriptTransferContext& context);

constexpr size_t kScriptFieldCommandDataSize = 112;

// One command of a list, stored by value: 120 bytes.
struct ScriptFieldCommand
{
    ScriptFieldRunFunction run;
    alignas(8) unsigned char data[kScriptFieldCommandDataSize];

    // The data viewed as one of the command records (ScriptFieldData, the nested-class and
    // callback records, or a record of the sequence transfers).
    template <class Data>
    Data& As()
    {
        static_assert(sizeof(Data) <= kScriptFieldCommandDataSize && alignof(Data) <= 8, "fits the command");
        return *reinterpret_cast<Data*>(data);
    }
    template <class Data>
    const Data& As() const
    {
        static_assert(sizeof(Data) <= kScriptFieldCommandDataSize && alignof(Data) <= 8, "fits the command");
        return *reinterpret_cast<const Data*>(data);
    }
};
static_assert(sizeof(ScriptFieldCommand) == 120, "fixed-size commands");

// The data of a field command, from the field's runtime record.
struct ScriptFieldData
{
    ScriptField* field;
    // Owned by the runtime.
    const char* name;
    // The field type's class name, without namespace.
    const char* typeName;
    ScriptClass* fieldClass;
    int32_t typeCode;
    // Counted from the start of a boxed object (the 16-byte header included).
    int32_t offset;
    int32_t metaFlags;
    // What the handler transfers: the field's own class and code, or an element's.
    int32_t valueTypeCode;
    ScriptClass* valueClass;
};

// A nested serializable class: its sub-commands follow this command directly.
struct ScriptNestedClassData
{
    ScriptFieldData field;
    uint32_t commandCount;
};

// A call of ISerializationCallbackReceiver's OnBeforeSerialize (before) or
// OnAfterDeserialize (after) on the running instance.
struct ScriptCallbackData
{
    ScriptingMethodHandle method;
    bool before;
    bool after;
};

struct ScriptCommandList
{
    DynamicArray<ScriptFieldCommand> commands{kMemDynamicArray};
    // The depth-limit error was logged while this list was built.
    bool depthLimitReported = false;
};

// The new, last slot (capacity doubles, 1 from empty); its contents are for the caller.
ScriptFieldCommand& AppendScriptFieldCommand(ScriptCommandList& list);
// Copies `count` commands to the end of the list.
void AppendScriptFieldCommands(ScriptCommandList& list, const ScriptFieldCommand* commands, size_t count);

// The four command lists of one script class, built together on first use and published on
// its ScriptAssetCache. Allocated 16-byte aligned with the scripting runtime's label.
struct ScriptCommandListCache
{
    static constexpr int kSlotCount = 7;
    struct Slot
    {
        ScriptTransferKey key;
        ScriptCommandList list;
    };

    int32_t filledCount = 0;
    Slot slots[kSlotCount];
};

ScriptCommandListCache* NewScriptCommandListCache();
// Frees every slot's array and the block; null is ignored.
void DeleteScriptCommandListCache(ScriptCommandListCache* cache);

// The build-time view of one field.
struct ScriptFieldDescriptor
{
    ScriptField* field = nullptr;
    ScriptClass* fieldClass = nullptr;
    ScriptType* fieldType = nullptr;
    int32_t typeCode = 0;
    // Access in the low three bits, 0x10 static, 0x20 read-only, 0x80 not serialized.
    uint16_t attributes = 0;
    const char* name = nullptr;
    ScriptTransferKey key;
    int32_t metaFlags = 0;
    // 0 for the fields of the script class and its bases, one more per nested class or
    // array element class around the field.
    int32_t depth = 0;
    // What the handler transfers: the field class and code, or the element's for sequences.
    ScriptClass* valueClass = nullptr;
    int32_t valueTypeCode = 0;
    const CommonScriptingClasses* common = nullptr;
};

struct ScriptCommandBuilderContext
{
    ScriptClass* klass = nullptr;
    const CommonScriptingClasses* common = nullptr;
    int32_t depth = 0;
    ScriptTransferKey key;
};

// The walk over a run of commands. Commands that own sub-commands move `next` past them.
struct ScriptCommandCursor
{
    const ScriptFieldCommand* first = nullptr;
    const ScriptFieldCommand* next = nullptr;
    const ScriptFieldCommand* end = nullptr;
    // Commands after the current one.
    uint32_t remaining = 0;
    uint32_t count = 0;

    ScriptCommandCursor() = default;
    ScriptCommandCursor(const ScriptFieldCommand* commands, uint32_t commandCount)
        : first(commands), next(commands), end(commands + commandCount), remaining(commandCount), count(commandCount)
    {
    }
    // The next `count` commands, taken off this cursor.
    ScriptCommandCursor TakeSubCommands(uint32_t subCount);
};

// The instance a command works on: a script object (object flag set), or the address of an
// unboxed value embedded in an object or array (field addresses are then 16 bytes lower).
struct ScriptFieldHolder
{
    bool isObject = true;
    void* instance = nullptr;
    ScriptClass* klass = nullptr;

    // The address of the field's storage; requires an instance.
    uint8_t* FieldAddress(int32_t offset) const
    {
        return static_cast<uint8_t*>(instance) + offset - (isObject ? 0 : static_cast<int32_t>(kScriptObjectHeaderSize));
    }
};

struct ScriptTransferContext
{
    ScriptFieldHolder holder;
    ScriptCommandCursor* cursor = nullptr;
    // The visitor running; its type is the one the command list was built for.
    void* transfer = nullptr;
    // The sequence element handlers' array (null elsewhere).
    ScriptArrayRef* array = nullptr;

    template <class T>
    T& GetTransfer() const
    {
        return *static_cast<T*>(transfer);
    }
    uint8_t* FieldAddress(const ScriptFieldData& data) const { return holder.FieldAddress(data.offset); }
};

// Entry: transfers the fields of `object` (class `klass`) with the command list cached on
// `cache`, or with a temporary list built for this transfer when there is no cache.
template <class T>
void TransferScriptFields(T& transfer, ScriptObject* object, ScriptClass* klass, ScriptAssetCache* cache);

// The cached command list of the key, building the class's four lists on first use; null
// without a cache.
const ScriptCommandList* GetScriptCommandList(ScriptAssetCache* cache, ScriptTransferKey key);

// Appends the commands of the context's class (bases first). A base walk adds no callbacks.
template <class T>
void BuildScriptCommandList(const ScriptCommandBuilderContext& context, ScriptCommandList& list, bool baseWalk);

// Runs every command in order with the top context's holder.
template <class T>
void RunScriptCommandList(const ScriptCommandList& list, T& transfer, const ScriptTransferContext& top);
// Runs `count` commands (sub-commands of a nested class or sequence element) on a holder.
template <class T>
void RunScriptCommands(const ScriptFieldCommand* commands, uint32_t count, T& transfer, const ScriptFieldHolder& holder);

// The field rules; sets the descriptor's meta flags. May log the depth-limit error once per list.
bool ShouldTransferScriptField(ScriptCommandList& list, ScriptClass* declaringClass, int32_t depth,
                               ScriptFieldDescriptor& descriptor, const CommonScriptingClasses& common);

// Appends the command or commands of one accepted field.
template <class T>
void AddScriptFieldCommands(ScriptFieldDescriptor& descriptor, ScriptCommandList& list);

// A one-dimensional array class, or the core library's List`1.
bool IsScriptArrayOrList(ScriptClass* klass);

// The descriptor's value class may nest: serializable, concrete, neither interface nor generic
// parameter, not from the core library, from a script assembly the scripting manager loaded.
bool IsSerializableNestedClass(const ScriptFieldDescriptor& descriptor);

// The descriptor of a field of the context's class: meta flags 0, the context's depth and key,
// value class and code the field's own.
void InitScriptFieldDescriptor(ScriptField* field, const ScriptCommandBuilderContext& context,
                               ScriptFieldDescriptor& descriptor);

// Fills `data` from the descriptor (value class and code from the descriptor).
void FillScriptFieldData(const ScriptFieldDescriptor& descriptor, ScriptFieldData& data);

// The built-in handler for the data's value class and code; null for types it does not know.
// `mayHoldReferences` is set for handlers whose values may hold object references.
template <class T>
ScriptFieldRunFunction ChooseScriptFieldHandler(const ScriptFieldDescriptor& descriptor, ScriptFieldData& data,
                                                bool& mayHoldReferences);

// Appends a callback command when `klass` implements the interface and has an implementation.
template <class T>
void AddSerializationCallbackCommand(ScriptingMethodHandle method, ScriptClass* interfaceClass, ScriptClass* klass,
                                     ScriptCommandList& list, bool after, bool before);

// Whether running the command moves bytes of its own: every command but a serialization
// callback and the head of a nested class (whose own commands follow it). A class whose commands
// all answer false takes no bytes in the data at all.
template <class T>
bool ScriptCommandTakesBytes(const ScriptFieldCommand& command);

// Appends the nested-class command of a field of a serializable class or struct and its
// sub-commands; nothing when the class may not nest.
template <class T>
void AddNestedClassCommands(ScriptFieldDescriptor& descriptor, ScriptFieldData& data, ScriptCommandList& list);

// The object held in a reference field of the holder. With no instance: {null, null}.
// A null field gets a new object of the field's class with its parameterless constructor run
// (an exception is logged), written into the field when `store` is set.
struct ScriptFieldObject
{
    ScriptObject* object = nullptr;
    ScriptClass* klass = nullptr;
};
ScriptFieldObject GetOrCreateFieldObject(ScriptField* field, const ScriptFieldHolder& holder, bool store);

// A new object of the class with its parameterless constructor run; a thrown exception is
// logged and the object kept.
ScriptObject* NewScriptObjectWithConstructor(ScriptClass* klass);

// Defined with the array and list transfers: appends the commands of an array or list field.
template <class T>
void AddScriptArrayFieldCommands(const ScriptFieldDescriptor& descriptor, ScriptCommandList& list);

// Defined with the complex field types (AnimationCurve, Gradient, RectOffset, GUIStyle): the
// handler for the data's value class, or null; sets `mayHoldReferences` for GUIStyle.
template <class T>
ScriptFieldRunFunction ChooseComplexScriptFieldHandler(const ScriptFieldDescriptor& descriptor, ScriptFieldData& data,
                                                       bool& mayHoldReferences);
