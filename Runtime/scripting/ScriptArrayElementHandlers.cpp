// The element handlers of script sequences, one per element kind and transfer kind. Every
// handler goes through a temporary engine vector whose elements have the engine layout of
// the kind: fixed-width kinds move as one block, the others element by element.
#include <cstring>
#include <new>
#include <string>
#include <type_traits>

#include "Platform/ScriptRuntime/ScriptRecords.h"
#include "Runtime/core/math/Matrix4x4.h"
#include "Runtime/imgui/GUIStyle.h"
#include "Runtime/scripting/ScriptArrayTransfer.h"
#include "Runtime/scripting/ScriptComplexFieldTypes.h"
#include "Runtime/scripting/ScriptFieldHandlers.h"
#include "Runtime/scripting/ScriptingGlue.h"
#include "Runtime/serialize/TransferFunctions.h"

namespace
{
// A vector for one handler call: storage from the thread's temporary label, 16-byte aligned,
// sized exactly (the capacity always ends equal to the length).
template <class E>
class TemporaryVector
{
public:
    TemporaryVector() = default;
    TemporaryVector(const TemporaryVector&) = delete;
    TemporaryVector& operator=(const TemporaryVector&) = delete;
    ~TemporaryVector() { Release(); }

    E* data() { return m_Data; }
    size_t size() const { return m_Size; }
    size_t capacity() const { return m_Capacity; }
    E& operator[](size_t index) { return m_Data[index]; }

    // New elements are zero, then default-constructed. False (the vector unchanged) when the
    // memory cannot be had.
    bool ResizeExact(size_t count)
    {
        // An unused vector asked for 0 elements stops here with m_Data still null, which is why
        // callers test the count before a block copy.
        if (count == m_Size)
            return true;
        if (count > m_Size && count == m_Capacity)
        {
            ConstructDefault(m_Data + m_Size, count - m_Size);
            m_Size = count;
            return true;
        }
        // The product is formed in 64 bits, and kAllocateMayFail lets a request that cannot be met
        // return null, which gives the false below.
        E* block = static_cast<E*>(AllocateWithLabel(static_cast<uint64_t>(count) * sizeof(E), 16, kMemTempAlloc,
                                                     kAllocateMayFail, __FILE__, __LINE__));
        if (block == nullptr)
            return false;
        // Growing from 3 to 5 moves three elements and constructs two; shrinking from 5 to 3 moves
        // three, and Release destroys all five old ones.
        const size_t kept = count < m_Size ? count : m_Size;
        for (size_t i = 0; i < kept; ++i)
            ::new (block + i) E(std::move(m_Data[i]));
        ConstructDefault(block + kept, count - kept);
        // Only now, after the moves: it destroys the old elements, frees their block and resets
        // the fields that are set next.
        Release();
        m_Data = block;
        m_Size = count;
        m_Capacity = count;
        return true;
    }

private:
    static void ConstructDefault(E* first, size_t count)
    {
        for (size_t i = 0; i < count; ++i)
        {
            // Default constructors may leave fields or padding unset; zeroing first keeps leftover
            // bytes of the temporary memory out of the elements.
            std::memset(static_cast<void*>(first + i), 0, sizeof(E));
            ::new (first + i) E();
        }
    }
    void Release()
    {
        // Only the first m_Size slots hold constructed elements. The fields end up empty, so
        // calling this again does nothing.
        for (size_t i = 0; i < m_Size; ++i)
            m_Data[i].~E();
        if (m_Data != nullptr)
            FreeWithLabel(m_Data, kMemTempAlloc);
        m_Data = nullptr;
        m_Size = 0;
        m_Capacity = 0;
    }

