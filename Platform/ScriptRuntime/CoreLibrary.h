// The core library ("mscorlib.dll") classes the engine relies on: System.Object, String,
// Array, the primitives and their boxes, ValueType, Enum, Type, the exception classes,
// Attribute, EventArgs, the delegates, IDisposable, IEnumerator and List`1 with its runtime field order.
// The exceptions' serialization types are in ScriptSerialization.h, the asynchronous call's in
// ScriptDelegate.h.
#pragma once

#include "Platform/ScriptRuntime/ScriptDeclaration.h"

namespace System
{
using Object = ScriptObject;
using String = ScriptString;
using Array = ScriptArray;

class ValueType : public ScriptObject
{
    SCRIPT_CLASS(ValueType, ScriptObject, kCoreLibraryName, "System", "ValueType")
};

class Enum : public ValueType
{
    SCRIPT_CLASS(Enum, ValueType, kCoreLibraryName, "System", "Enum")
};

// System.Type: the script-side face of a type record.
class Type : public ScriptObject
{
    SCRIPT_CLASS(Type, ScriptObject, kCoreLibraryName, "System", "Type")
public:
    ScriptType* _impl;
};

class Attribute : public ScriptObject
{
    SCRIPT_CLASS(Attribute, ScriptObject, kCoreLibraryName, "System", "Attribute")
};

class SerializableAttribute : public Attribute
{
    SCRIPT_CLASS(SerializableAttribute, Attribute, kCoreLibraryName, "System", "SerializableAttribute")
};

class NonSerializedAttribute : public Attribute
{
    SCRIPT_CLASS(NonSerializedAttribute, Attribute, kCoreLibraryName, "System", "NonSerializedAttribute")
};

// A member kept for old code, with the text that says what to use instead.
class ObsoleteAttribute : public Attribute
{
    SCRIPT_CLASS_WITH_CONSTRUCTORS(ObsoleteAttribute, Attribute, kCoreLibraryName, "System", "ObsoleteAttribute")
public:
    explicit ObsoleteAttribute(ScriptString* message) : _message(message) {}
    ScriptString* get_Message() { return _message; }
    bool get_IsError() { return _error; }

    ScriptString* _message;
    bool _error = false;
};

// The base of event-argument records; `Empty` is the one shared record of an event without data.
class EventArgs : public ScriptObject
{
    SCRIPT_CLASS(EventArgs, ScriptObject, kCoreLibraryName, "System", "EventArgs")
public:
    static EventArgs* get_Empty();
    static inline EventArgs* Empty = nullptr;
};

namespace Runtime::Serialization
{
class SerializationInfo;
struct StreamingContext;
}

class Exception : public ScriptObject
{
    SCRIPT_CLASS(Exception, ScriptObject, kCoreLibraryName, "System", "Exception")
public:
    // Restored from what GetObjectData saved (ScriptSerialization.h); a null info raises
    // System.ArgumentNullException, a missing value a SerializationException.
    Exception(Runtime::Serialization::SerializationInfo* info, Runtime::Serialization::StreamingContext context);
    // Saves "ClassName", "Message", "InnerException", "StackTraceString" and "HResult".
    void GetObjectData(Runtime::Serialization::SerializationInfo* info, Runtime::Serialization::StreamingContext context);

    ScriptString* _message;
    ScriptString* _stackTraceString;
    Exception* _innerException;
    // The result code a derived exception may set; 0 otherwise.
    int32_t _HResult;

    ScriptString* get_Message() { return _message; }
    ScriptString* get_StackTrace() { return _stackTraceString; }
};

#define SCRIPT_EXCEPTION_CLASS(Self, Parent, Namespace)                                                          \
    class Self : public Parent                                                                                   \
    {                                                                                                            \
        SCRIPT_CLASS(Self, Parent, kCoreLibraryName, Namespace, #Self)                                           \
    }

SCRIPT_EXCEPTION_CLASS(SystemException, Exception, "System");
SCRIPT_EXCEPTION_CLASS(NullReferenceException, SystemException, "System");
SCRIPT_EXCEPTION_CLASS(ArgumentException, SystemException, "System");
SCRIPT_EXCEPTION_CLASS(ArgumentNullException, ArgumentException, "System");
SCRIPT_EXCEPTION_CLASS(ArgumentOutOfRangeException, ArgumentException, "System");
SCRIPT_EXCEPTION_CLASS(InvalidOperationException, SystemException, "System");
SCRIPT_EXCEPTION_CLASS(InvalidCastException, SystemException, "System");
SCRIPT_EXCEPTION_CLASS(IndexOutOfRangeException, SystemException, "System");
SCRIPT_EXCEPTION_CLASS(NotSupportedException, SystemException, "System");
SCRIPT_EXCEPTION_CLASS(NotImplementedException, SystemException, "System");
SCRIPT_EXCEPTION_CLASS(OverflowException, SystemException, "System");
SCRIPT_EXCEPTION_CLASS(MissingMethodException, SystemException, "System");
SCRIPT_EXCEPTION_CLASS(OutOfMemoryException, SystemException, "System");
namespace Security
{
SCRIPT_EXCEPTION_CLASS(SecurityException, SystemException, "System.Security");
}

class Delegate : public ScriptObject
{
    SCRIPT_CLASS(Delegate, ScriptObject, kCoreLibraryName, "System", "Delegate")
public:
    ScriptObject* m_target;
    ScriptMethod* method_info;
};

class MulticastDelegate : public Delegate
{
    SCRIPT_CLASS(MulticastDelegate, Delegate, kCoreLibraryName, "System", "MulticastDelegate")
public:
    ScriptArrayOf<Delegate*>* delegates;
};

struct IDisposable
{
    SCRIPT_INTERFACE(IDisposable, kCoreLibraryName, "System", "IDisposable")
};

namespace Collections
{
struct IEnumerator
{
    SCRIPT_INTERFACE(IEnumerator, kCoreLibraryName, "System.Collections", "IEnumerator")
};

struct IEnumerable
{
    SCRIPT_INTERFACE(IEnumerable, kCoreLibraryName, "System.Collections", "IEnumerable")
};

namespace Generic
{
// System.Collections.Generic.List`1 of T. The fields keep the runtime's order:
// DefaultCapacity, _items, _size, _version, EmptyArray; _size follows _items directly.
template <class T>
class List : public ScriptObject
{
public:
    List();
    explicit List(ScriptRuntimeDetail::ZeroedConstruction zeroed) : ScriptObject(zeroed) {}

