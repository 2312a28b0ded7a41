/*
 * Serializes script fields whose objects wrap a native value: curves, gradients, rect offsets and
 * GUI styles. ChooseComplexScriptFieldHandler classifies a field's class once and returns a
 * function for the transfer in use, which later runs with the field's data and the transfer
 * context. The reading, writing and remapping handlers move the value through a native temporary,
 * copied into or out of the wrapper, so the native types' own transfer code defines the data.
 */
#include "Runtime/scripting/ScriptComplexFieldTypes.h"

#include <cstring>

#include "Runtime/scripting/ScriptInvocation.h"
#include "Runtime/serialize/TransferFunctions.h"

// Compares class pointers, each looked up on first need and then kept in a static. The first call
// therefore has to come after the engine's assembly is loaded, as a null result would be kept too
// and that type would never be recognised.
ScriptComplexKind GetScriptComplexKind(ScriptClass* klass)
{
    // Also keeps a null class from matching a static whose lookup found nothing.
    if (klass == nullptr)
        return ScriptComplexKind::None;
    static const ScriptingClassPtr curveClass = ScriptingFindEngineClass("AnimationCurve");
    if (klass == curveClass)
        return ScriptComplexKind::AnimationCurve;
    static const ScriptingClassPtr gradientClass = ScriptingFindEngineClass("Gradient");
    if (klass == gradientClass)
        return ScriptComplexKind::Gradient;
    static const ScriptingClassPtr rectOffsetClass = ScriptingFindEngineClass("RectOffset");
    if (klass == rectOffsetClass)
        return ScriptComplexKind::RectOffset;
    static const ScriptingClassPtr styleClass = ScriptingFindEngineClass("GUIStyle");
    if (klass == styleClass)
        return ScriptComplexKind::GUIStyle;
    return ScriptComplexKind::None;
}

// Gives the type name recorded in the type tree, which isn't always the script class's name: the
// class found as "Gradient" is recorded as "GradientNEW".
const char* GetScriptComplexTypeName(ScriptComplexKind kind)
{
    switch (kind)
    {
    case ScriptComplexKind::AnimationCurve:
        return "AnimationCurve";
    case ScriptComplexKind::Gradient:
        return "GradientNEW";
    case ScriptComplexKind::RectOffset:
        return "RectOffset";
    case ScriptComplexKind::GUIStyle:
        return "GUIStyle";
    case ScriptComplexKind::None:
        break;
    }
    return "";
}

// Calls the method on the wrapper if its class or a base class has one. A null wrapper or a
// missing method is no error and does nothing.
void CallInternalOnAfterDeserialize(ScriptObject* wrapper)
{
    if (wrapper == nullptr)
        return;
    // Looked up at every call: a derived script class may declare it.
    ScriptingMethodHandle method = FindScriptMethodInClassHierarchy(
        ScriptRuntime::ObjectGetClass(wrapper), "InternalOnAfterDeserialize", kScriptingMethodInstanceOnly);
    if (method.IsEmpty())
        return;
    ScriptingInvocationNoArgs invocation(method);
    invocation.object = wrapper;
    invocation.Invoke();
}

