// What a routine of the swamp boss started by name returns: the engine starts only methods that
// give an enumerator.
#pragma once

#include "Platform/ScriptRuntime/CoreLibrary.h"
#include "Platform/ScriptRuntime/ScriptObject.h"

namespace Corvane::Speck
{
// What a routine started by name returns: the engine starts only methods that give an enumerator.
struct SwampBossRoutine
{
    using ScriptReferencedType = System::Collections::IEnumerator;
    ScriptObject* object = nullptr;
    ScriptObject* Get() const { return object; }
};
}
