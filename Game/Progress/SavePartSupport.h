// Helpers the sources of SavedConsumableBag, SavedDoodadHistoryData and SavedWallet share.
#pragma once

#include <ctime>

#include "Game/Framework/FrameworkSupport.h"
#include "Game/Items/Ids.h"

namespace Corvane::Speck
{
inline ScriptString* Key(const char* text)
{
    return ScriptRuntime::StringNewUTF8(text);
}

inline void LogLoadNotImplemented(const char* part, ScriptObject* loadedObject)
{
    Framework::LogInfo(Ids::RealTime() + " Load not implemented for " + part + " data. We got object " +
                       (loadedObject != nullptr ? Framework::TypeNameOf(loadedObject) : std::string()));
}
}
