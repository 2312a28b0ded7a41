/*
 * Turns the serialized fields of a script class into a flat list of commands and runs that list on
 * objects. BuildScriptCommandList walks bases and fields, the field rules filter them, and
 * AddScriptFieldCommands appends commands for arrays, handled types and nested classes, whose
 * sub-commands follow directly behind. RunCursor steps through the list, and nested commands take
 * their share from the same cursor. TransferScriptFields is the entry: it uses lists cached per
 * script and built on first need, or a temporary one. List order is stream order, so changing the
 * walk changes the data format.
 */
#include "Runtime/scripting/ScriptFieldSerialization.h"

#include <cstring>
#include <new>
#include <string>
#include <type_traits>

#include "Runtime/core/logging/FormatString.h"
#include "Runtime/core/logging/Log.h"
#include "Runtime/core/memory/Allocation.h"
#include "Runtime/core/sync/CurrentThread.h"
#include "Runtime/scripting/ScriptAsset.h"
#include "Runtime/scripting/ScriptAssetCache.h"
#include "Runtime/scripting/ScriptInvocation.h"
#include "Runtime/scripting/ScriptingManager.h"
#include "Runtime/scripting/ScriptingQueries.h"
#include "Runtime/serialize/TransferFunctions.h"

// ---------------------------------------------------------------------------------------
// Command lists

ScriptFieldCommand& AppendScriptFieldCommand(ScriptCommandList& list)
{
    // Capacity grows 1, 2, 4, 8, so many appends cost few reallocations. The new slot is
    // uninitialised, so the caller must set both run and the data. The returned reference lasts
    // until the next append, which may move the storage.
    DynamicArray<ScriptFieldCommand>& commands = list.commands;
    const size_t size = commands.size();
    if (size == commands.capacity())
        commands.reserve(size == 0 ? 1 : size * 2);
    commands.resize_uninitialized(size + 1);
    return commands[size];
}

void AppendScriptFieldCommands(ScriptCommandList& list, const ScriptFieldCommand* commands, size_t count)
{
    for (size_t i = 0; i < count; ++i)
        AppendScriptFieldCommand(list) = commands[i];
}

ScriptCommandCursor ScriptCommandCursor::TakeSubCommands(uint32_t subCount)
{
    // A well-formed list always holds them; never run past its end.
    const uint32_t available = static_cast<uint32_t>(end - next);
    if (subCount > available)
        subCount = available;
    // With 5 commands left and a subCount of 3, the sub-cursor covers those 3, next moves past
    // them and remaining becomes 2. The outer loop then goes on with the first command behind the
    // nested block.
    ScriptCommandCursor sub(next, subCount);
    next += subCount;
    remaining = static_cast<uint32_t>(end - next);
    return sub;
}

ScriptCommandListCache* NewScriptCommandListCache()
{
    // The object is built in place in labelled memory, so it has to be released through
    // DeleteScriptCommandListCache, which runs the destructor and frees under the same label; a
    // plain delete would not match.
    void* memory = AllocateWithLabel(sizeof(ScriptCommandListCache), 16, kMemScriptRuntime, 0, __FILE__, __LINE__);
    return ::new (memory) ScriptCommandListCache();
}

void DeleteScriptCommandListCache(ScriptCommandListCache* cache)
{
    if (cache == nullptr)
        return;
    cache->~ScriptCommandListCache();
    FreeWithLabel(cache, kMemScriptRuntime);
}

// ---------------------------------------------------------------------------------------
// Classes the walk and the rules test against

