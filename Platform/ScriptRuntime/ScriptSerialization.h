// System.Runtime.Serialization, as far as exceptions use it: the named values an object is saved
// as (`GetObjectData`) and restored from (its serialization constructor), the context record
// that travels with them, and the exception a missing or repeated name raises. Exceptions save
// and restore their class name, message, inner exception, stack trace and result code.
#pragma once

#include "Platform/ScriptRuntime/CoreLibrary.h"

namespace System::Runtime::Serialization
{
// Where the saved data goes or comes from; all bits (StreamingContextStates.All) by default.
struct StreamingContext
{
    SCRIPT_STRUCT(StreamingContext, kCoreLibraryName, "System.Runtime.Serialization", "StreamingContext")
public:
    static constexpr int32_t kAll = 255;

    int32_t get_State() { return m_state; }
    ScriptObject* get_Context() { return m_additionalContext; }

    ScriptObject* m_additionalContext;
    int32_t m_state;
};

// Names in the order they were added, each once, with their values boxed.
class SerializationInfo : public ScriptObject
{
    SCRIPT_CLASS(SerializationInfo, ScriptObject, kCoreLibraryName, "System.Runtime.Serialization",
                 "SerializationInfo")
public:
    // A null name raises System.ArgumentNullException, a name added before a SerializationException.
    void AddValue(ScriptString* name, ScriptObject* value);
    void AddValue(ScriptString* name, int32_t value);
    // A name that was not added raises a SerializationException ("Member 'name' was not found.").
    ScriptObject* GetValue(ScriptString* name);
    // The value as a string, null for a null value; another type raises System.InvalidCastException.
    ScriptString* GetString(ScriptString* name);
    // The value as a 32-bit integer; another type raises System.InvalidCastException.
    int32_t GetInt32(ScriptString* name);
    int32_t get_MemberCount();

    ScriptArrayOf<ScriptString*>* m_members;
    ScriptArrayOf<ScriptObject*>* m_data;
    int32_t m_currMember;

private:
    int32_t Find(ScriptString* name);
};

class SerializationException : public SystemException
{
    SCRIPT_CLASS(SerializationException, SystemException, kCoreLibraryName, "System.Runtime.Serialization",
                 "SerializationException")
};
}
