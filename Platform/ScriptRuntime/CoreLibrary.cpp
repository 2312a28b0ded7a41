// Declarations of the core library classes: the built-in classes (Object, String, Array,
// primitives, Void, IntPtr), the declared System classes and the open List`1 definition.
#include "Platform/ScriptRuntime/CoreLibrary.h"

#include "Platform/ScriptRuntime/ScriptRuntime.h"
#include "Platform/ScriptRuntime/ScriptSerialization.h"

namespace
{
using namespace ScriptRuntimeDetail;

// `new object()`: a System.Object with nothing after the header.
class PlainObject : public ScriptObject
{
};

ScriptClass* MakeBuiltinClass(const char* name, ScriptClass* parent, ScriptClassCategory category, std::size_t size,
                              std::size_t alignment, void (*createZeroed)(void*), ScriptTypeKind kind)
{
    ScriptClass* klass = NewDeclaredClass(kCoreLibraryName, "System", name, parent, category, size, alignment,
                                          createZeroed, nullptr, nullptr);
    ScriptMetadata::SetupTypeRecords(klass, kind);
    return klass;
}

ScriptClass* MakePrimitive(const char* name, std::size_t size, ScriptTypeKind kind)
{
    ScriptClass* klass = MakeBuiltinClass(name, nullptr, ScriptClassCategory::ValueType, size, size, nullptr, kind);
    klass->hasReferences = false;
    return klass;
}

ScriptClass* Int64Class()
{
    static ScriptClass* const klass = MakePrimitive("Int64", 8, kScriptTypeInt64);
    return klass;
}

ScriptClass* UInt64Class()
{
    static ScriptClass* const klass = MakePrimitive("UInt64", 8, kScriptTypeUInt64);
    return klass;
}

// The parameter class T of the open List`1.
class GenericParameterT : public ScriptObject
{
    SCRIPT_CLASS(GenericParameterT, ScriptObject, nullptr, "", "T")
};

class ListDefinition : public ScriptObject
{
    SCRIPT_CLASS(ListDefinition, ScriptObject, kCoreLibraryName, "System.Collections.Generic", "List`1")
public:
    GenericParameterT** _items;
    int32_t _size;
    int32_t _version;
};
}

ScriptClass* ScriptClassTraits<ScriptObject>::Get()
{
    static ScriptClass* const klass = MakeBuiltinClass("Object", nullptr, ScriptClassCategory::Class,
                                                       sizeof(PlainObject), alignof(PlainObject),
                                                       &CreateZeroed<PlainObject>, kScriptTypeObject);
    return klass;
}

ScriptClass* ScriptClassTraits<ScriptString>::Get()
{
    static ScriptClass* const klass = [] {
        ScriptClass* string = MakeBuiltinClass("String", ScriptClassOf<ScriptObject>(), ScriptClassCategory::Class,
                                               kScriptStringCharsOffset, alignof(ScriptString), nullptr,
                                               kScriptTypeString);
        string->flags |= kScriptClassSealed | kScriptClassSerializable;
        return string;
    }();
    return klass;
}

ScriptClass* ScriptClassTraits<ScriptArray>::Get()
{
    static ScriptClass* const klass = [] {
        ScriptClass* array = MakeBuiltinClass("Array", ScriptClassOf<ScriptObject>(), ScriptClassCategory::Class,
                                              ScriptArray::kDataOffset, alignof(ScriptArray),
                                              &CreateZeroed<ScriptArray>, kScriptTypeClass);
        array->flags |= kScriptClassAbstract;
        return array;
    }();
    return klass;
}

#define SCRIPT_PRIMITIVE(Type, Name, Kind)                                                                       \
    ScriptClass* ScriptClassTraits<Type>::Get()                                                                  \
    {                                                                                                            \
        static ScriptClass* const klass = MakePrimitive(Name, sizeof(Type), Kind);                               \
        return klass;                                                                                            \
    }
SCRIPT_PRIMITIVE(bool, "Boolean", kScriptTypeBoolean)
SCRIPT_PRIMITIVE(char16_t, "Char", kScriptTypeChar)
SCRIPT_PRIMITIVE(int8_t, "SByte", kScriptTypeInt8)
SCRIPT_PRIMITIVE(uint8_t, "Byte", kScriptTypeUInt8)
SCRIPT_PRIMITIVE(int16_t, "Int16", kScriptTypeInt16)
SCRIPT_PRIMITIVE(uint16_t, "UInt16", kScriptTypeUInt16)
SCRIPT_PRIMITIVE(int32_t, "Int32", kScriptTypeInt32)
SCRIPT_PRIMITIVE(uint32_t, "UInt32", kScriptTypeUInt32)
SCRIPT_PRIMITIVE(float, "Single", kScriptTypeSingle)
SCRIPT_PRIMITIVE(double, "Double", kScriptTypeDouble)
SCRIPT_PRIMITIVE(ScriptIntPtr, "IntPtr", kScriptTypeIntPtr)
#undef SCRIPT_PRIMITIVE

ScriptClass* ScriptClassTraits<long>::Get()
{
    return Int64Class();
}
ScriptClass* ScriptClassTraits<long long>::Get()
{
    return Int64Class();
}
ScriptClass* ScriptClassTraits<unsigned long>::Get()
{
    return UInt64Class();
}
ScriptClass* ScriptClassTraits<unsigned long long>::Get()
{
    return UInt64Class();
}