namespace
{
bool IsSubclass(ScriptClass* klass, ScriptClass* parent)
{
    return klass != nullptr && parent != nullptr && ScriptRuntime::ClassIsSubclassOf(klass, parent, true);
}

// Adding or removing a kind here shifts what is stored behind such a field, since binary data is
// read by position.
bool IsSkippedPrimitive(int32_t typeCode)
{
    switch (typeCode)
    {
    case kScriptTypeChar:
    case kScriptTypeInt16:
    case kScriptTypeUInt16:
    case kScriptTypeUInt32:
    case kScriptTypeInt64:
    case kScriptTypeUInt64:
        return true;
    default:
        return false;
    }
}

// "Namespace::Name", or the name alone without a namespace.
std::string DepthLimitClassName(ScriptClass* klass)
{
    const char* nameSpace = ScriptRuntime::ClassGetNamespace(klass);
    const char* name = ScriptRuntime::ClassGetName(klass);
    if (nameSpace != nullptr && nameSpace[0] != '\0')
        return std::string(nameSpace) + "::" + name;
    return name;
}

void LogDepthLimitExceeded(ScriptClass* klass)
{
    int32_t instanceID = 0;
    // The script set is the main thread's; other threads report without an object.
    if (IsMainThread())
    {
        if (ScriptAsset* script = GetScriptingManager().FindScriptForClass(klass))
            instanceID = script->GetInstanceID();
    }
    LogError(FormatString("Serialization depth limit exceeded at '%s'. There may be an object composition cycle in "
                          "one or more of your serialized classes.",
                          DepthLimitClassName(klass).c_str()),
             instanceID);
}
}

// ---------------------------------------------------------------------------------------
// Field rules

bool IsScriptArrayOrList(ScriptClass* klass)
{
    if (klass == nullptr)
        return false;
    return ScriptRuntime::ClassGetType(klass)->kind == kScriptTypeArray || IsScriptingGenericList(klass);
}

// Decides whether a field belongs to the serialized form. Exclusions come first and outrank
// attributes: a static or read-only field is refused even if it is marked for serialization. What
// remains is accepted when it is public, or when its class or the field itself carries the
// matching attribute.
bool ShouldTransferScriptField(ScriptCommandList& list, ScriptClass* declaringClass, int32_t depth,
                               ScriptFieldDescriptor& descriptor, const CommonScriptingClasses& common)
{
    descriptor.metaFlags = kScriptFieldMetaFlag;

    if ((descriptor.attributes & (kScriptFieldStatic | kScriptFieldReadOnly | kScriptFieldNotSerialized)) != 0)
        return false;
    if (IsSkippedPrimitive(descriptor.typeCode))
        return false;
    if (descriptor.typeCode == kScriptTypeArray)
    {
        // The element's kind goes through the same table as a plain field: byte[] and int[] pass,
        // char[] and long[] do not.
        ScriptClass* element = ScriptRuntime::ClassGetElementClass(descriptor.fieldClass);
        if (element != nullptr && IsSkippedPrimitive(ScriptRuntime::ClassGetType(element)->kind))
            return false;
    }
    if (descriptor.typeCode == kScriptTypeClass)
    {
        if (IsSubclass(descriptor.fieldClass, common.multicastDelegate))
            return false;
        // A serializable class holding itself would nest without end; a script object
        // holding itself is only a reference.
        if (descriptor.fieldClass == declaringClass && !IsSubclass(declaringClass, common.revazErevavObject))
            return false;
    }
    // Longer cycles get this far: when A holds a B and B holds an A, neither field has its
    // declaring class as its type, so nesting goes on until the limit. Numbers and strings still
    // pass at the limit, as they add no depth.
    if (depth >= kScriptFieldDepthLimit &&
        (descriptor.typeCode == kScriptTypeClass || IsScriptArrayOrList(descriptor.fieldClass)))
    {
        // The flag travels with the list, so a class reports the limit once and not again for each
        // field that hits it.
        if (!list.depthLimitReported)
        {
            LogDepthLimitExceeded(declaringClass);
            list.depthLimitReported = true;
        }
        return false;
    }
    if (descriptor.name == nullptr || std::strchr(descriptor.name, '.') != nullptr)
        return false;

    if (IsPublicFieldAccess(descriptor.attributes))
        return true;
    // declaringClass is the class being walked, so on a base walk the base itself must carry the
    // attribute; marking the derived class does not open the base's private fields.
    if (common.serializePrivateVariables != nullptr &&
        ScriptRuntime::ClassHasAttribute(declaringClass, common.serializePrivateVariables))
        return true;
    return common.serializeField != nullptr && ScriptRuntime::FieldHasAttribute(descriptor.field, common.serializeField);
}