    E* m_Data = nullptr;
    size_t m_Size = 0;
    size_t m_Capacity = 0;
};

// Engine elements of the fixed-width kinds that have no engine type of their own.
struct Vector4Element
{
    // Field order is the memory order of the block copy; Transfer below names the same fields in
    // the same order for the type tree, and the two must stay in step.
    float x, y, z, w;
    DECLARE_SERIALIZE_BULK(Vector4f)
};
template <class TransferFunction>
void Vector4Element::Transfer(TransferFunction& transfer)
{
    transfer.AddMetaFlag(kCompactValueMetaFlag);
    TRANSFER(x);
    TRANSFER(y);
    TRANSFER(z);
    TRANSFER(w);
}

struct RectElement
{
    float x, y, width, height;
    DECLARE_SERIALIZE_BULK(Rectf)
};
// Reached through DescribeOne only: ReadElements and WriteElements move rectangles as raw blocks,
// so a change of this list alters the type tree but not the stored bytes.
template <class TransferFunction>
void RectElement::Transfer(TransferFunction& transfer)
{
    transfer.SetVersion(2);
    TRANSFER(x);
    TRANSFER(y);
    TRANSFER(width);
    TRANSFER(height);
}

struct BoundsElement
{
    Vector3f m_Center;
    Vector3f m_Extent;
    DECLARE_SERIALIZE_BULK(AABB)
};
template <class TransferFunction>
void BoundsElement::Transfer(TransferFunction& transfer)
{
    TRANSFER(m_Center);
    TRANSFER(m_Extent);
}

struct BitFieldElement
{
    uint32_t m_Bits;
    DECLARE_SERIALIZE_BULK(BitField)
};
template <class TransferFunction>
void BitFieldElement::Transfer(TransferFunction& transfer)
{
    TRANSFER(m_Bits);
}

// An object reference: the instance id; the two pointer slots stay zero here.
struct ReferenceElement
{
    InstanceID instanceID;
    void* cachedObject;
    void* cachedScriptObject;
};

using Kind = ScriptArrayElementKind;

// What a kind travels as. Fixed-width kinds have the script element's exact memory; the
// default covers them, the other kinds override the conversions and the per-element transfer.
template <Kind K, class E, size_t PadAfter = 0>
struct PlainElementTraits
{
    using Engine = E;
    // True selects one block copy in ReadScriptVector, WriteElements and CopyVectorToScriptArray;
    // false selects the per-element functions below.
    static constexpr bool kFixedWidth = true;
    // The fewest stored bytes one element can take. ReadScriptVector uses it to turn down a count
    // before memory is allocated.
    static constexpr size_t kMinimumSize = sizeof(E);
    // 1: align after the sequence; 2: align twice, and inside the type tree's "vector" node.
    static constexpr size_t kAlignCount = PadAfter;

