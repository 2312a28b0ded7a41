/*
 * Reads the arguments of a remote call from a bit stream, one per declared parameter, and runs the
 * script method with them. The method's own signature drives the reading: each parameter type
 * decides how many bits are taken next, so the sender must have packed the same types in the same
 * order. All arguments are unpacked before the target instance is looked up. The first argument
 * that does not fit stops the reading and logs a mismatch, so a script never runs on a partly
 * filled list.
 */
#include "Runtime/network/RPCInvocation.h"

#include <cstring>

#include "Platform/NetworkPeer/BitStream.h"
#include "Platform/NetworkPeer/NetworkString.h"
#include "Platform/ScriptRuntime/NetworkTypes.h"
#include "Runtime/core/logging/FormatString.h"
#include "Runtime/core/logging/Log.h"
#include "Runtime/core/math/Quaternion.h"
#include "Runtime/core/math/Vector3.h"
#include "Runtime/network/NetworkManager.h"
#include "Runtime/network/StatePacker.h"
#include "Runtime/scripting/ScriptBehaviour.h"
#include "Runtime/scripting/ScriptingArrays.h"
#include "Runtime/scripting/ScriptingManager.h"
#include "Runtime/scripting/ScriptingQueries.h"
#include "Runtime/scripting/ScriptingStrings.h"

namespace RPCInvocationArguments
{
// One argument's storage. It lives on the stack, where the collector sees the strings and
// arrays it holds for the length of the call.
struct alignas(8) ArgumentCell
{
    // Large enough for the message info, as the assertion below checks; a quaternion needs only 16
    // of these bytes.
    unsigned char bytes[40];
};
static_assert(sizeof(RevazErevav::NetworkMessageInfo) <= sizeof(ArgumentCell), "message info fits a cell");

// The raw element size of an array the stream may fill; 0 when it may not.
int32_t RawArrayElementSize(ScriptingClassPtr element, const CommonScriptingClasses& common)
{
    // A result of 0 makes the caller refuse the array, before one is created.
    if (element == nullptr)
        return 0;
    if (element == common.boolean || element == common.systemByte)
        return 1;
    if (element == common.int32 || element == common.floatSingle || element == common.networkPlayer)
        return 4;
    // The size is both the stride in the script array and the bytes taken from the stream per
    // element: three 32-bit fields make 12.
    if (element == common.networkViewID || element == common.vector3)
        return 12;
    if (element == common.quaternion)
        return 16;
    // Strings have no fixed size to read: a mismatch.
    return 0;
}
}

using namespace RPCInvocationArguments;