namespace
{
// Maps a kind to its native type. The general template has no definition, so using a kind without
// a specialization fails to compile.
template <ScriptComplexKind Kind>
struct ComplexValue;
template <>
struct ComplexValue<ScriptComplexKind::AnimationCurve>
{
    using Type = ::AnimationCurve<float>;
};
template <>
struct ComplexValue<ScriptComplexKind::Gradient>
{
    using Type = GradientNEW;
};
template <>
struct ComplexValue<ScriptComplexKind::RectOffset>
{
    using Type = ::RectOffset;
};
template <>
struct ComplexValue<ScriptComplexKind::GUIStyle>
{
    using Type = ::GUIStyle;
};

// Returns a reference into the object that owns the field, so assigning to it replaces the field's
// wrapper. The handlers check that the holder has an instance before they call it.
ScriptObject*& WrapperSlot(const ScriptFieldData& data, ScriptTransferContext& context)
{
    return *reinterpret_cast<ScriptObject**>(context.FieldAddress(data));
}

// The type tree never looks at the field: the node describes a default value.
template <ScriptComplexKind Kind>
void DescribeComplexField(const void* commandData, ScriptTransferContext& context)
{
    const ScriptFieldData& data = *static_cast<const ScriptFieldData*>(commandData);
    // A default value is enough for the description, so this handler needs no instance and has no
    // check for one.
    typename ComplexValue<Kind>::Type value;
    context.GetTransfer<TypeTreeTransfer>().TransferWithTypeString(value, data.name, GetScriptComplexTypeName(Kind),
                                                                   static_cast<uint32_t>(data.metaFlags));
}

template <ScriptComplexKind Kind>
void ReadComplexField(const void* commandData, ScriptTransferContext& context)
{
    const ScriptFieldData& data = *static_cast<const ScriptFieldData*>(commandData);
    if (context.holder.instance == nullptr)
        return;
    typename ComplexValue<Kind>::Type value;
    SerializeTraits<typename ComplexValue<Kind>::Type>::Transfer(value, context.GetTransfer<BinaryReadTransfer>());
    ScriptObject*& slot = WrapperSlot(data, context);
    // The field takes whichever wrapper the call returns, so the result has to be stored back.
    slot = CopyValueIntoWrapper(slot, data.valueClass, value);
    // Runs after the assignment, so the script method sees the wrapper that the field now holds,
    // with its new values.
    if constexpr (Kind == ScriptComplexKind::GUIStyle)
        CallInternalOnAfterDeserialize(slot);
}

// A null field is written as a newly constructed wrapper would be, and stays null.
template <ScriptComplexKind Kind>
void WriteComplexField(const void* commandData, ScriptTransferContext& context)
{
    const ScriptFieldData& data = *static_cast<const ScriptFieldData*>(commandData);
    if (context.holder.instance == nullptr)
        return;
    typename ComplexValue<Kind>::Type value;
    // A copy of the pointer, not a reference as in ReadComplexField, so the substitute below never
    // reaches the field.
    ScriptObject* wrapper = WrapperSlot(data, context);
    if (wrapper == nullptr)
        wrapper = NewScriptObjectWithConstructor(data.valueClass);
    CopyWrapperValueOut(wrapper, value);
    SerializeTraits<typename ComplexValue<Kind>::Type>::Transfer(value, context.GetTransfer<BinaryWriteTransfer>());
}

// Only GUIStyle holds references: the eight state backgrounds, then the font.
void RemapGUIStyleField(const void* commandData, ScriptTransferContext& context)
{
    const ScriptFieldData& data = *static_cast<const ScriptFieldData*>(commandData);
    if (context.holder.instance == nullptr)
        return;
    RemapPPtrTransfer& transfer = context.GetTransfer<RemapPPtrTransfer>();
    ScriptObject*& slot = WrapperSlot(data, context);
    // Unlike in WriteComplexField, a substitute for a null field doesn't stay temporary: the slot
    // is assigned at the end.
    ScriptObject* wrapper = slot != nullptr ? slot : NewScriptObjectWithConstructor(data.valueClass);
    ::GUIStyle style;
    CopyWrapperValueOut(wrapper, style);
    // The field's flags apply while the style's references are visited. Push and pop test the same
    // condition, so they stay paired.
    if (data.metaFlags != 0)
        transfer.PushMetaFlag(static_cast<uint32_t>(data.metaFlags));
    SerializeTraits<::GUIStyle>::Transfer(style, transfer);
    if (data.metaFlags != 0)
        transfer.PopMetaFlag();
    // The transfer changed only the native copy, so the remapped references have to be copied back
    // into the wrapper.
    slot = CopyValueIntoWrapper(wrapper, data.valueClass, style);
    CallInternalOnAfterDeserialize(slot);
}

// Curves, gradients and offsets hold no references; their remap commands never make it into
// the references-only list, but they are still known types.
void RemapValueWithoutReferences(const void*, ScriptTransferContext&) {}

// Picks the handler at compile time. A transfer type other than the three named ones is treated as
// the remapper.
template <class T, ScriptComplexKind Kind>
ScriptFieldRunFunction ComplexHandler()
{
    if constexpr (std::is_same_v<T, TypeTreeTransfer>)
        return &DescribeComplexField<Kind>;
    else if constexpr (std::is_same_v<T, BinaryReadTransfer>)
        return &ReadComplexField<Kind>;
    else if constexpr (std::is_same_v<T, BinaryWriteTransfer>)
        return &WriteComplexField<Kind>;
    else if constexpr (Kind == ScriptComplexKind::GUIStyle)
        return &RemapGUIStyleField;
    else
        return &RemapValueWithoutReferences;
}
} // namespace

// Returns null for a class that is none of the four types. mayHoldReferences is set to true for
// GUIStyle and otherwise left as the caller had it.
template <class T>
ScriptFieldRunFunction ChooseComplexScriptFieldHandler(const ScriptFieldDescriptor&, ScriptFieldData& data,
                                                       bool& mayHoldReferences)
{
    switch (GetScriptComplexKind(data.valueClass))
    {
    case ScriptComplexKind::AnimationCurve:
        return ComplexHandler<T, ScriptComplexKind::AnimationCurve>();
    case ScriptComplexKind::Gradient:
        return ComplexHandler<T, ScriptComplexKind::Gradient>();
    case ScriptComplexKind::RectOffset:
        return ComplexHandler<T, ScriptComplexKind::RectOffset>();
    case ScriptComplexKind::GUIStyle:
        mayHoldReferences = true;
        return ComplexHandler<T, ScriptComplexKind::GUIStyle>();
    case ScriptComplexKind::None:
        break;
    }
    return nullptr;
}

// The template is defined here and not in the header, so each transfer type used elsewhere needs
// an instantiation in this list, or linking fails.
template ScriptFieldRunFunction ChooseComplexScriptFieldHandler<BinaryReadTransfer>(const ScriptFieldDescriptor&,
                                                                                    ScriptFieldData&, bool&);
template ScriptFieldRunFunction ChooseComplexScriptFieldHandler<BinaryWriteTransfer>(const ScriptFieldDescriptor&,
                                                                                     ScriptFieldData&, bool&);
template ScriptFieldRunFunction ChooseComplexScriptFieldHandler<TypeTreeTransfer>(const ScriptFieldDescriptor&,
                                                                                  ScriptFieldData&, bool&);
template ScriptFieldRunFunction ChooseComplexScriptFieldHandler<RemapPPtrTransfer>(const ScriptFieldDescriptor&,
                                                                                   ScriptFieldData&, bool&);
