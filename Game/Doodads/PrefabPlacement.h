// A placement of a plain prefab: it swaps itself for its prefab as it wakes.
#pragma once

#include "ScriptEngine/ObjectModel.h"

namespace Corvane::Speck
{
class PrefabPlacement : public RevazErevav::ScriptBehaviour
{
    SCRIPT_CLASS(PrefabPlacement, RevazErevav::ScriptBehaviour, kGameAssemblyName, "Corvane.Speck", "PrefabPlacement")
public:
    void Awake();

    RevazErevav::GameObject* m_prefabToInstantiate = nullptr;
};
}