// A nested class qualifies when it is marked serializable, can be instantiated and comes from an
// assembly the scripting manager lists. A core library class fails even with the mark, and its
// field is then left out without a message.
bool IsSerializableNestedClass(const ScriptFieldDescriptor& descriptor)
{
    ScriptClass* klass = descriptor.valueClass;
    if (klass == nullptr || (ScriptRuntime::ClassGetFlags(klass) & kScriptClassSerializable) == 0)
        return false;
    if (ScriptRuntime::ClassIsAbstract(klass) || ScriptRuntime::ClassIsInterface(klass) ||
        ScriptRuntime::ClassIsGenericParameter(klass))
        return false;
    const ScriptImage* image = ScriptRuntime::ClassGetImage(klass);
    if (image == ScriptRuntime::GetCoreLibraryImage())
        return false;
    const ScriptingManager& manager = GetScriptingManager();
    for (int i = 0; i < manager.GetAssemblyCount(); ++i)
        if (manager.GetAssemblyImage(i) == image)
            return true;
    return false;
}

// The value class and code start out as the field's own. They are kept apart because a handler is
// chosen by the value, while the offset and the type name come from the field.
void InitScriptFieldDescriptor(ScriptField* field, const ScriptCommandBuilderContext& context,
                               ScriptFieldDescriptor& descriptor)
{
    descriptor = ScriptFieldDescriptor{};
    descriptor.field = field;
    descriptor.fieldType = ScriptRuntime::FieldGetType(field);
    descriptor.fieldClass = ScriptRuntime::TypeGetClass(descriptor.fieldType);
    descriptor.typeCode = ScriptRuntime::TypeGetKind(descriptor.fieldType);
    descriptor.attributes = static_cast<uint16_t>(ScriptRuntime::FieldGetFlags(field));
    descriptor.name = ScriptRuntime::FieldGetName(field);
    descriptor.key = context.key;
    descriptor.depth = context.depth;
    descriptor.valueClass = descriptor.fieldClass;
    descriptor.valueTypeCode = descriptor.typeCode;
    descriptor.common = context.common;
}

// Call this before ChooseScriptFieldHandler, which reads the value class from data and may add
// meta flags to it. A descriptor without a field handle gets offset 0.
void FillScriptFieldData(const ScriptFieldDescriptor& descriptor, ScriptFieldData& data)
{
    data.field = descriptor.field;
    data.name = descriptor.name;
    data.typeName = descriptor.fieldClass != nullptr ? ScriptRuntime::ClassGetName(descriptor.fieldClass) : "";
    data.fieldClass = descriptor.fieldClass;
    data.typeCode = descriptor.typeCode;
    data.offset = descriptor.field != nullptr ? ScriptRuntime::FieldGetOffset(descriptor.field) : 0;
    data.metaFlags = descriptor.metaFlags;
    data.valueTypeCode = descriptor.valueTypeCode;
    data.valueClass = descriptor.valueClass;
}

// ---------------------------------------------------------------------------------------
// Objects behind fields

ScriptObject* NewScriptObjectWithConstructor(ScriptClass* klass)
{
    ScriptObject* object = ScriptRuntime::ObjectNew(klass);
    RunScriptingConstructorAndLog(object);
    return object;
}

// With store false, a newly made object is returned while the field itself stays null. The class
// returned is the declared one, even when the field holds an object of a derived class.
ScriptFieldObject GetOrCreateFieldObject(ScriptField* field, const ScriptFieldHolder& holder, bool store)
{
    if (holder.instance == nullptr)
        return {};
    ScriptClass* klass = ScriptRuntime::TypeGetClass(ScriptRuntime::FieldGetType(field));
    ScriptObject** slot = reinterpret_cast<ScriptObject**>(holder.FieldAddress(ScriptRuntime::FieldGetOffset(field)));
    ScriptObject* object = *slot;
    if (object == nullptr)
    {
        object = NewScriptObjectWithConstructor(klass);
        if (store)
            *slot = object;
    }
    return {object, klass};
}

// ---------------------------------------------------------------------------------------
// Running

