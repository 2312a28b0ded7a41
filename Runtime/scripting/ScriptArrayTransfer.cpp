// The sequence layer of script field serialization: finding and storing arrays and lists,
// the array command of each transfer kind, and sequences of serializable classes, whose
// element commands follow the array command in the same list.
#include "Runtime/scripting/ScriptArrayTransfer.h"

#include <algorithm>
#include <cstring>
#include <type_traits>

#include "Runtime/serialize/TransferFunctions.h"

namespace
{
ScriptClass* ClassOfField(ScriptField* field)
{
    return ScriptRuntime::TypeGetClass(ScriptRuntime::FieldGetType(field));
}

bool IsArrayClass(ScriptClass* klass)
{
    return ScriptRuntime::TypeGetKind(ScriptRuntime::ClassGetType(klass)) == kScriptTypeArray;
}

// The list class declares DefaultCapacity, _items, _size, _version, EmptyArray.
constexpr int kListItemsFieldIndex = 1;
}

// Gives the element class both for an array field and for a list field, so int[] and a list of int
// both yield the class of int. The list case goes through the list's _items field, whose type is
// itself an array. There is no third case: a field of any other class is treated as a list, so
// callers must pass only arrays and lists.
ScriptClass* ScriptArrayAccessor::GetElementClassOfField(ScriptField* field)
{
    ScriptClass* klass = ClassOfField(field);
    if (IsArrayClass(klass))
        return ScriptRuntime::ClassGetElementClass(klass);
    return ScriptRuntime::ClassGetElementClass(ClassOfField(ScriptRuntime::ClassGetField(klass, kListItemsFieldIndex)));
}

ScriptArrayAccessor::ScriptArrayAccessor(const ScriptFieldHolder& holder, ScriptField* field)
    : m_ArrayField(field), m_Holder(holder)
{
    ScriptClass* fieldClass = ClassOfField(field);
    if (!IsArrayClass(fieldClass))
    {
        // A null list is replaced by a fresh one (constructor run), stored only by Set.
        m_IsArray = false;
        // The list field and its owner are kept before m_Holder is redirected to the list object;
        // Set needs them to store the list reference back into its owner.
        m_ListField = field;
        m_ListOwner = holder;
        m_ArrayField = ScriptRuntime::ClassGetField(fieldClass, kListItemsFieldIndex);
        const ScriptFieldObject list = GetOrCreateFieldObject(field, holder, false);
        m_Holder = ScriptFieldHolder{true, list.object, fieldClass};
    }
    // By now m_ArrayField is an array field in both cases, either the original field or _items, so
    // one lookup is enough.
    m_ElementClass = ScriptRuntime::ClassGetElementClass(ClassOfField(m_ArrayField));
}

// Reads the backing array and the number of used elements. For a list that number is _size rather
// than the array's length: three items in a backing array of four give a count of 3. Without an
// instance or an array it returns a default ScriptArrayRef, which RunArrayCommand recognises by
// its count of -1.
ScriptArrayRef ScriptArrayAccessor::Get() const
{
    if (m_Holder.instance == nullptr)
        return {};
    const uint8_t* address = m_Holder.FieldAddress(ScriptRuntime::FieldGetOffset(m_ArrayField));
    ScriptArray* array = nullptr;
    std::memcpy(&array, address, sizeof(array));
    if (array == nullptr)
        return {};
    if (m_IsArray)
        return {array, array->GetLength()};
    // _size follows the _items reference directly.
    int32_t size = 0;
    std::memcpy(&size, address + sizeof(ScriptArray*), sizeof(size));
    return {array, size};
}

// Stores the array reference and, for a list, the count in the _size field beside it. Does nothing
// without an instance.
void ScriptArrayAccessor::Set(const ScriptArrayRef& value) const
{
    if (m_Holder.instance == nullptr)
        return;
    uint8_t* address = m_Holder.FieldAddress(ScriptRuntime::FieldGetOffset(m_ArrayField));
    std::memcpy(address, &value.array, sizeof(value.array));
    if (m_IsArray)
        return;
    std::memcpy(address + sizeof(ScriptArray*), &value.count, sizeof(value.count));
    // A list made by the constructor becomes reachable from its owner only here, after its
    // contents are in place. For a list that was already there, this stores the same reference
    // again.
    if (m_ListOwner.instance != nullptr)
    {
        ScriptObject* list = static_cast<ScriptObject*>(m_Holder.instance);
        std::memcpy(m_ListOwner.FieldAddress(ScriptRuntime::FieldGetOffset(m_ListField)), &list, sizeof(list));
    }
}