    int32_t Count() const { return _size; }
    T& operator[](int32_t index) { return (*_items)[index]; }
    const T& operator[](int32_t index) const { return (*_items)[index]; }
    void Add(const T& value);
    void Clear();

    static constexpr int32_t DefaultCapacity = 4;
    ScriptArrayOf<T>* _items;
    int32_t _size;
    int32_t _version;
    static inline ScriptArrayOf<T>* EmptyArray = nullptr;

    static void DeclareScriptMembers(ScriptClass* klass);

private:
    void Grow(int32_t minimum);
};
}
}
}

namespace ScriptRuntime
{
// Arrays of a C++ element type (E as in ScriptArrayOf).
ScriptArray* ArrayNew(ScriptClass* elementClass, int32_t length);
[[noreturn]] void RaiseIndexOutOfRange();
}

template <class E>
ScriptArrayOf<E>* ScriptNewArray(int32_t length)
{
    return ScriptArrayOf<E>::View(ScriptRuntime::ArrayNew(ScriptClassOf<ScriptArrayOf<E>>()->elementClass, length));
}

template <class T>
struct ScriptClassTraits<System::Collections::Generic::List<T>>
{
    static ScriptClass* Get()
    {
        using ListType = System::Collections::Generic::List<T>;
        static ScriptClass* const klass = ScriptRuntimeDetail::MakeGenericListClass(
            ScriptTypeOf<T>()->klass, sizeof(ListType), &ScriptRuntimeDetail::CreateZeroed<ListType>,
            &ScriptRuntimeDetail::RunDefaultConstructor<ListType>, &ListType::DeclareScriptMembers);
        return klass;
    }
};

namespace System::Collections::Generic
{
template <class T>
List<T>::List()
{
    if (EmptyArray == nullptr)
        EmptyArray = ScriptNewArray<T>(0);
    _items = EmptyArray;
}

template <class T>
void List<T>::Grow(int32_t minimum)
{
    int32_t capacity = _items != nullptr ? _items->GetLength() : 0;
    int32_t newCapacity = capacity == 0 ? DefaultCapacity : capacity * 2;
    if (newCapacity < minimum)
        newCapacity = minimum;
    ScriptArrayOf<T>* items = ScriptNewArray<T>(newCapacity);
    for (int32_t i = 0; i < _size; ++i)
        (*items)[i] = (*_items)[i];
    _items = items;
}

template <class T>
void List<T>::Add(const T& value)
{
    if (_items == nullptr || _size == _items->GetLength())
        Grow(_size + 1);
    (*_items)[_size++] = value;
    ++_version;
}

template <class T>
void List<T>::Clear()
{
    for (int32_t i = 0; i < _size; ++i)
        (*_items)[i] = T();
    _size = 0;
    ++_version;
}

template <class T>
void List<T>::DeclareScriptMembers(ScriptClass* klass)
{
    using namespace ScriptRuntimeDetail;
    static const int32_t defaultCapacity = DefaultCapacity;
    AddField(klass, "DefaultCapacity", ScriptTypeOf<int32_t>(), -1, const_cast<int32_t*>(&defaultCapacity),
             kScriptFieldPrivate | kScriptFieldStatic | kScriptFieldLiteral);
    AddField(klass, "_items", ScriptTypeOf<ScriptArrayOf<T>*>(), static_cast<int32_t>(MemberOffset(&List::_items)),
             nullptr, kScriptFieldPrivate);
    AddField(klass, "_size", ScriptTypeOf<int32_t>(), static_cast<int32_t>(MemberOffset(&List::_size)), nullptr,
             kScriptFieldPrivate);
    AddField(klass, "_version", ScriptTypeOf<int32_t>(), static_cast<int32_t>(MemberOffset(&List::_version)), nullptr,
             kScriptFieldPrivate);
    AddField(klass, "EmptyArray", ScriptTypeOf<ScriptArrayOf<T>*>(), -1, &EmptyArray,
             kScriptFieldPrivate | kScriptFieldStatic | kScriptFieldReadOnly);
}
}

namespace System
{
// Raised by composite and numeric formatting (ScriptFormatting.h).
SCRIPT_EXCEPTION_CLASS(FormatException, SystemException, "System");
}
