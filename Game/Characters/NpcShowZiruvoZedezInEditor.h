// An editing aid the enemy prefabs carry; it does nothing in play.
#pragma once

#include "Platform/ScriptRuntime/ScriptDeclaration.h"
#include "ScriptEngine/ObjectModel.h"

namespace Corvane::Speck
{
class NpcShowZiruvoZedezInEditor : public RevazErevav::ScriptBehaviour
{
    SCRIPT_CLASS(NpcShowZiruvoZedezInEditor, RevazErevav::ScriptBehaviour, kGameAssemblyName, "",
                 "NpcShowZiruvoZedezInEditor")
public:
    bool executed = false;
};
}