    static void ToEngine(const void* scriptElement, E& value, ScriptClass*) { std::memcpy(&value, scriptElement, sizeof(E)); }
    static void ToScript(const E& value, void* scriptElement, ScriptClass*, uint32_t)
    {
        std::memcpy(scriptElement, &value, sizeof(E));
    }
    template <class TransferFunction>
    static void TransferOne(E& value, TransferFunction& transfer)
    {
        // Used by kinds that turn kFixedWidth off but keep these traits, such as Matrix4x4.
        SerializeTraits<E>::Transfer(value, transfer);
    }
    static void DescribeOne(TypeTreeTransfer& transfer, ScriptClass*)
    {
        // A throwaway value: the type tree needs the shape of one element, not its contents.
        E value{};
        transfer.Transfer(value, "data");
    }
};

// Declared without a body, so a kind that has no specialization below fails to compile.
template <Kind K>
struct ElementTraits;

#define PLAIN_ELEMENT(KindName, Engine, Pad)                                                                   \
    template <>                                                                                                \
    struct ElementTraits<Kind::KindName> : PlainElementTraits<Kind::KindName, Engine, Pad>                     \
    {                                                                                                          \
    }

// The last argument is kAlignCount. A 4-byte count and three 2-byte elements end at byte 10, off a
// 4-byte boundary, while three 4-byte elements end at 16; hence only the 1- and 2-byte kinds
// align. The second alignment of UInt8 matches the second mark that DescribeElements sets.
PLAIN_ELEMENT(UInt8, uint8_t, 2);
PLAIN_ELEMENT(SInt8, int8_t, 1);
PLAIN_ELEMENT(SInt16, int16_t, 1);
PLAIN_ELEMENT(UInt16, uint16_t, 1);
PLAIN_ELEMENT(Int32, int32_t, 0);
PLAIN_ELEMENT(UInt32, uint32_t, 0);
PLAIN_ELEMENT(SInt64, int64_t, 0);
PLAIN_ELEMENT(UInt64, uint64_t, 0);
PLAIN_ELEMENT(Float, float, 0);
PLAIN_ELEMENT(Double, double, 0);
PLAIN_ELEMENT(Vector2, Vector2f, 0);
PLAIN_ELEMENT(Vector3, Vector3f, 0);
PLAIN_ELEMENT(Vector4, Vector4Element, 0);
PLAIN_ELEMENT(Rect, RectElement, 0);
PLAIN_ELEMENT(Quaternion, Quaternionf, 0);
PLAIN_ELEMENT(Bounds, BoundsElement, 0);
PLAIN_ELEMENT(Color, ColorRGBAf, 0);
PLAIN_ELEMENT(Color32, ColorRGBA32, 0);
PLAIN_ELEMENT(LayerMask, BitFieldElement, 0);
#undef PLAIN_ELEMENT

// Block copies between script arrays and vectors rest on this. It compares sizes only; the order
// of the fields has to be kept equal by hand.
static_assert(sizeof(Vector2f) == sizeof(ScriptRecords::Vector2) && sizeof(Vector3f) == sizeof(ScriptRecords::Vector3) &&
                  sizeof(Vector4Element) == sizeof(ScriptRecords::Vector4) &&
                  sizeof(RectElement) == sizeof(ScriptRecords::Rect) &&
                  sizeof(Quaternionf) == sizeof(ScriptRecords::Quaternion) &&
                  sizeof(BoundsElement) == sizeof(ScriptRecords::Bounds) &&
                  sizeof(ColorRGBAf) == sizeof(ScriptRecords::Color) &&
                  sizeof(ColorRGBA32) == sizeof(ScriptRecords::Color32) &&
                  sizeof(BitFieldElement) == sizeof(ScriptRecords::LayerMask) &&
                  sizeof(Matrix4x4f) == sizeof(ScriptRecords::Matrix4x4),
              "engine elements have the memory of the script values");

// Both sides keep the matrix column by column; only the binary form is row by row, so the
// copy is plain but the stream goes element by element.
template <>
struct ElementTraits<Kind::Matrix4x4> : PlainElementTraits<Kind::Matrix4x4, Matrix4x4f, 0>
{
    // The inherited ToEngine and ToScript still copy memory, one matrix at a time, while
    // TransferOne decides the order in the stream.
    static constexpr bool kFixedWidth = false;
};

template <>
struct ElementTraits<Kind::String>
{
    using Engine = std::string;
    static constexpr bool kFixedWidth = false;
    // An empty string is stored as its 4-byte length alone.
    static constexpr size_t kMinimumSize = 4;
    static constexpr size_t kAlignCount = 0;

    // Cut at the first zero character; null is the empty string.
    static void ToEngine(const void* scriptElement, std::string& value, ScriptClass*)
    {
        // Script elements of reference kinds are slots that hold a pointer, so the address is read
        // through once.
        const ScriptString* string = *static_cast<ScriptString* const*>(scriptElement);
        value = string != nullptr ? ScriptRuntime::StringToUTF8(string) : std::string();
        // "ab", a zero and "cd" come out as "ab" with length 2, so the written length agrees with
        // what ToScript, which also stops at a zero, gives back.
        value.resize(std::strlen(value.c_str()));
    }
    static void ToScript(const std::string& value, void* scriptElement, ScriptClass*, uint32_t)
    {
        *static_cast<ScriptString**>(scriptElement) = ScriptRuntime::StringNewUTF8(value.c_str());
    }
    // Length, bytes, then alignment after each string.
    template <class TransferFunction>
    static void TransferOne(std::string& value, TransferFunction& transfer)
    {
        SerializeTraits<std::string>::Transfer(value, transfer);
    }
    static void DescribeOne(TypeTreeTransfer& transfer, ScriptClass*)
    {
        std::string value;
        transfer.Transfer(value, "data");
    }
};

template <>
struct ElementTraits<Kind::ObjectReference>
{
    using Engine = ReferenceElement;
    static constexpr bool kFixedWidth = false;
    static constexpr size_t kMinimumSize = 8;
    static constexpr size_t kAlignCount = 0;

