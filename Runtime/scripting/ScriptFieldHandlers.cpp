#include "Runtime/scripting/ScriptFieldHandlers.h"

#include <cstring>
#include <string>

#include "Platform/ScriptRuntime/ScriptRecords.h"
#include "Runtime/core/logging/FormatString.h"
#include "Runtime/core/logging/Log.h"
#include "Runtime/core/objects/PPtr.h"
#include "Runtime/scripting/ScriptingManager.h"
#include "Runtime/scripting/ScriptingWrapper.h"
#include "Runtime/serialize/TransferFunctions.h"

namespace
{
// Engine-side views of the script value structs: the same memory, with their serialized
// names. Vector3, Quaternion, Matrix4x4 and Color32 use the engine's own types.
struct ScriptVector2f
{
    // Members stay in this order because RunValueHandler lays the view over the script struct's
    // own memory; the names given to Transfer are the serialized ones.
    float x, y;
    static const char* GetTypeString() { return "Vector2f"; }
    template <class TransferFunction>
    void Transfer(TransferFunction& transfer)
    {
        transfer.AddMetaFlag(kCompactValueMetaFlag);
        transfer.Transfer(x, "x");
        transfer.Transfer(y, "y");
    }
};

struct ScriptVector4f
{
    float x, y, z, w;
    static const char* GetTypeString() { return "Vector4f"; }
    template <class TransferFunction>
    void Transfer(TransferFunction& transfer)
    {
        transfer.AddMetaFlag(kCompactValueMetaFlag);
        transfer.Transfer(x, "x");
        transfer.Transfer(y, "y");
        transfer.Transfer(z, "z");
        transfer.Transfer(w, "w");
    }
};

// Position first, then size, not two corners: a rect from (1, 2) to (4, 6) is stored as 1, 2, 3,
// 4.
struct ScriptRectf
{
    float x, y, width, height;
    static const char* GetTypeString() { return "Rectf"; }
    template <class TransferFunction>
    void Transfer(TransferFunction& transfer)
    {
        transfer.SetVersion(2);
        transfer.Transfer(x, "x");
        transfer.Transfer(y, "y");
        transfer.Transfer(width, "width");
        transfer.Transfer(height, "height");
    }
};

struct ScriptAABB
{
    Vector3f center, extent;
    static const char* GetTypeString() { return "AABB"; }
    template <class TransferFunction>
    void Transfer(TransferFunction& transfer)
    {
        transfer.Transfer(center, "m_Center");
        transfer.Transfer(extent, "m_Extent");
    }
};

struct ScriptColorRGBAf
{
    float r, g, b, a;
    static const char* GetTypeString() { return "ColorRGBA"; }
    template <class TransferFunction>
    void Transfer(TransferFunction& transfer)
    {
        transfer.Transfer(r, "r");
        transfer.Transfer(g, "g");
        transfer.Transfer(b, "b");
        transfer.Transfer(a, "a");
    }
};

struct ScriptBitField
{
    uint32_t bits;
    static const char* GetTypeString() { return "BitField"; }
    template <class TransferFunction>
    void Transfer(TransferFunction& transfer)
    {
        transfer.Transfer(bits, "m_Bits");
    }
};

// These checks guard the reinterpret_cast in FieldValue: with a larger view, a transfer would run
// past the field into its neighbour. Sizes are what gets compared, so the member order has to be
// kept equal to the record's by hand.
static_assert(sizeof(ScriptVector2f) == sizeof(ScriptRecords::Vector2), "same layout");
static_assert(sizeof(Vector3f) == sizeof(ScriptRecords::Vector3), "same layout");
static_assert(sizeof(ScriptVector4f) == sizeof(ScriptRecords::Vector4), "same layout");
static_assert(sizeof(Quaternionf) == sizeof(ScriptRecords::Quaternion), "same layout");
static_assert(sizeof(ScriptRectf) == sizeof(ScriptRecords::Rect), "same layout");
// The alignment bound matters because the matrix is reached inside a script object, where a struct
// made of floats need not sit on more than a four-byte boundary.
static_assert(sizeof(Matrix4x4f) == sizeof(ScriptRecords::Matrix4x4) && alignof(Matrix4x4f) <= 4,
              "column by column, as the script struct");
static_assert(sizeof(ScriptAABB) == sizeof(ScriptRecords::Bounds), "same layout");
static_assert(sizeof(ScriptColorRGBAf) == sizeof(ScriptRecords::Color), "same layout");
static_assert(sizeof(ColorRGBA32) == sizeof(ScriptRecords::Color32), "same layout");
static_assert(sizeof(ScriptBitField) == sizeof(ScriptRecords::LayerMask), "same layout");

const ScriptFieldData& FieldDataOf(const void* raw)
{
    return *static_cast<const ScriptFieldData*>(raw);
}

// The field's storage, or null when describing a class without an instance.
template <class Value>
Value* FieldValue(const ScriptFieldData& data, const ScriptTransferContext& context)
{
    return context.holder.instance != nullptr ? reinterpret_cast<Value*>(context.FieldAddress(data)) : nullptr;
}

// Numbers and value structs: the engine type's own transfer on the field's memory.
template <class T, class Value, bool kAlign>
void RunValueHandler(const void* raw, ScriptTransferContext& context)
{
    const ScriptFieldData& data = FieldDataOf(raw);
    T& transfer = context.GetTransfer<T>();
    // Transfer needs something to refer to even without an instance, so a value-initialised local
    // takes the field's place and is then dropped.
    Value standIn{};
    Value* value = FieldValue<Value>(data, context);
    transfer.Transfer(value != nullptr ? *value : standIn, data.name, static_cast<uint32_t>(data.metaFlags));
    // Set for the one- and two-byte types. A uint8_t field leaves the stream one byte on, and an
    // int32_t after it would start off its boundary without this padding. Reading and writing must
    // pad alike.
    if constexpr (kAlign)
        transfer.Align();
}

// A bool is one byte; any byte but 0 reads as true.
template <class T>
void RunBoolHandler(const void* raw, ScriptTransferContext& context)
{
    const ScriptFieldData& data = FieldDataOf(raw);
    T& transfer = context.GetTransfer<T>();
    uint8_t standIn = 0;
    uint8_t* value = FieldValue<uint8_t>(data, context);
    if (value == nullptr)
        value = &standIn;
    transfer.Transfer(*value, data.name, static_cast<uint32_t>(data.metaFlags));
    // A stored 7 becomes 1, so script memory ends up with 0 or 1 whatever the data held.
    if constexpr (T::IsReading())
        *value = *value != 0 ? 1 : 0;
    transfer.Align();
}

// Text passes through a UTF-8 std::string in both directions. A null string is written as empty
// text, and a read builds a string from that empty text, so the difference between null and empty
// is not kept.
template <class T>
void RunStringHandler(const void* raw, ScriptTransferContext& context)
{
    const ScriptFieldData& data = FieldDataOf(raw);
    T& transfer = context.GetTransfer<T>();
    ScriptString** slot = FieldValue<ScriptString*>(data, context);
    std::string text;
    if constexpr (T::IsWriting())
    {
        if (slot != nullptr && *slot != nullptr)
        {
            // The text ab, U+0000, cd shrinks from 5 bytes to 2, in line with the read side, which
            // passes only c_str() and so ends at the first zero too.
            text = ScriptRuntime::StringToUTF8(*slot);
            // Text ends at an embedded U+0000, as a C string would.
            text.resize(std::strlen(text.c_str()));
        }
    }
    transfer.Transfer(text, data.name, static_cast<uint32_t>(data.metaFlags));
    if constexpr (T::IsReading())
    {
        if (slot != nullptr)
            *slot = ScriptRuntime::StringNewUTF8(text.c_str());
    }
}

// A reference travels as an instance id wrapped in a PPtr. Writing takes the id of the object now
// in the field, reading replaces the field with the object the id resolves to, and remapping hands
// the id to a functor and stores the result only on write-back.
template <class T>
void RunObjectReferenceHandler(const void* raw, ScriptTransferContext& context)
{
    const ScriptFieldData& data = FieldDataOf(raw);
    T& transfer = context.GetTransfer<T>();
    ScriptObject** slot = FieldValue<ScriptObject*>(data, context);
    const InstanceID current = slot != nullptr && *slot != nullptr ? GetScriptingObjectInstanceID(*slot) : 0;
    PPtr<Object> reference;
    reference.SetInstanceID(current);

    if constexpr (T::IsTypeTreeTransfer())
    {
        const std::string typeName = GetScriptReferenceTypeName(data.valueClass);
        transfer.TransferWithTypeString(reference, data.name, typeName.c_str(), static_cast<uint32_t>(data.metaFlags));
    }
    else if constexpr (T::IsRemapPPtrTransfer())
    {
        GenerateIDFunctor* functor = transfer.GetGenerateIDFunctor();
        if (slot == nullptr || functor == nullptr)
            return;
        // The functor is given the transfer's current flags, so the field's own must be pushed
        // before the call and popped after it, or they would carry over to the fields that follow.
        // The early return above stands before the push to keep the two paired.
        if (data.metaFlags != 0)
            transfer.PushMetaFlag(static_cast<uint32_t>(data.metaFlags));
        const InstanceID remapped = functor->RemapID(current, transfer.GetCurrentMetaFlags());
        if (data.metaFlags != 0)
            transfer.PopMetaFlag();
        // A walk that only looks (no write-back) leaves the field, and loads nothing.
        if (transfer.IsWriteBack())
            *slot = ScriptObjectForSerializedInstanceID(remapped, transfer.GetFlags(), data.valueClass);
    }
    else
    {
        transfer.Transfer(reference, data.name, static_cast<uint32_t>(data.metaFlags));
        if constexpr (T::IsReading())
        {
            if (slot != nullptr)
                *slot = ScriptObjectForSerializedInstanceID(reference.GetInstanceID(), transfer.GetFlags(),
                                                            data.valueClass);
        }
    }
}

void LogUnsupportedEnum(const ScriptFieldData& data)
{
    const std::string enumName = ScriptRuntime::TypeGetName(ScriptRuntime::ClassGetType(data.valueClass));
    ScriptClass* declaring = data.field != nullptr ? ScriptRuntime::FieldGetParent(data.field) : nullptr;
    LogError(FormatString("Unsupported enum type '%s' used for field '%s' in class '%s'", enumName.c_str(),
                          data.name != nullptr ? data.name : "",
                          declaring != nullptr ? ScriptRuntime::ClassGetName(declaring) : ""));
}
}

