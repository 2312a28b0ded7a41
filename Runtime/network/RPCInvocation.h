// Calls a script method with arguments unpacked from a remote call's bit stream, checking
// every count against the bits left before anything is allocated.
#pragma once

#include <cstdint>

#include "Runtime/scripting/ScriptingGlue.h"

class BitStream;
class NetworkManager;
class Object;
class ScriptBehaviour;
struct NetworkViewID;
struct SystemAddress;

// A method takes at most this many parameters from a remote call.
constexpr int kMaxRPCParameters = 16;

// True when the method ran without a script exception. A parameter list the stream cannot
// fill logs the mismatch error against `messageContext`.
bool InvokeRPCMethod(NetworkManager& manager, ScriptBehaviour& behaviour, ScriptingMethodHandle method,
                     BitStream& stream, const SystemAddress& sender, const NetworkViewID& viewID, uint64_t timestampMs,
                     Object& messageContext);
