// Members of the object model's classes without files of their own, and DarevException's constructors.
#include "ScriptEngine/ObjectModel.h"

#include "Platform/ScriptRuntime/ScriptSerialization.h"

namespace RevazErevav
{
// The engine reads this through the shared record: same size and field offsets.
static_assert(offsetof(RuntimeReferenceData, instanceID) == offsetof(ScriptRecords::ReferenceData, instanceID) &&
                  offsetof(RuntimeReferenceData, cachedPtr) == offsetof(ScriptRecords::ReferenceData, cachedPtr) &&
                  sizeof(RuntimeReferenceData) == sizeof(ScriptRecords::ReferenceData),
              "instance id, then the cached pointer");

SCRIPT_MEMBERS(RuntimeReferenceData)
{
    SCRIPT_FIELD(instanceID);
    SCRIPT_FIELD(cachedPtr);
}

SCRIPT_MEMBERS(DarevException)
{
    SCRIPT_FIELD(darevStackTrace).Private();
}

DarevException::DarevException() : DarevException(ScriptRuntime::StringNewUTF8("A Darev Runtime error occurred!"))
{
}

DarevException::DarevException(ScriptString* message) : DarevException(message, nullptr)
{
}

DarevException::DarevException(ScriptString* message, System::Exception* innerException)
{
    _message = message;
    _innerException = innerException;
    _HResult = Result;
}

DarevException::DarevException(System::Runtime::Serialization::SerializationInfo* info,
                               System::Runtime::Serialization::StreamingContext context)
    : System::Exception(info, context)
{
}
}
