// An enemy told by its placement whether it starts facing left.
#pragma once

#include "Game/Characters/Npc.h"
#include "Game/DoodadBase/DoodadParameters.h"
#include "Platform/ScriptRuntime/CoreLibrary.h"
#include "Platform/ScriptRuntime/ScriptDeclaration.h"
#include "Platform/ScriptRuntime/ScriptObject.h"

namespace Corvane::Speck
{
class NpcWithLeftRightParameter : public Npc
{
    SCRIPT_CLASS(NpcWithLeftRightParameter, Npc, kGameAssemblyName, "", "NpcWithLeftRightParameter")
public:
    // Extends the base list rather than replacing it, so the parameters of a plain Npc still
    // apply.
    ScriptArrayOf<System::Type*>* get_doodadParameterTypes() override;
    void OnInit(ScriptArrayOf<DoodadParameters*>* doodadParams) override;
    bool get_left() const { return m_left; }
    void set_left(bool value) { m_left = value; }

    // Holds a usable value only after OnInit; until then it is false. Setting it turns nothing by
    // itself, it only changes what get_left returns.
    bool m_left = false;
};
}