namespace ScriptRuntimeDetail
{
ScriptType* VoidType()
{
    static ScriptClass* const klass = MakePrimitive("Void", 0, kScriptTypeVoid);
    return &klass->type;
}

ScriptType* IntPtrType()
{
    return &ScriptClassOf<ScriptIntPtr>()->type;
}

ScriptClass* ListDefinitionClass()
{
    return ScriptClassOf<ListDefinition>();
}

ScriptClass* CoreClass(const char* name)
{
    return ScriptRuntime::ClassFromName(ScriptRuntime::GetCoreLibraryImage(), "System", name);
}
}

namespace
{
// Every built-in class is in the core library's name table from program start.
const bool s_BuiltinsRegistered = [] {
    ScriptClassOf<ScriptObject>();
    ScriptClassOf<ScriptString>();
    ScriptClassOf<ScriptArray>();
    ScriptClassOf<bool>();
    ScriptClassOf<char16_t>();
    ScriptClassOf<int8_t>();
    ScriptClassOf<uint8_t>();
    ScriptClassOf<int16_t>();
    ScriptClassOf<uint16_t>();
    ScriptClassOf<int32_t>();
    ScriptClassOf<uint32_t>();
    ScriptClassOf<int64_t>();
    ScriptClassOf<uint64_t>();
    ScriptClassOf<float>();
    ScriptClassOf<double>();
    ScriptClassOf<ScriptIntPtr>();
    ScriptRuntimeDetail::VoidType();
    return true;
}();
}

SCRIPT_MEMBERS(GenericParameterT)
{
    ScriptClass* klass = builder.Get();
    klass->category = ScriptClassCategory::GenericParameter;
    klass->createZeroed = nullptr;
    klass->runConstructor = nullptr;
    ScriptMetadata::SetupTypeRecords(klass, kScriptTypeGenericParameter);
}

SCRIPT_MEMBERS(ListDefinition)
{
    builder.Get()->isGenericDefinition = true;
    builder.Get()->flags |= kScriptClassSerializable;
    builder.Field("_items", &ListDefinition::_items).Private();
    builder.Field("_size", &ListDefinition::_size).Private();
    builder.Field("_version", &ListDefinition::_version).Private();
    // The items field holds T[], whatever this C++ stand-in says.
    builder.Get()->fields[0]->type = &ScriptMetadata::GetArrayClass(ScriptClassOf<GenericParameterT>())->type;
}

namespace System
{
SCRIPT_MEMBERS(ValueType)
{
    builder.Abstract();
}

SCRIPT_MEMBERS(Enum)
{
    builder.Abstract();
}

SCRIPT_MEMBERS(Type)
{
    SCRIPT_FIELD(_impl).Private();
}

SCRIPT_MEMBERS(Attribute)
{
    builder.Abstract();
}

SCRIPT_MEMBERS(SerializableAttribute) {}
SCRIPT_MEMBERS(NonSerializedAttribute) {}

SCRIPT_MEMBERS(ObsoleteAttribute)
{
    SCRIPT_FIELD(_message).Private();
    SCRIPT_FIELD(_error).Private();
    SCRIPT_METHOD(get_Message);
    SCRIPT_METHOD(get_IsError);
}

EventArgs* EventArgs::get_Empty()
{
    if (Empty == nullptr)
        Empty = ScriptNew<EventArgs>();
    return Empty;
}

SCRIPT_MEMBERS(EventArgs)
{
    builder.Serializable();
    SCRIPT_STATIC_FIELD(Empty).ReadOnly();
    SCRIPT_METHOD(get_Empty);
}

SCRIPT_MEMBERS(Exception)
{
    builder.Serializable();
    SCRIPT_FIELD(_message).Private();
    SCRIPT_FIELD(_stackTraceString).Private();
    SCRIPT_FIELD(_innerException).Private();
    SCRIPT_FIELD(_HResult).Private();
    SCRIPT_METHOD(get_Message);
    SCRIPT_METHOD(get_StackTrace);
    SCRIPT_METHOD(GetObjectData);
}

SCRIPT_MEMBERS(SystemException) {}
SCRIPT_MEMBERS(NullReferenceException) {}
SCRIPT_MEMBERS(ArgumentException) {}
SCRIPT_MEMBERS(ArgumentNullException) {}
SCRIPT_MEMBERS(ArgumentOutOfRangeException) {}
SCRIPT_MEMBERS(InvalidOperationException) {}
SCRIPT_MEMBERS(InvalidCastException) {}
SCRIPT_MEMBERS(IndexOutOfRangeException) {}
SCRIPT_MEMBERS(NotSupportedException) {}
SCRIPT_MEMBERS(NotImplementedException) {}
SCRIPT_MEMBERS(OverflowException) {}
SCRIPT_MEMBERS(MissingMethodException) {}
SCRIPT_MEMBERS(OutOfMemoryException) {}
SCRIPT_MEMBERS(Security::SecurityException) {}

SCRIPT_MEMBERS(Delegate)
{
    builder.Abstract();
    SCRIPT_FIELD(m_target).Private();
    SCRIPT_FIELD(method_info).Private();
}

SCRIPT_MEMBERS(MulticastDelegate)
{
    builder.Abstract();
    SCRIPT_FIELD(delegates).Private();
}

SCRIPT_MEMBERS(IDisposable)
{
    builder.AbstractMethod<void()>("Dispose");
}

SCRIPT_MEMBERS(Collections::IEnumerator)
{
    builder.AbstractMethod<bool()>("MoveNext");
    builder.AbstractMethod<ScriptObject*()>("get_Current");
    builder.AbstractMethod<void()>("Reset");
}

SCRIPT_MEMBERS(Collections::IEnumerable) {}
}
