/*
 * Keeps named values in two parallel arrays, names in one and boxed values in the other, and uses
 * that store to save and restore exceptions. Adding and reading both go through one linear search,
 * which also rejects null names. An exception writes its state under fixed names, and its
 * restoring constructor reads them back with type checks, so the names and value types on the two
 * sides must agree. The tables of script-visible members sit between the two halves.
 */
#include "Platform/ScriptRuntime/ScriptSerialization.h"

#include <string>

#include "Platform/ScriptRuntime/ScriptRuntime.h"

namespace System::Runtime::Serialization
{
namespace
{
constexpr const char* kNamespace = "System.Runtime.Serialization";

ScriptString* Name(const char* text)
{
    return ScriptRuntime::StringNewUTF8(text);
}

// Copies the first `used` elements into a new array of `length`. `array` may be null when `used`
// is 0, as on the first add, because the loop then never reads it.
template <class E>
ScriptArrayOf<E>* Grown(ScriptArrayOf<E>* array, int32_t used, int32_t length)
{
    ScriptArrayOf<E>* grown = ScriptNewArray<E>(length);
    for (int32_t i = 0; i < used; ++i)
        (*grown)[i] = (*array)[i];
    return grown;
}
} // namespace

int32_t SerializationInfo::Find(ScriptString* name)
{
    if (name == nullptr)
        ScriptRuntime::RaiseNew("System", "ArgumentNullException", "name");
    // The bound is the count in use, not the array length, so spare slots are never compared and
    // the still-null arrays of an empty object are never touched.
    for (int32_t i = 0; i < m_currMember; ++i)
        if (ScriptRuntime::StringEqualsOrdinal((*m_members)[i], name))
            return i;
    return -1;
}

void SerializationInfo::AddValue(ScriptString* name, ScriptObject* value)
{
    if (Find(name) >= 0)
        ScriptRuntime::RaiseNew(kNamespace, "SerializationException",
                                "Cannot add the same member twice to a SerializationInfo object.");
    const int32_t capacity = m_members != nullptr ? m_members->GetLength() : 0;
    // Both arrays grow together, so one index serves name and value. Capacity goes 0, 4, 8, 16:
    // the fifth add finds 4 of 4 used and copies four entries into arrays of 8.
    if (m_currMember == capacity)
    {
        const int32_t length = capacity == 0 ? 4 : capacity * 2;
        m_members = Grown(m_members, m_currMember, length);
        m_data = Grown(m_data, m_currMember, length);
    }
    (*m_members)[m_currMember] = name;
    (*m_data)[m_currMember] = value;
    // Counted only after both slots are written, so `Find` never meets a half-filled entry.
    ++m_currMember;
}

void SerializationInfo::AddValue(ScriptString* name, int32_t value)
{
    AddValue(name, ScriptRuntime::BoxValue(ScriptClassOf<int32_t>(), &value));
}

ScriptObject* SerializationInfo::GetValue(ScriptString* name)
{
    const int32_t index = Find(name);
    if (index < 0)
        ScriptRuntime::RaiseNew(kNamespace, "SerializationException",
                                ("Member '" + ScriptRuntime::StringToUTF8(name) + "' was not found.").c_str());
    return (*m_data)[index];
}

ScriptString* SerializationInfo::GetString(ScriptString* name)
{
    ScriptObject* value = GetValue(name);
    // Null passes, since an exception may have no message or stack trace.
    if (value != nullptr && ScriptRuntime::ObjectGetClass(value) != ScriptClassOf<ScriptString>())
        ScriptRuntime::RaiseNew("System", "InvalidCastException", "The member is not a string.");
    return static_cast<ScriptString*>(value);
}

int32_t SerializationInfo::GetInt32(ScriptString* name)
{
    ScriptObject* value = GetValue(name);
    // The class must match exactly, so a boxed value of another integer type is refused, not
    // converted. Null is refused too, as there is nothing to unbox.
    if (value == nullptr || ScriptRuntime::ObjectGetClass(value) != ScriptClassOf<int32_t>())
        ScriptRuntime::RaiseNew("System", "InvalidCastException", "The member is not a 32-bit integer.");
    return *static_cast<int32_t*>(ScriptRuntime::ObjectUnbox(value));
}

int32_t SerializationInfo::get_MemberCount()
{
    return m_currMember;
}

SCRIPT_MEMBERS(StreamingContext)
{
    SCRIPT_FIELD(m_additionalContext).Private();
    SCRIPT_FIELD(m_state).Private();
    SCRIPT_METHOD(get_State);
    SCRIPT_METHOD(get_Context);
}

SCRIPT_MEMBERS(SerializationInfo)
{
    builder.Sealed();
    SCRIPT_FIELD(m_members).Private();
    SCRIPT_FIELD(m_data).Private();
    SCRIPT_FIELD(m_currMember).Private();
    using AddObject = void (SerializationInfo::*)(ScriptString*, ScriptObject*);
    using AddInt32 = void (SerializationInfo::*)(ScriptString*, int32_t);
    // `AddValue` is overloaded, so the cast picks which one is bound; both appear to scripts under
    // the same name.
    builder.Method<static_cast<AddObject>(&SerializationInfo::AddValue)>("AddValue");
    builder.Method<static_cast<AddInt32>(&SerializationInfo::AddValue)>("AddValue");
    SCRIPT_METHOD(GetValue);
    SCRIPT_METHOD(GetString);
    SCRIPT_METHOD(GetInt32);
    SCRIPT_METHOD(get_MemberCount);
}

SCRIPT_MEMBERS(SerializationException) {}
}