namespace
{
// The context points at the running cursor so that a nested command can take its sub-commands from
// it, and the outer pointer is put back at the end, which lets runs nest. The cursor moves on
// before its command runs, so TakeSubCommands starts right behind that command.
void RunCursor(ScriptCommandCursor& cursor, ScriptTransferContext& context)
{
    ScriptCommandCursor* outer = context.cursor;
    context.cursor = &cursor;
    while (cursor.next != cursor.end)
    {
        const ScriptFieldCommand* command = cursor.next++;
        cursor.remaining = static_cast<uint32_t>(cursor.end - cursor.next);
        command->run(command->data, context);
    }
    context.cursor = outer;
}
}

template <class T>
void RunScriptCommandList(const ScriptCommandList& list, T& transfer, const ScriptTransferContext& top)
{
    ScriptCommandCursor cursor(list.commands.data(), static_cast<uint32_t>(list.commands.size()));
    ScriptTransferContext context = top;
    context.transfer = &transfer;
    RunCursor(cursor, context);
}

template <class T>
void RunScriptCommands(const ScriptFieldCommand* commands, uint32_t count, T& transfer, const ScriptFieldHolder& holder)
{
    ScriptCommandCursor cursor(commands, count);
    ScriptTransferContext context;
    context.holder = holder;
    context.transfer = &transfer;
    RunCursor(cursor, context);
}

// ---------------------------------------------------------------------------------------
// Nested serializable classes

namespace
{
template <class T>
void RunNestedClassCommand(const void* raw, ScriptTransferContext& context)
{
    const ScriptNestedClassData& nested = *static_cast<const ScriptNestedClassData*>(raw);
    const ScriptFieldData& data = nested.field;
    // Taken first and in every mode: the sub-commands must leave the outer cursor here, or the
    // outer loop would run them again with the wrong holder.
    ScriptCommandCursor sub = context.cursor->TakeSubCommands(nested.commandCount);
    const bool isValueType = ScriptRuntime::ClassIsValueType(data.fieldClass);

    ScriptTransferContext inner;
    inner.transfer = context.transfer;
    inner.holder.klass = data.fieldClass;
    if (context.holder.instance != nullptr)
    {
        // A struct is embedded in its owner, so its holder points at the field's address. A class
        // field holds a reference, so its object is fetched, and created and stored when the field
        // is null. This happens on writing too: a null class field is written as a newly
        // constructed object.
        if (isValueType)
        {
            inner.holder.isObject = false;
            inner.holder.instance = context.FieldAddress(data);
        }
        else
        {
            inner.holder.instance = GetOrCreateFieldObject(data.field, context.holder, true).object;
        }
    }
    else if (!isValueType)
    {
        // Nothing to fill: a throw-away instance lets the sub-commands run their course.
        inner.holder.instance = ScriptRuntime::ObjectNew(data.fieldClass);
    }

    T& transfer = context.GetTransfer<T>();
    // Only the type tree gets a node for the nested class. In binary data the class adds nothing
    // of its own: one with two float fields takes up just those two floats.
    if constexpr (T::IsTypeTreeTransfer())
    {
        transfer.BeginTransfer(data.name, ScriptRuntime::ClassGetName(data.fieldClass), nullptr,
                               static_cast<uint32_t>(data.metaFlags));
        RunCursor(sub, inner);
        transfer.EndTransfer();
    }
    else if constexpr (T::IsRemapPPtrTransfer())
    {
        // References inside the nested class see these flags too, because
        // RunObjectReferenceHandler passes on the transfer's current ones.
        if (data.metaFlags != 0)
            transfer.PushMetaFlag(static_cast<uint32_t>(data.metaFlags));
        RunCursor(sub, inner);
        if (data.metaFlags != 0)
            transfer.PopMetaFlag();
    }
    else
    {
        RunCursor(sub, inner);
    }
}
}