// A null class leaves the name part empty and gives PPtr<$>.
std::string GetScriptReferenceTypeName(ScriptClass* klass)
{
    return std::string("PPtr<$") + (klass != nullptr ? ScriptRuntime::ClassGetName(klass) : "") + ">";
}

ScriptObject* ScriptObjectForSerializedInstanceID(InstanceID instanceID, uint32_t transferFlags,
                                                  ScriptClass* expectedClass)
{
    if (instanceID == 0)
        return nullptr;
    // The object found still has to pass the class test: for a field declared as Door, an id that
    // names a Key comes back null, while an object of a class derived from Door is returned.
    ScriptObject* object = InstanceIDToScriptingObject(instanceID, static_cast<int>(transferFlags));
    // Script code trusts the field's declared class; an object of another class reads as null.
    if (object != nullptr && expectedClass != nullptr &&
        !ScriptRuntime::ClassIsSubclassOf(ScriptRuntime::ObjectGetClass(object), expectedClass, true))
        return nullptr;
    return object;
}

// Type codes are tested first, then known structs, enums, the complex handlers and, last, object
// references. Null means that no handler fits, and AddScriptFieldCommands then tries the field as
// a nested class. The value class and code decide, not the field's own, so a caller can ask about
// a value whose class differs from the field's.
template <class T>
ScriptFieldRunFunction ChooseScriptFieldHandler(const ScriptFieldDescriptor& descriptor, ScriptFieldData& data,
                                                bool& mayHoldReferences)
{
    mayHoldReferences = false;
    switch (data.valueTypeCode)
    {
    case kScriptTypeBoolean:
        // This changes the caller's data, not the descriptor, so the caller has to copy data into
        // the command after this call, not before.
        data.metaFlags |= kScriptBoolMetaFlag;
        return &RunBoolHandler<T>;
    case kScriptTypeUInt8:
        return &RunValueHandler<T, uint8_t, true>;
    case kScriptTypeInt8:
        return &RunValueHandler<T, int8_t, true>;
    case kScriptTypeInt16:
        return &RunValueHandler<T, int16_t, true>;
    case kScriptTypeChar:
    case kScriptTypeUInt16:
        return &RunValueHandler<T, uint16_t, true>;
    case kScriptTypeInt32:
        return &RunValueHandler<T, int32_t, false>;
    case kScriptTypeUInt32:
        return &RunValueHandler<T, uint32_t, false>;
    case kScriptTypeInt64:
        return &RunValueHandler<T, int64_t, false>;
    case kScriptTypeUInt64:
        return &RunValueHandler<T, uint64_t, false>;
    case kScriptTypeSingle:
        return &RunValueHandler<T, float, false>;
    case kScriptTypeDouble:
        return &RunValueHandler<T, double, false>;
    case kScriptTypeString:
        return &RunStringHandler<T>;
    default:
        break;
    }

    ScriptClass* klass = data.valueClass;
    if (klass == nullptr || descriptor.common == nullptr)
        return nullptr;
    const CommonScriptingClasses& classes = *descriptor.common;
    // Structs are matched by class identity, not by shape: a user's own struct of three floats is
    // not taken for a vector.
    if (klass == classes.vector3)
        return &RunValueHandler<T, Vector3f, false>;
    if (klass == classes.vector2)
        return &RunValueHandler<T, ScriptVector2f, false>;
    if (klass == classes.vector4)
        return &RunValueHandler<T, ScriptVector4f, false>;
    if (klass == classes.rect)
        return &RunValueHandler<T, ScriptRectf, false>;
    if (klass == classes.quaternion)
        return &RunValueHandler<T, Quaternionf, false>;
    if (klass == classes.matrix4x4)
        return &RunValueHandler<T, Matrix4x4f, false>;
    if (klass == classes.bounds)
        return &RunValueHandler<T, ScriptAABB, false>;
    if (klass == classes.color)
        return &RunValueHandler<T, ScriptColorRGBAf, false>;
    if (klass == classes.color32)
        return &RunValueHandler<T, ColorRGBA32, false>;
    if (klass == classes.layerMask)
        return &RunValueHandler<T, ScriptBitField, false>;

    // An enum is stored as its underlying number, and only int and byte bases have a handler. One
    // based on short, or one whose base type is not found (kScriptTypeEnd), is logged and gets
    // none.
    if (ScriptRuntime::ClassIsEnum(klass))
    {
        const ScriptType* base = ScriptRuntime::ClassGetEnumBaseType(klass);
        const int32_t baseKind = base != nullptr ? ScriptRuntime::TypeGetKind(base) : kScriptTypeEnd;
        if (baseKind == kScriptTypeInt32)
            return &RunValueHandler<T, int32_t, false>;
        if (baseKind == kScriptTypeUInt8)
            return &RunValueHandler<T, uint8_t, true>;
        LogUnsupportedEnum(data);
        return nullptr;
    }

    if (ScriptFieldRunFunction complex = ChooseComplexScriptFieldHandler<T>(descriptor, data, mayHoldReferences))
        return complex;

    if (data.valueTypeCode == kScriptTypeClass && classes.revazErevavObject != nullptr &&
        ScriptRuntime::ClassIsSubclassOf(klass, classes.revazErevavObject, false))
    {
        // This keeps the field in a references-only list; without it AddScriptFieldCommands would
        // drop the field and its id would not be remapped.
        mayHoldReferences = true;
        return &RunObjectReferenceHandler<T>;
    }
    return nullptr;
}

// The template body lives in this source file, so a transfer type must be instantiated here before
// other files can link against its handler choice.
template ScriptFieldRunFunction ChooseScriptFieldHandler<BinaryReadTransfer>(const ScriptFieldDescriptor&,
                                                                             ScriptFieldData&, bool&);
template ScriptFieldRunFunction ChooseScriptFieldHandler<BinaryWriteTransfer>(const ScriptFieldDescriptor&,
                                                                              ScriptFieldData&, bool&);
template ScriptFieldRunFunction ChooseScriptFieldHandler<TypeTreeTransfer>(const ScriptFieldDescriptor&,
                                                                           ScriptFieldData&, bool&);
template ScriptFieldRunFunction ChooseScriptFieldHandler<RemapPPtrTransfer>(const ScriptFieldDescriptor&,
                                                                            ScriptFieldData&, bool&);
