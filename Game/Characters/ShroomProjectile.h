// From the top of its arc on, a slow fall that sways from side to side.
#pragma once

#include "Game/Characters/Projectile.h"
#include "Platform/ScriptRuntime/ScriptDeclaration.h"

namespace Corvane::Speck
{
class ShroomProjectile : public Projectile
{
    SCRIPT_CLASS(ShroomProjectile, Projectile, kGameAssemblyName, "Corvane.Speck", "ShroomProjectile")
public:
    void DoOnUpdate() override;
};
}