template <class T>
void AddNestedClassCommands(ScriptFieldDescriptor& descriptor, ScriptFieldData& data, ScriptCommandList& list)
{
    if (!IsSerializableNestedClass(descriptor))
        return;
    ScriptCommandList nested;
    // The report flag is handed in here and taken back after the build, so nested levels and later
    // fields share one message.
    nested.depthLimitReported = list.depthLimitReported;
    ScriptCommandBuilderContext context;
    context.klass = descriptor.valueClass;
    context.common = descriptor.common;
    // Depth counts nesting, not inheritance: it grows here, while the walk to a base class keeps
    // it.
    context.depth = descriptor.depth + 1;
    context.key = descriptor.key;
    BuildScriptCommandList<T>(context, nested, false);
    list.depthLimitReported = list.depthLimitReported || nested.depthLimitReported;

    // In a references-only list, a nested class with neither references nor callbacks has nothing
    // to do and is dropped. In other lists an empty class keeps its command, so the type tree
    // still gets its node.
    if (descriptor.key.referencesOnly && nested.commands.empty())
        return;
    ScriptFieldCommand& command = AppendScriptFieldCommand(list);
    command.run = &RunNestedClassCommand<T>;
    ScriptNestedClassData& record = command.As<ScriptNestedClassData>();
    record.field = data;
    // The count covers the whole subtree. If Inner holds x and a Deep with y, its nested list is
    // x, Deep, y: Inner's command records 3 and Deep's records 1.
    record.commandCount = static_cast<uint32_t>(nested.commands.size());
    // Appended last, because growing the list may move the storage that command and record refer
    // to.
    AppendScriptFieldCommands(list, nested.commands.data(), nested.commands.size());
}

// ---------------------------------------------------------------------------------------
// Serialization callbacks

namespace
{
// The before-callback runs on writing and the after-callback on reading. A remap walk runs the
// before-callback, and the after-callback only if it writes ids back. Describing a type runs
// neither.
template <class T>
void RunCallbackCommand(const void* raw, ScriptTransferContext& context)
{
    const ScriptCallbackData& callback = *static_cast<const ScriptCallbackData*>(raw);
    bool call = false;
    if constexpr (std::is_same_v<T, BinaryWriteTransfer>)
        call = callback.before;
    else if constexpr (std::is_same_v<T, BinaryReadTransfer>)
        call = callback.after;
    else if constexpr (std::is_same_v<T, RemapPPtrTransfer>)
        call = callback.before || (callback.after && context.GetTransfer<T>().IsWriteBack());
    if (!call || context.holder.instance == nullptr)
        return;
    ScriptingInvocationNoArgs invocation(callback.method);
    // A nested struct's holder is the embedded value itself: the callback runs on it in place.
    invocation.object = context.holder.isObject ? static_cast<ScriptObject*>(context.holder.instance)
                                                : ScriptRuntime::ValueInvocationTarget(context.holder.instance);
    invocation.Invoke();
}
}

// Mind the argument order, after ahead of before: the builder passes false, true in front of the
// fields and true, false behind them. The probe object below serves the virtual lookup and is not
// kept.
template <class T>
void AddSerializationCallbackCommand(ScriptingMethodHandle method, ScriptClass* interfaceClass, ScriptClass* klass,
                                     ScriptCommandList& list, bool after, bool before)
{
    if (method.IsEmpty() || interfaceClass == nullptr || klass == nullptr || !IsSubclass(klass, interfaceClass))
        return;
    if (ScriptRuntime::ClassIsAbstract(klass) || ScriptRuntime::ClassIsInterface(klass))
        return;
    // The class's own implementation, found the way a virtual call finds it.
    ScriptObject* probe = ScriptRuntime::ObjectNew(klass);
    ScriptMethod* implementation = probe != nullptr ? ScriptRuntime::ObjectGetVirtualMethod(probe, method.method)
                                                    : nullptr;
    // Getting the interface's own method back means that no implementation was found, and a method
    // without an invoker cannot be called; no command is added for either.
    if (implementation == nullptr || implementation == method.method || implementation->invoker == nullptr)
        return;
    ScriptFieldCommand& command = AppendScriptFieldCommand(list);
    command.run = &RunCallbackCommand<T>;
    ScriptCallbackData& record = command.As<ScriptCallbackData>();
    record.method = MakeScriptingMethodHandle(implementation);
    record.before = before;
    record.after = after;
}

// ---------------------------------------------------------------------------------------
// Building

template <class T>
bool ScriptCommandTakesBytes(const ScriptFieldCommand& command)
{
    // False for commands that move nothing themselves: a callback calls script code, and a nested
    // command leaves the bytes to its sub-commands. Ask with the T the list was built for, as each
    // T has its own functions to compare with.
    return command.run != &RunCallbackCommand<T> && command.run != &RunNestedClassCommand<T>;
}

