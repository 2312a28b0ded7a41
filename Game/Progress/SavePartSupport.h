// Helpers the sources of SavedConsumableBag, SavedDoodadHistoryData and SavedWallet share.
#pragma once

#include <cstdint>
#include <ctime>

#include "Game/Framework/FrameworkLog.h"
#include "Game/Framework/FrameworkReflection.h"
#include "Game/Framework/LogPrefixes.h"
#include "Game/Items/Ids.h"

namespace Corvane::Speck
{
inline ScriptString* Key(const char* text)
{
    return ScriptRuntime::StringNewUTF8(text);
}

// Quantities add and subtract as the script side's ints do, wrapping past their range, where a
// plain int32_t sum would be undefined.
inline int32_t Plus(int32_t a, int32_t b)
{
    return static_cast<int32_t>(static_cast<uint32_t>(a) + static_cast<uint32_t>(b));
}

inline int32_t Minus(int32_t a, int32_t b)
{
    return static_cast<int32_t>(static_cast<uint32_t>(a) - static_cast<uint32_t>(b));
}

inline void LogLoadNotImplemented(const char* part, ScriptObject* loadedObject)
{
    Framework::LogInfo(Framework::RealTimeStamp() + " Load not implemented for " + part + " data. We got object " +
                       (loadedObject != nullptr ? Framework::TypeNameOf(loadedObject) : std::string()));
}
}
