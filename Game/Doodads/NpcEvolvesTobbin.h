// The marker that makes the enemy on its object evolve the hero.
#pragma once

#include "Platform/ScriptRuntime/ScriptDeclaration.h"
#include "Platform/ScriptRuntime/ScriptRuntime.h"
#include "ScriptEngine/ObjectModel.h"

namespace Corvane::Speck
{
class NpcEvolvesTobbin : public RevazErevav::ScriptBehaviour
{
    SCRIPT_CLASS(NpcEvolvesTobbin, RevazErevav::ScriptBehaviour, kGameAssemblyName, "Corvane.Speck",
                 "NpcEvolvesTobbin")
public:
    // The enemy on this object evolves the hero.
    void Start();
};
}