template <class T>
void AddScriptFieldCommands(ScriptFieldDescriptor& descriptor, ScriptCommandList& list)
{
    // Tested first, because a list is itself a class and would otherwise go on to the handler and
    // nested-class paths.
    if (IsScriptArrayOrList(descriptor.fieldClass))
    {
        AddScriptArrayFieldCommands<T>(descriptor, list);
        return;
    }
    ScriptFieldData data;
    FillScriptFieldData(descriptor, data);
    bool mayHoldReferences = false;
    if (ScriptFieldRunFunction handler = ChooseScriptFieldHandler<T>(descriptor, data, mayHoldReferences))
    {
        // Returns instead of falling through: a type with a handler, such as a vector, must not be
        // tried as a nested class.
        if (descriptor.key.referencesOnly && !mayHoldReferences)
            return;
        ScriptFieldCommand& command = AppendScriptFieldCommand(list);
        command.run = handler;
        command.As<ScriptFieldData>() = data;
        return;
    }
    if (descriptor.typeCode == kScriptTypeValueType || descriptor.typeCode == kScriptTypeClass)
        AddNestedClassCommands<T>(descriptor, data, list);
}

// For B derived from A, with field a in A and b in B, the order is before-callback, a, b,
// after-callback. Callbacks are left out of the base walk because the virtual lookup already finds
// the most derived implementation; adding them there would run it once per level.
template <class T>
void BuildScriptCommandList(const ScriptCommandBuilderContext& context, ScriptCommandList& list, bool baseWalk)
{
    ScriptClass* klass = context.klass;
    if (klass == nullptr || context.common == nullptr)
        return;
    const CommonScriptingClasses& common = *context.common;
    if (!baseWalk)
        AddSerializationCallbackCommand<T>(common.onBeforeSerialize, common.iSerializationCallbackReceiver, klass, list,
                                           false, true);

    ScriptClass* parent = ScriptRuntime::ClassGetParent(klass);
    // The walk stops below the script base classes and the root object class, so the fields of
    // those bases stay out of the list.
    if (parent != nullptr && parent != common.scriptBehaviour && parent != common.scriptableObject &&
        parent != common.systemObject)
    {
        ScriptCommandBuilderContext baseContext = context;
        baseContext.klass = parent;
        BuildScriptCommandList<T>(baseContext, list, true);
    }

    const int fieldCount = ScriptRuntime::ClassGetFieldCount(klass);
    for (int i = 0; i < fieldCount; ++i)
    {
        ScriptFieldDescriptor descriptor;
        InitScriptFieldDescriptor(ScriptRuntime::ClassGetField(klass, i), context, descriptor);
        if (ShouldTransferScriptField(list, klass, context.depth, descriptor, common))
            AddScriptFieldCommands<T>(descriptor, list);
    }

    // Has to come behind the fields, so that a read has filled them by the time the script's
    // callback runs.
    if (!baseWalk)
        AddSerializationCallbackCommand<T>(common.onAfterDeserialize, common.iSerializationCallbackReceiver, klass, list,
                                           true, false);
}

// ---------------------------------------------------------------------------------------
// The per-class cache and the entry

namespace
{
template <class T>
void BuildCachedList(ScriptCommandListCache& cache, ScriptClass* klass, const CommonScriptingClasses& common,
                     bool& depthLimitReported)
{
    ScriptCommandListCache::Slot& slot = cache.slots[cache.filledCount++];
    slot.key = ScriptTransferKeyOf<T>::kKey;
    // A limit reported by an earlier build is passed in and out again, so the four builds for one
    // class log it once.
    slot.list.depthLimitReported = depthLimitReported;
    ScriptCommandBuilderContext context;
    context.klass = klass;
    context.common = &common;
    context.key = slot.key;
    BuildScriptCommandList<T>(context, slot.list, false);
    // Growth by doubling can leave spare room, such as 5 commands in a capacity of 8; the finished
    // list no longer grows, so it is given back.
    slot.list.commands.shrink_to_fit();
    depthLimitReported = slot.list.depthLimitReported;
}
}