namespace System
{
using Runtime::Serialization::SerializationInfo;
using Runtime::Serialization::StreamingContext;

Exception::Exception(SerializationInfo* info, StreamingContext)
{
    if (info == nullptr)
        ScriptRuntime::RaiseNew("System", "ArgumentNullException", "info");
    _message = info->GetString(Runtime::Serialization::Name("Message"));
    ScriptObject* inner = info->GetValue(Runtime::Serialization::Name("InnerException"));
    // Any class derived from `Exception` passes. The check must come before the `static_cast`
    // below, which verifies nothing at run time.
    if (inner != nullptr &&
        !ScriptRuntime::ClassIsSubclassOf(ScriptRuntime::ObjectGetClass(inner), ScriptClassOf<Exception>(), false))
        ScriptRuntime::RaiseNew("System", "InvalidCastException", "The inner exception is not an exception.");
    _innerException = static_cast<Exception*>(inner);
    _stackTraceString = info->GetString(Runtime::Serialization::Name("StackTraceString"));
    _HResult = info->GetInt32(Runtime::Serialization::Name("HResult"));
}

void Exception::GetObjectData(SerializationInfo* info, StreamingContext)
{
    if (info == nullptr)
        ScriptRuntime::RaiseNew("System", "ArgumentNullException", "info");
    // The object's runtime class, so a derived exception saves its own name. Namespace "System"
    // and name "Exception" give "System.Exception"; an empty namespace adds no dot.
    const ScriptClass* klass = ScriptRuntime::ObjectGetClass(this);
    std::string className = ScriptRuntime::ClassGetNamespace(klass);
    className += (className.empty() ? "" : ".") + std::string(ScriptRuntime::ClassGetName(klass));
    info->AddValue(Runtime::Serialization::Name("ClassName"), ScriptRuntime::StringNewUTF8(className.c_str()));
    info->AddValue(Runtime::Serialization::Name("Message"), _message);
    // Stores the reference itself: the inner exception is not broken down into named values here.
    info->AddValue(Runtime::Serialization::Name("InnerException"), _innerException);
    info->AddValue(Runtime::Serialization::Name("StackTraceString"), _stackTraceString);
    info->AddValue(Runtime::Serialization::Name("HResult"), _HResult);
}
}