    static void ToEngine(const void* scriptElement, ReferenceElement& value, ScriptClass*)
    {
        // Only the id is set; the pointer slots keep the zeros from ResizeExact.
        value.instanceID = GetScriptingObjectInstanceID(*static_cast<ScriptObject* const*>(scriptElement));
    }
    // A missing or destroyed object gives null, as for a single reference field.
    static void ToScript(const ReferenceElement& value, void* scriptElement, ScriptClass* elementClass,
                         uint32_t transferFlags)
    {
        *static_cast<ScriptObject**>(scriptElement) =
            ScriptObjectForSerializedInstanceID(value.instanceID, transferFlags, elementClass);
    }
    template <class TransferFunction>
    static void TransferOne(ReferenceElement& value, TransferFunction& transfer)
    {
        // The id goes through a temporary reference and back, so one function serves both reading
        // and writing.
        PPtr<Object> reference(value.instanceID);
        transfer.TransferPPtr(reference);
        value.instanceID = reference.GetInstanceID();
    }
    static void DescribeOne(TypeTreeTransfer& transfer, ScriptClass* elementClass)
    {
        // The node is opened by hand because its type name depends on the script class; the other
        // kinds pass a value of their engine type instead.
        const std::string typeName = GetScriptReferenceTypeName(elementClass);
        PPtr<Object> reference;
        transfer.BeginTransfer("data", typeName.c_str(), nullptr, 0);
        transfer.TransferPPtr(reference);
        transfer.EndTransfer();
    }
};

// The wrapper kinds: each element is the engine value behind its wrapper.
template <class Value, size_t MinimumSize>
struct ComplexElementTraits
{
    using Engine = Value;
    static constexpr bool kFixedWidth = false;
    static constexpr size_t kMinimumSize = MinimumSize;
    static constexpr size_t kAlignCount = 0;