bool InvokeRPCMethod(NetworkManager& manager, ScriptBehaviour& behaviour, ScriptingMethodHandle method,
                     BitStream& stream, const SystemAddress& sender, const NetworkViewID& viewID, uint64_t timestampMs,
                     Object& messageContext)
{
    const CommonScriptingClasses& common = GetScriptingManager().GetCommonClasses();
    StatePacker packer(stream, true);
    ArgumentCell cells[kMaxRPCParameters];
    // Entries that are never filled stay null, and the extra last one does so even with 16
    // parameters.
    void* arguments[kMaxRPCParameters + 1] = {};
    const int parameterCount = ScriptingMethodGetParamCount(method);
    // Tested before the loop because there are only 16 cells: a method with 17 parameters reads
    // nothing and goes straight to the mismatch error.
    bool matched = parameterCount <= kMaxRPCParameters;
    for (int index = 0; matched && index < parameterCount; ++index)
    {
        ScriptingTypePtr type = ScriptingMethodGetParamType(method, index);
        void* cell = cells[index].bytes;
        // The cells start as raw stack bytes. Clearing the whole cell also zeroes what lies past a
        // small value, such as the 39 bytes after a bool.
        std::memset(cell, 0, sizeof(ArgumentCell));
        // Value types are passed as the address of their cell; strings and arrays replace this
        // entry below with the object itself.
        arguments[index] = cell;
        if (type == nullptr || type->byReference)
        {
            matched = false;
            break;
        }
        switch (ScriptingTypeGetKind(type))
        {
        case kScriptTypeBoolean:
        {
            bool value = false;
            packer.Serialize(value);
            *static_cast<bool*>(cell) = value;
            break;
        }
        case kScriptTypeInt32:
            packer.Serialize(*static_cast<int32_t*>(cell));
            break;
        case kScriptTypeSingle:
            // The packer is in plain mode here, where the allowed difference is ignored, so the 0
            // has no effect.
            packer.Serialize(*static_cast<float*>(cell), 0.0f);
            break;
        case kScriptTypeString:
        {
            char text[kMaxEncodedStringCapacity];
            arguments[index] = DecodeString(text, sizeof(text), stream, 0) ? ScriptingStringNewUTF8(text) : nullptr;
            break;
        }
        case kScriptTypeValueType:
        {
            ScriptingClassPtr klass = ScriptingClassFromType(type);
            if (klass == nullptr)
                matched = false;
            else if (klass == common.networkPlayer)
                packer.Serialize(*static_cast<int32_t*>(cell));
            else if (klass == common.networkViewID)
            {
                NetworkViewID id;
                packer.Serialize(id);
                // The stream's id and the script's id are separate types, so the fields are
                // carried over one by one before the bytes go into the cell.
                RevazErevav::NetworkViewID scriptID{id.levelPrefix, id.id, id.type};
                std::memcpy(cell, &scriptID, sizeof(scriptID));
            }
            else if (klass == common.vector3)
            {
                Vector3f value;
                packer.Serialize(value, 0.0f);
                std::memcpy(cell, &value, sizeof(value));
            }
            else if (klass == common.quaternion)
            {
                Quaternionf value;
                packer.Serialize(value, 0.0f);
                std::memcpy(cell, &value, sizeof(value));
            }
            else if (klass == common.networkMessageInfo)
            {
                // This parameter takes no bits from the stream. It is built from the sender, view
                // id and time passed in, so it can stand anywhere in the list. A timestamp of 1500
                // ms becomes 1.5 seconds.
                RevazErevav::NetworkMessageInfo info{};
                info.m_TimeStamp = static_cast<double>(timestampMs) / 1000.0;
                info.m_Sender.index = manager.GetPlayerIDForAddress(sender);
                info.m_ViewID = {viewID.levelPrefix, viewID.id, viewID.type};
                std::memcpy(cell, &info, sizeof(info));
            }
            else
                matched = false;
            break;
        }
        case kScriptTypeArray:
        {
            ScriptingClassPtr element = ScriptingTypeGetClassOrElementClass(type);
            // For three Vector3 elements the size is 12, so 3 * 12 * 8 = 288 bits must be left.
            // The product is taken in 64 bits because a large count would overflow 32.
            const int32_t elementSize = RawArrayElementSize(element, common);
            int32_t count = 0;
            packer.Serialize(count);
            // The count must fit the bits left before the array is made.
            if (elementSize == 0 || !packer.NoErrors() || count < 0 ||
                static_cast<uint64_t>(count) * static_cast<uint64_t>(elementSize) * 8 > stream.GetNumberOfUnreadBits())
            {
                matched = false;
                break;
            }
            ScriptArray* array = ScriptingArrayNew(element, elementSize, count);
            // An empty array is still passed as an object, but it has no element 0 whose address
            // could be taken.
            if (count > 0)
                stream.ReadBytes(ScriptingArrayElementAddress(array, 0, elementSize),
                                 static_cast<uint32_t>(count * elementSize));
            arguments[index] = array;
            break;
        }
        default:
            matched = false;
            break;
        }
        // The packer never resets its error state, so one test per parameter catches a failed read
        // in any part of it, such as the z of a vector.
        if (!packer.NoErrors())
            matched = false;
    }

    if (!matched)
    {
        ScriptingClassPtr klass = ScriptingMethodGetClass(method);
        LogMessage(FormatString("Failed to invoke arriving RPC method because the parameters didn't match the function "
                                "declaration. '%s' of '%s'.",
                                ScriptingMethodGetName(method), klass != nullptr ? klass->name : ""),
                   0, "", 320, kLogModeError, messageContext.GetInstanceID(), 0);
        return false;
    }

    ScriptingObjectPtr target = behaviour.GetInstance();
    // Without a script instance the call is dropped and nothing is logged here.
    if (target == nullptr)
        return false;
    ScriptingObjectPtr exception = nullptr;
    ScriptingObjectPtr result = ScriptRuntime::Invoke(method.method, target, arguments, &exception);
    // A script exception is logged against the target and goes no further; the caller only sees
    // false.
    if (exception != nullptr)
    {
        LogScriptingException(exception, GetScriptingObjectInstanceID(target), nullptr);
        return false;
    }
    // The result only matters for starting a coroutine; it does not change what is returned.
    if (result != nullptr)
        behaviour.StartCoroutineIfEnumerator(method, result);
    return true;
}