// The returned list belongs to the cache, so the caller must not free it. Null, for a missing
// cache or an unknown key, makes TransferScriptFields build its own.
const ScriptCommandList* GetScriptCommandList(ScriptAssetCache* cache, ScriptTransferKey key)
{
    if (cache == nullptr)
        return nullptr;
    ScriptCommandListCache* lists = cache->GetCommandListCache();
    // The lists are built first and then offered to the cache. If another thread was quicker, this
    // copy is deleted and the published one is read instead; the loop goes round again should that
    // still be null.
    while (lists == nullptr)
    {
        ScriptCommandListCache* built = NewScriptCommandListCache();
        const CommonScriptingClasses& common = GetScriptingManager().GetCommonClasses();
        ScriptClass* klass = cache->GetScriptClass();
        bool depthLimitReported = false;
        BuildCachedList<BinaryReadTransfer>(*built, klass, common, depthLimitReported);
        BuildCachedList<BinaryWriteTransfer>(*built, klass, common, depthLimitReported);
        BuildCachedList<TypeTreeTransfer>(*built, klass, common, depthLimitReported);
        BuildCachedList<RemapPPtrTransfer>(*built, klass, common, depthLimitReported);
        if (cache->InstallCommandListCache(built))
            lists = built;
        else
        {
            // Another thread published its lists first; use those.
            DeleteScriptCommandListCache(built);
            lists = cache->GetCommandListCache();
        }
    }
    for (int i = 0; i < lists->filledCount; ++i)
        if (lists->slots[i].key == key)
            return &lists->slots[i].list;
    return nullptr;
}

template <class T>
void TransferScriptFields(T& transfer, ScriptObject* object, ScriptClass* klass, ScriptAssetCache* cache)
{
    const ScriptCommandList* list = GetScriptCommandList(cache, ScriptTransferKeyOf<T>::kKey);
    // Declared outside the branch because list may point at it until the run below has ended.
    ScriptCommandList temporary;
    if (list == nullptr)
    {
        ScriptCommandBuilderContext context;
        context.klass = klass;
        context.common = &GetScriptingManager().GetCommonClasses();
        context.key = ScriptTransferKeyOf<T>::kKey;
        BuildScriptCommandList<T>(context, temporary, false);
        list = &temporary;
    }
    ScriptTransferContext top;
    top.holder.isObject = true;
    top.holder.instance = object;
    top.holder.klass = klass;
    RunScriptCommandList<T>(*list, transfer, top);
}

// The template bodies stay in this file, so a function that other files call must be listed here
// to link. The four types below match the lists GetScriptCommandList builds; a further type needs
// an entry in both places.
#define INSTANTIATE_SCRIPT_FIELD_SERIALIZATION(T)                                                                \
    template void TransferScriptFields<T>(T&, ScriptObject*, ScriptClass*, ScriptAssetCache*);                   \
    template void BuildScriptCommandList<T>(const ScriptCommandBuilderContext&, ScriptCommandList&, bool);       \
    template void RunScriptCommandList<T>(const ScriptCommandList&, T&, const ScriptTransferContext&);           \
    template void RunScriptCommands<T>(const ScriptFieldCommand*, uint32_t, T&, const ScriptFieldHolder&);       \
    template void AddScriptFieldCommands<T>(ScriptFieldDescriptor&, ScriptCommandList&);                         \
    template bool ScriptCommandTakesBytes<T>(const ScriptFieldCommand&);                                         \
    template void AddNestedClassCommands<T>(ScriptFieldDescriptor&, ScriptFieldData&, ScriptCommandList&);       \
    template void AddSerializationCallbackCommand<T>(ScriptingMethodHandle, ScriptClass*, ScriptClass*,           \
                                                     ScriptCommandList&, bool, bool);

INSTANTIATE_SCRIPT_FIELD_SERIALIZATION(BinaryReadTransfer)
INSTANTIATE_SCRIPT_FIELD_SERIALIZATION(BinaryWriteTransfer)
INSTANTIATE_SCRIPT_FIELD_SERIALIZATION(TypeTreeTransfer)
INSTANTIATE_SCRIPT_FIELD_SERIALIZATION(RemapPPtrTransfer)