    // A null element leaves the default value.
    static void ToEngine(const void* scriptElement, Value& value, ScriptClass*)
    {
        CopyWrapperValueOut(*static_cast<ScriptObject* const*>(scriptElement), value);
    }
    static void ToScript(const Value& value, void* scriptElement, ScriptClass* elementClass, uint32_t)
    {
        // A reference to the slot: in a reused array the wrapper already there is passed on, and
        // whichever wrapper comes back is stored.
        ScriptObject*& wrapper = *static_cast<ScriptObject**>(scriptElement);
        wrapper = CopyValueIntoWrapper(wrapper, elementClass, value);
    }
    template <class TransferFunction>
    static void TransferOne(Value& value, TransferFunction& transfer)
    {
        SerializeTraits<Value>::Transfer(value, transfer);
    }
    static void DescribeOne(TypeTreeTransfer& transfer, ScriptClass*)
    {
        Value value;
        transfer.Transfer(value, "data");
    }
};

// The least binary sizes: an empty curve (count and two wrap modes), a gradient (68 bytes), an
// offset (16) and a style with an empty name (312).
template <>
struct ElementTraits<Kind::AnimationCurve> : ComplexElementTraits<::AnimationCurve<float>, 12>
{
};
template <>
struct ElementTraits<Kind::Gradient> : ComplexElementTraits<GradientNEW, 68>
{
};
template <>
struct ElementTraits<Kind::RectOffset> : ComplexElementTraits<::RectOffset, 16>
{
};
template <>
struct ElementTraits<Kind::GUIStyle> : ComplexElementTraits<::GUIStyle, 312>
{
};

void* ElementAddress(ScriptArray* array, int32_t index)
{
    return ScriptRuntime::ArrayElementAddress(array, index);
}

template <Kind K>
void CopyScriptArrayToVector(const ScriptArrayRef& sequence, TemporaryVector<typename ElementTraits<K>::Engine>& vector,
                             ScriptClass* elementClass)
{
    // A count below zero reads as empty, including the -1 that ReadElements leaves after a refused
    // read.
    const int32_t count = sequence.count > 0 ? sequence.count : 0;
    if (!vector.ResizeExact(static_cast<size_t>(count)))
        return;
    for (int32_t i = 0; i < count; ++i)
        ElementTraits<K>::ToEngine(ElementAddress(sequence.array, i), vector[i], elementClass);
}

// Reuses the script array when its count already matches, else makes one of exactly n.
template <Kind K>
void CopyVectorToScriptArray(TemporaryVector<typename ElementTraits<K>::Engine>& vector, ScriptArrayRef& sequence,
                             ScriptClass* elementClass, uint32_t transferFlags)
{
    const int32_t count = static_cast<int32_t>(vector.size());
    // Reusing the array keeps its identity, so other script references to it see the new elements.
    // With 3 elements on both sides the array stays; 3 against 4 makes a new one, and a null array
    // is replaced even for 0 elements.
    if (sequence.array == nullptr || sequence.count != count)
    {
        sequence.array = ScriptRuntime::ArrayNew(elementClass, count);
        sequence.count = count;
    }
    if constexpr (ElementTraits<K>::kFixedWidth)
    {
        // With no elements the vector has no block and the array has no element 0 to take the
        // address of.
        if (count != 0)
            std::memcpy(ElementAddress(sequence.array, 0), vector.data(),
                        static_cast<size_t>(count) * sizeof(typename ElementTraits<K>::Engine));
    }
    else
    {
        for (int32_t i = 0; i < count; ++i)
            ElementTraits<K>::ToScript(vector[i], ElementAddress(sequence.array, i), elementClass, transferFlags);
    }
    // A stored bool is any byte, true when not 0 as a single bool field reads it; the script
    // side's bools hold only 0 and 1.
    if constexpr (K == Kind::UInt8)
    {
        // UInt8 also carries bytes and byte-based enums, so the class decides. A stored 5 becomes
        // 1 in a bool array and stays 5 in a byte array.
        if (elementClass != nullptr &&
            ScriptRuntime::TypeGetKind(ScriptRuntime::ClassGetType(elementClass)) == kScriptTypeBoolean)
            for (int32_t i = 0; i < count; ++i)
            {
                uint8_t* value = static_cast<uint8_t*>(ElementAddress(sequence.array, i));
                *value = *value != 0 ? 1 : 0;
            }
    }
    if constexpr (K == Kind::GUIStyle)
    {
        // A second pass, made once every style has its values. It covers the read and the remap
        // path, since both end in this function.
        for (int32_t i = 0; i < count; ++i)
            CallInternalOnAfterDeserialize(*static_cast<ScriptObject**>(ElementAddress(sequence.array, i)));
    }
}

// False when the count is refused: negative, more elements than the remaining bytes could
// hold, or more memory than can be had. The reader is then failed and nothing is allocated.
template <Kind K>
bool ReadScriptVector(BinaryReadTransfer& transfer, TemporaryVector<typename ElementTraits<K>::Engine>& vector)
{
    using Engine = typename ElementTraits<K>::Engine;
    CachedReader& reader = transfer.GetCachedReader();
    int32_t count = 0;
    if (reader.HasSelectedResourceImage())
    {
        // The image holds the elements as they lie in memory, which for fixed-width kinds is
        // their stored form: one copy fills the vector. Strings, references and the complex
        // kinds have no such form there; the pair is consumed and checked, the sequence empty.
        uint32_t offset = 0;
        // The stream holds a count and an offset into the image here, in that order, and both are
        // read whatever the kind, so the next field starts at the right place.
        reader.Read(count);
        reader.Read(offset);
        // Called for its effect: a negative count puts the reader in the failed state that is
        // returned below.
        if (count < 0)
            reader.CanReadElements(count, 1);
        else if (const uint8_t* source =
                     reader.GetResourceImageData(offset, static_cast<uint64_t>(count) * sizeof(Engine)))
        {
            if constexpr (ElementTraits<K>::kFixedWidth)
            {
                if (!vector.ResizeExact(static_cast<size_t>(count)))
                    reader.CanReadElements(-1, 1);
                else if (count != 0)
                    std::memcpy(vector.data(), source, static_cast<size_t>(count) * sizeof(Engine));
            }
        }
        // Cleared on success and failure alike, so the selection serves one sequence only.
        reader.ClearResourceImageSelection();
        return !reader.HasFailed();
    }
    reader.Read(count);
    // Tested before any allocation: 1000 Vector3 elements need 12000 remaining bytes, 1000 strings
    // at least 4000.
    if (!reader.CanReadElements(count, ElementTraits<K>::kMinimumSize))
        return false;
    if (!vector.ResizeExact(static_cast<size_t>(count)))
    {
        // A count of -1 is never valid, so this call marks the reader failed when the memory was
        // refused.
        reader.CanReadElements(-1, 1);
        return false;
    }
    if constexpr (ElementTraits<K>::kFixedWidth)
    {
        if (count != 0)
            transfer.ReadBytes(vector.data(), static_cast<size_t>(count) * sizeof(Engine));
    }
    else
    {
        // Stops at the first failure; the elements after it keep their default values.
        for (int32_t i = 0; i < count && !reader.HasFailed(); ++i)
            ElementTraits<K>::TransferOne(vector[i], transfer);
    }
    return true;
}

template <Kind K, class TransferFunction>
void AlignAfterSequence(TransferFunction& transfer)
{
    for (size_t i = 0; i < ElementTraits<K>::kAlignCount; ++i)
        transfer.Align();
}

// The context must carry the transfer type that HandlerFor chose this handler for; the same holds
// for the write, type tree and remap handlers.
template <Kind K>
void ReadElements(const ScriptArrayCommandData& data, ScriptTransferContext& context)
{
    BinaryReadTransfer& transfer = context.GetTransfer<BinaryReadTransfer>();
    TemporaryVector<typename ElementTraits<K>::Engine> vector;
    if (!ReadScriptVector<K>(transfer, vector))
    {
        // Refused: the field keeps what it held.
        context.array->count = -1;
        return;
    }
    // Padding is consumed here, as WriteElements adds it after the last element; left out, the
    // next field would be read from the wrong position.
    AlignAfterSequence<K>(transfer);
    CopyVectorToScriptArray<K>(vector, *context.array, data.field.valueClass, transfer.GetFlags());
}

template <Kind K>
void WriteElements(const ScriptArrayCommandData& data, ScriptTransferContext& context)
{
    using Engine = typename ElementTraits<K>::Engine;
    BinaryWriteTransfer& transfer = context.GetTransfer<BinaryWriteTransfer>();
    TemporaryVector<Engine> vector;
    CopyScriptArrayToVector<K>(*context.array, vector, data.field.valueClass);
    const int32_t count = static_cast<int32_t>(vector.size());
    // The count comes from the vector, so a negative script count is written as 0. Two 4-byte
    // integers give the count 2 and one block of 8 bytes, 12 bytes in all.
    transfer.GetCachedWriter().Write(count);
    if constexpr (ElementTraits<K>::kFixedWidth)
    {
        if (count != 0)
            transfer.WriteBytes(vector.data(), static_cast<size_t>(count) * sizeof(Engine));
    }
    else
    {
        for (int32_t i = 0; i < count; ++i)
            ElementTraits<K>::TransferOne(vector[i], transfer);
    }
    AlignAfterSequence<K>(transfer);
}

// "vector" / "Array" / "data"; byte sequences align inside the vector node too, and 1- and
// 2-byte kinds align after the field.
template <Kind K>
void DescribeElements(const ScriptArrayCommandData& data, ScriptTransferContext& context)
{
    TypeTreeTransfer& transfer = context.GetTransfer<TypeTreeTransfer>();
    // BeginArrayTransfer takes a size; none is needed to describe the type, so it is 0.
    int32_t size = 0;
    transfer.BeginTransfer(data.field.name, "vector", nullptr, static_cast<uint32_t>(data.field.metaFlags));
    transfer.BeginArrayTransfer("Array", "Array", size, 0);
    ElementTraits<K>::DescribeOne(transfer, data.field.valueClass);
    transfer.EndArrayTransfer();
    // Before EndTransfer the alignment falls inside the "vector" node, after it behind the field.
    // Byte sequences get both, the kinds with a kAlignCount of 1 only the later one, and 4-byte
    // and wider kinds neither.
    if constexpr (ElementTraits<K>::kAlignCount == 2)
        transfer.Align();
    transfer.EndTransfer();
    if constexpr (ElementTraits<K>::kAlignCount != 0)
        transfer.Align();
}

template <Kind K>
void RemapElements(const ScriptArrayCommandData& data, ScriptTransferContext& context)
{
    // Only these two kinds are visited. The sequence is copied out, its references are handled in
    // the vector, and the result is copied back.
    if constexpr (K == Kind::ObjectReference || K == Kind::GUIStyle)
    {
        RemapPPtrTransfer& transfer = context.GetTransfer<RemapPPtrTransfer>();
        TemporaryVector<typename ElementTraits<K>::Engine> vector;
        CopyScriptArrayToVector<K>(*context.array, vector, data.field.valueClass);
        const uint32_t metaFlags = static_cast<uint32_t>(data.field.metaFlags);
        // Flags are pushed only when there are some, and popped below under the same test, so the
        // stack stays balanced. RemapID receives the current flags.
        if (metaFlags != 0)
            transfer.PushMetaFlag(metaFlags);
        for (size_t i = 0; i < vector.size(); ++i)
        {
            if constexpr (K == Kind::ObjectReference)
            {
                GenerateIDFunctor* functor = transfer.GetGenerateIDFunctor();
                if (functor == nullptr)
                    continue;
                // Called even when the result is not kept, so a transfer that only looks at ids
                // still sees them; the stored id changes only under IsWriteBack.
                const InstanceID remapped = functor->RemapID(vector[i].instanceID, transfer.GetCurrentMetaFlags());
                if (transfer.IsWriteBack())
                    vector[i].instanceID = remapped;
            }
            else
                SerializeTraits<::GUIStyle>::Transfer(vector[i], transfer);
        }
        if (metaFlags != 0)
            transfer.PopMetaFlag();
        // With an unchanged count an existing array is filled in place; a null one becomes an
        // empty array.
        CopyVectorToScriptArray<K>(vector, *context.array, data.field.valueClass, transfer.GetFlags());
    }
    else
    {
        // Nothing to visit; these kinds never get a command in the references-only list.
        (void)data;
        (void)context;
    }
}

// The last branch takes every type that is not named above; among the instantiations at the end
// that is RemapPPtrTransfer.
template <class T, Kind K>
ScriptArrayElementHandler HandlerFor()
{
    if constexpr (std::is_same_v<T, BinaryReadTransfer>)
        return &ReadElements<K>;
    else if constexpr (std::is_same_v<T, BinaryWriteTransfer>)
        return &WriteElements<K>;
    else if constexpr (std::is_same_v<T, TypeTreeTransfer>)
        return &DescribeElements<K>;
    else
        return &RemapElements<K>;
}
} // namespace