namespace
{
// Runs one array command: fetches the current sequence, lets the element handler work on it, then
// stores the result if the transfer kind calls for it. The handler reports back by changing the
// local sequence, and a count of -1 means there is nothing to store.
template <class T>
void RunArrayCommand(const void* commandData, ScriptTransferContext& context)
{
    const ScriptArrayCommandData& data = *static_cast<const ScriptArrayCommandData*>(commandData);
    const ScriptArrayAccessor accessor(context.holder, data.field.field);
    ScriptArrayRef sequence;
    if (context.holder.instance != nullptr)
        sequence = accessor.Get();
    // A null sequence is written and remapped as an empty one.
    if constexpr (std::is_same_v<T, BinaryWriteTransfer> || std::is_same_v<T, RemapPPtrTransfer>)
    {
        if (sequence.count == -1 && context.holder.instance != nullptr)
            sequence = ScriptArrayRef{ScriptRuntime::ArrayNew(accessor.GetElementClass(), 0), 0};
    }

    // The sequence pointer is set in a copy so the caller's context stays unchanged. The cursor is
    // a pointer, so the copy still shares it, and element commands the handler takes are taken
    // from the caller's cursor too.
    ScriptTransferContext elementContext = context;
    elementContext.array = &sequence;
    data.elementHandler(data, elementContext);

    if constexpr (std::is_same_v<T, BinaryReadTransfer>)
    {
        if (sequence.count != -1)
            accessor.Set(sequence);
    }
    else if constexpr (std::is_same_v<T, RemapPPtrTransfer>)
    {
        if (context.GetTransfer<RemapPPtrTransfer>().IsWriteBack())
            accessor.Set(sequence);
    }
}

// The holder of element i: value types in place, unboxed; a null reference element is
// replaced by a new object of the element class, stored into the array.
ScriptFieldHolder ElementHolder(ScriptArray* array, int32_t index, ScriptClass* elementClass, bool isValueType)
{
    void* address = ScriptRuntime::ArrayElementAddress(array, index);
    if (isValueType)
        return ScriptFieldHolder{false, address, elementClass};
    // A reference to the slot itself, so the assignment below puts the new object into the array.
    // This also happens when writing or remapping, so those transfers can fill null slots of the
    // live array.
    ScriptObject*& element = *static_cast<ScriptObject**>(address);
    if (element == nullptr)
        element = NewScriptObjectWithConstructor(elementClass);
    return ScriptFieldHolder{true, element, elementClass};
}

// Transfers a sequence of serializable classes or structs by running the same block of element
// commands once for each element, with a holder that points at that element.
template <class T>
void TransferClassSequence(const ScriptArrayCommandData& data, ScriptTransferContext& context)
{
    const uint32_t commandCount = data.elementCommandCount;
    // Taken before any branch can return, so the cursor moves past the element commands even when
    // the sequence is empty or refused.
    const ScriptCommandCursor elements = context.cursor->TakeSubCommands(commandCount);
    ScriptClass* elementClass = data.field.valueClass;
    const bool isValueType = elementClass != nullptr && ScriptRuntime::ClassIsValueType(elementClass);
    ScriptArrayRef& sequence = *context.array;
    T& transfer = context.GetTransfer<T>();

    if constexpr (std::is_same_v<T, TypeTreeTransfer>)
    {
        const char* className = elementClass != nullptr ? ScriptRuntime::ClassGetName(elementClass) : "Generic Script";
        int32_t size = 0;
        transfer.BeginTransfer(data.field.name, className, nullptr, static_cast<uint32_t>(data.field.metaFlags));
        transfer.BeginArrayTransfer("Array", "Array", size, 0);
        transfer.BeginTransfer("data", className, nullptr, 0);
        // The type tree needs the shape of one element only, so the commands run once with no
        // instance, whatever the array holds.
        RunScriptCommands<T>(elements.first, commandCount, transfer, ScriptFieldHolder{true, nullptr, elementClass});
        transfer.EndTransfer();
        transfer.EndArrayTransfer();
        transfer.EndTransfer();
    }
    else if constexpr (std::is_same_v<T, BinaryReadTransfer>)
    {
        CachedReader& reader = transfer.GetCachedReader();
        int32_t count = 0;
        if (reader.HasSelectedResourceImage())
        {
            uint32_t offset = 0;
            reader.Read(count);
            reader.Read(offset);
            // Count and offset have been consumed to keep the reader in step; the sequence is left
            // as RunArrayCommand fetched it.
            reader.ClearResourceImageSelection();
            return;
        }
        reader.Read(count);
        // A count the data cannot hold is refused before any array is made, and the field keeps
        // what it held. Elements of a class that serializes nothing take no bytes, so the bytes
        // left say nothing of their count: only a negative or an absurd one is refused.
        bool accepted;
        // With at least one byte per element, a count of 1000 is refused when only 10 bytes are
        // left.
        if (data.elementsTakeBytes)
            accepted = reader.CanReadElements(count, 1);
        else if (count >= 0 && count <= kMaxScriptElementsWithoutData)
            accepted = !reader.HasFailed();
        else
            accepted = reader.CanReadElements(-1, 1);
        if (!accepted)
        {
            // Tells RunArrayCommand to skip Set.
            sequence.count = -1;
            return;
        }
        // An array with a matching count is reused and its elements are read in place, which keeps
        // existing element objects. A field with 3 elements that reads a count of 3 keeps its
        // array; a count of 5 allocates a new one.
        ScriptArrayRef read = sequence;
        if (read.array == nullptr || read.count != count)
            read = ScriptArrayRef{ScriptRuntime::ArrayNew(elementClass, count), count};
        for (int32_t i = 0; i < count && !reader.HasFailed(); ++i)
            RunScriptCommands<T>(elements.first, commandCount, transfer,
                                 ElementHolder(read.array, i, elementClass, isValueType));
        // Elements past one whose read failed were never made: a class's array holds no null
        // element, so the array is refused and the field keeps what it held.
        if (reader.HasFailed() && read.array != sequence.array)
        {
            sequence.count = -1;
            return;
        }
        sequence = read;
    }
    else
    {
        // A null sequence has a count of -1, which becomes 0 here so that the loop does not run
        // and a written count is never negative.
        const int32_t count = sequence.count > 0 ? sequence.count : 0;
        uint32_t metaFlags = 0;
        if constexpr (std::is_same_v<T, BinaryWriteTransfer>)
            transfer.GetCachedWriter().Write(count);
        else
        {
            // Remapping has no count to transfer, but the field's meta flags must be in force
            // while its elements are visited. The push and the pop below test the same value, so
            // they stay balanced.
            metaFlags = static_cast<uint32_t>(data.field.metaFlags);
            if (metaFlags != 0)
                transfer.PushMetaFlag(metaFlags);
        }
        for (int32_t i = 0; i < count; ++i)
            RunScriptCommands<T>(elements.first, commandCount, transfer,
                                 ElementHolder(sequence.array, i, elementClass, isValueType));
        if constexpr (std::is_same_v<T, RemapPPtrTransfer>)
        {
            if (metaFlags != 0)
                transfer.PopMetaFlag();
        }
    }
}

// Appends one array command and fills in its data. RunArrayCommand casts that data back to
// ScriptArrayCommandData, so run must be a function expecting this layout. When
// elementCommandCount is not zero, the caller must append exactly that many element commands
// directly afterwards.
ScriptFieldCommand& AppendArrayCommand(ScriptCommandList& list, ScriptFieldRunFunction run,
                                       const ScriptFieldData& field, ScriptArrayElementHandler handler,
                                       uint32_t elementCommandCount, bool elementsTakeBytes)
{
    ScriptFieldCommand& command = AppendScriptFieldCommand(list);
    command.run = run;
    ScriptArrayCommandData& data = command.As<ScriptArrayCommandData>();
    data.field = field;
    data.elementHandler = handler;
    data.elementCommandCount = elementCommandCount;
    data.elementsTakeBytes = elementsTakeBytes;
    return command;
}
} // namespace

