// An attack collider: the attacker whose hit it carries.
#pragma once

#include "Game/DoodadBase/IDoodad.h"
#include "Platform/ScriptRuntime/ScriptDeclaration.h"

namespace Corvane::Speck
{
struct IAttackCollider
{
    SCRIPT_VIRTUAL_INTERFACE(IAttackCollider, kGameAssemblyName, "Corvane.Speck", "IAttackCollider")
public:
    virtual ~IAttackCollider() = default;
    virtual IDoodad* get_attacker() = 0;
};
}