// Tries enums first, then primitive type codes and strings, then engine structs, wrapper classes
// and object references. None means that the element type has no handler, and
// GetScriptArrayElementHandler answers it with null.
ScriptArrayElementKind ClassifyScriptArrayElement(int32_t typeCode, ScriptClass* elementClass)
{
    // Tested before the type code, so an enum is classified by its base type.
    if (elementClass != nullptr && ScriptRuntime::ClassIsEnum(elementClass))
    {
        switch (ScriptRuntime::TypeGetKind(ScriptRuntime::ClassGetEnumBaseType(elementClass)))
        {
        case kScriptTypeInt32:
            return Kind::Int32;
        case kScriptTypeUInt8:
            return Kind::UInt8;
        // An enum based on any other type, such as a 16-bit integer, is not given a kind.
        default:
            return Kind::None;
        }
    }
    switch (typeCode)
    {
    // Both are one byte; CopyVectorToScriptArray turns bools back to 0 or 1 after a read.
    case kScriptTypeBoolean:
    case kScriptTypeUInt8:
        return Kind::UInt8;
    case kScriptTypeInt8:
        return Kind::SInt8;
    case kScriptTypeInt16:
        return Kind::SInt16;
    // Characters travel as 16-bit units.
    case kScriptTypeChar:
    case kScriptTypeUInt16:
        return Kind::UInt16;
    case kScriptTypeInt32:
        return Kind::Int32;
    case kScriptTypeUInt32:
        return Kind::UInt32;
    case kScriptTypeInt64:
        return Kind::SInt64;
    case kScriptTypeUInt64:
        return Kind::UInt64;
    case kScriptTypeSingle:
        return Kind::Float;
    case kScriptTypeDouble:
        return Kind::Double;
    case kScriptTypeString:
        return Kind::String;
    default:
        break;
    }
    // Beyond this point the class decides, so without one nothing can match. The test also keeps a
    // null from equalling a table entry whose class was not found.
    if (elementClass == nullptr)
        return Kind::None;
    const std::pair<ScriptClass*, Kind> structs[] = {
        {ScriptingFindEngineClass("Vector3"), Kind::Vector3},
        {ScriptingFindEngineClass("Vector2"), Kind::Vector2},
        {ScriptingFindEngineClass("Vector4"), Kind::Vector4},
        {ScriptingFindEngineClass("Rect"), Kind::Rect},
        {ScriptingFindEngineClass("Quaternion"), Kind::Quaternion},
        {ScriptingFindEngineClass("Matrix4x4"), Kind::Matrix4x4},
        {ScriptingFindEngineClass("Bounds"), Kind::Bounds},
        {ScriptingFindEngineClass("Color"), Kind::Color},
        {ScriptingFindEngineClass("Color32"), Kind::Color32},
        {ScriptingFindEngineClass("LayerMask"), Kind::LayerMask},
    };
    // Exact identity, with no test for derived classes.
    for (const auto& [klass, kind] : structs)
        if (elementClass == klass)
            return kind;
    switch (GetScriptComplexKind(elementClass))
    {
    case ScriptComplexKind::AnimationCurve:
        return Kind::AnimationCurve;
    case ScriptComplexKind::Gradient:
        return Kind::Gradient;
    case ScriptComplexKind::RectOffset:
        return Kind::RectOffset;
    case ScriptComplexKind::GUIStyle:
        return Kind::GUIStyle;
    case ScriptComplexKind::None:
        break;
    }
    // Last, and limited to class types: wrappers with a kind of their own have been returned
    // above.
    if (typeCode == kScriptTypeClass &&
        ScriptRuntime::ClassIsSubclassOf(elementClass, ScriptingFindEngineClass("Object"), false))
        return Kind::ObjectReference;
    return Kind::None;
}

