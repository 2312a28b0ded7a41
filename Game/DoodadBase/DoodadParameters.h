// The base of every parameter component; it sits on a placement object, never on a prefab.
#pragma once

#include "Game/DoodadBase/DoodadParameterMap.h"
#include "Platform/ScriptRuntime/CoreLibrary.h"
#include "ScriptEngine/EngineAssembly.h"
#include "ScriptEngine/ObjectModel.h"

namespace Corvane::Speck
{
class DoodadParameters : public RevazErevav::ScriptBehaviour
{
    SCRIPT_CLASS(DoodadParameters, RevazErevav::ScriptBehaviour, kGameAssemblyName, "Corvane.Speck",
                 "DoodadParameters")
public:
    // Empties the map, then adds each present entry under its run-time type unless that type is
    // there already.
    static void LoadParameterDictionary(ScriptArrayOf<DoodadParameters*>* allParameters,
                                        DoodadParameterMap* dictionaryToLoad);
    // A new array of the types followed by `typeToAdd`; with either absent a warning and the array
    // unchanged.
    static ScriptArrayOf<System::Type*>* CombineTypes(ScriptArrayOf<System::Type*>* typeArray, System::Type* typeToAdd);
    // A new array of A's types followed by B's; with either absent a warning and A, else B.
    static ScriptArrayOf<System::Type*>* CombineTypes(ScriptArrayOf<System::Type*>* typeArrayA,
                                                      ScriptArrayOf<System::Type*>* typeArrayB);
};
}