template <class T>
ScriptArrayElementHandler GetScriptClassSequenceHandler()
{
    return &TransferClassSequence<T>;
}

template <class T>
ScriptFieldRunFunction GetScriptArrayRunFunction()
{
    return &RunArrayCommand<T>;
}

// Builds the commands for an array or list field. Elements known to the built-in table need a
// single command with a matching handler; serializable classes and structs get an array command
// followed by the commands of one element. Other element kinds add nothing.
template <class T>
void AddScriptArrayFieldCommands(const ScriptFieldDescriptor& descriptor, ScriptCommandList& list)
{
    ScriptClass* elementClass = ScriptArrayAccessor::GetElementClassOfField(descriptor.field);
    if (elementClass == nullptr)
        return;
    // Only the value part is switched to the element. The descriptor still names the array field
    // itself, which is how RunArrayCommand later finds the array through data.field.field.
    ScriptFieldDescriptor element = descriptor;
    element.valueClass = elementClass;
    element.valueTypeCode = ScriptRuntime::TypeGetKind(ScriptRuntime::ClassGetType(elementClass));
    element.depth = descriptor.depth + 1;

    ScriptFieldData field{};
    FillScriptFieldData(element, field);
    bool mayHoldReferences = false;
    // The built-in table decides which elements are known (and adds the bool meta flag);
    // the sequence layer only needs the element kind.
    if (ChooseScriptFieldHandler<T>(element, field, mayHoldReferences) != nullptr)
    {
        // A references-only list leaves out sequences such as int[], whose elements cannot hold
        // references.
        if (descriptor.key.referencesOnly && !mayHoldReferences)
            return;
        ScriptArrayElementHandler handler =
            GetScriptArrayElementHandler<T>(ClassifyScriptArrayElement(field.valueTypeCode, elementClass));
        if (handler != nullptr)
            AppendArrayCommand(list, &RunArrayCommand<T>, field, handler, 0, true);
        return;
    }

    if (element.valueTypeCode != kScriptTypeValueType && element.valueTypeCode != kScriptTypeClass)
        return;
    if (!IsSerializableNestedClass(element))
        return;
    // Built in a separate list because the array command comes first and must already know how
    // many element commands follow, and because an empty result may mean no array command at all.
    ScriptCommandList elementList;
    // The flag is carried into the nested list and back out again, so a depth limit already
    // reported is known to both.
    elementList.depthLimitReported = list.depthLimitReported;
    const ScriptCommandBuilderContext builder{elementClass, descriptor.common, element.depth, descriptor.key};
    BuildScriptCommandList<T>(builder, elementList, false);
    list.depthLimitReported = list.depthLimitReported || elementList.depthLimitReported;
    const uint32_t elementCount = static_cast<uint32_t>(elementList.commands.size());
    // Outside references-only lists, an element class with no commands still gets its array
    // command, since the count itself is transferred.
    if (descriptor.key.referencesOnly && elementCount == 0)
        return;
    const ScriptFieldCommand* elementCommands = elementList.commands.data();
    // False when there are no element commands; reading then limits the count by
    // kMaxScriptElementsWithoutData instead of by the bytes left.
    const bool elementsTakeBytes = std::any_of(elementCommands, elementCommands + elementCount,
                                               [](const ScriptFieldCommand& command)
                                               { return ScriptCommandTakesBytes<T>(command); });
    AppendArrayCommand(list, &RunArrayCommand<T>, field, GetScriptClassSequenceHandler<T>(), elementCount,
                       elementsTakeBytes);
    // Must come straight after the array command, because TransferClassSequence takes the next
    // elementCount commands as its own.
    AppendScriptFieldCommands(list, elementList.commands.data(), elementCount);
}

// The templates are defined in this source file, so other files can link only against the
// instantiations listed below; a new transfer kind needs its own line.
#define INSTANTIATE_SEQUENCE_TRANSFERS(T)                                                                      \
    template ScriptArrayElementHandler GetScriptClassSequenceHandler<T>();                                     \
    template ScriptFieldRunFunction GetScriptArrayRunFunction<T>();                                            \
    template void AddScriptArrayFieldCommands<T>(const ScriptFieldDescriptor&, ScriptCommandList&);
INSTANTIATE_SEQUENCE_TRANSFERS(BinaryReadTransfer)
INSTANTIATE_SEQUENCE_TRANSFERS(BinaryWriteTransfer)
INSTANTIATE_SEQUENCE_TRANSFERS(TypeTreeTransfer)
INSTANTIATE_SEQUENCE_TRANSFERS(RemapPPtrTransfer)
#undef INSTANTIATE_SEQUENCE_TRANSFERS
