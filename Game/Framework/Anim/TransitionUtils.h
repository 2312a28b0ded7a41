// Finds a transform's transition components and groups them by name.
#pragma once

#include "Game/Framework/Anim/TransitionGroups.h"
#include "Platform/ScriptRuntime/ScriptDeclaration.h"
#include "ScriptEngine/EngineAssembly.h"
#include "ScriptEngine/ObjectModel.h"
#include "ScriptEngine/Transform.h"

namespace Corvane::Anim
{
class TransitionUtils : public RevazErevav::ScriptBehaviour
{
    SCRIPT_CLASS(TransitionUtils, RevazErevav::ScriptBehaviour, kGameAssemblyName, "Corvane.Anim", "TransitionUtils")
public:
    // The components of the transform's game object that are transitions, grouped by name;
    // unnamed ones are named "unset-1", "unset-2", ... in component order, written back.
    static TransitionGroups* FindAndGroupTransitions(RevazErevav::Transform* tr);
};
}