template <class T>
ScriptArrayElementHandler GetScriptArrayElementHandler(ScriptArrayElementKind kind)
{
    // Turns the run-time kind into a template argument. The switch has no default, so a compiler
    // that checks enum switches can point out a kind without a case.
    switch (kind)
    {
#define ELEMENT_KIND_CASE(KindName)                                                                            \
    case Kind::KindName:                                                                                       \
        return HandlerFor<T, Kind::KindName>();
        ELEMENT_KIND_CASE(UInt8)
        ELEMENT_KIND_CASE(SInt8)
        ELEMENT_KIND_CASE(SInt16)
        ELEMENT_KIND_CASE(UInt16)
        ELEMENT_KIND_CASE(Int32)
        ELEMENT_KIND_CASE(UInt32)
        ELEMENT_KIND_CASE(SInt64)
        ELEMENT_KIND_CASE(UInt64)
        ELEMENT_KIND_CASE(Float)
        ELEMENT_KIND_CASE(Double)
        ELEMENT_KIND_CASE(Vector2)
        ELEMENT_KIND_CASE(Vector3)
        ELEMENT_KIND_CASE(Vector4)
        ELEMENT_KIND_CASE(Rect)
        ELEMENT_KIND_CASE(Quaternion)
        ELEMENT_KIND_CASE(Matrix4x4)
        ELEMENT_KIND_CASE(Bounds)
        ELEMENT_KIND_CASE(Color)
        ELEMENT_KIND_CASE(Color32)
        ELEMENT_KIND_CASE(LayerMask)
        ELEMENT_KIND_CASE(String)
        ELEMENT_KIND_CASE(ObjectReference)
        ELEMENT_KIND_CASE(AnimationCurve)
        ELEMENT_KIND_CASE(Gradient)
        ELEMENT_KIND_CASE(RectOffset)
        ELEMENT_KIND_CASE(GUIStyle)
#undef ELEMENT_KIND_CASE
    case Kind::None:
        break;
    }
    // Null tells the caller that the kind has no handler.
    return nullptr;
}

// The template's body is in a source file, so these four instantiations are the ones the linker
// can find. A further transfer type needs a line here and a branch in HandlerFor.
template ScriptArrayElementHandler GetScriptArrayElementHandler<BinaryReadTransfer>(ScriptArrayElementKind);
template ScriptArrayElementHandler GetScriptArrayElementHandler<BinaryWriteTransfer>(ScriptArrayElementKind);
template ScriptArrayElementHandler GetScriptArrayElementHandler<TypeTreeTransfer>(ScriptArrayElementKind);
template ScriptArrayElementHandler GetScriptArrayElementHandler<RemapPPtrTransfer>(ScriptArrayElementKind);
