// A projectile that plays clips on a child facade; it never turns with its velocity.
#pragma once

#include "Game/Characters/Projectile.h"
#include "Platform/ScriptRuntime/ScriptDeclaration.h"
#include "Platform/ScriptRuntime/ScriptObject.h"

namespace Corvane::Speck
{
class AnimProjectile : public Projectile
{
    SCRIPT_CLASS(AnimProjectile, Projectile, kGameAssemblyName, "Corvane.Speck", "AnimProjectile")
public:
    // Animated projectiles never turn with their velocity.
    void DoOnUpdate() override {}
    void PlayAnim(ScriptString* clipName);
    void StopAnim();
    float GetAnimLength(ScriptString* clipName);

    CvAnim* m_childAnim = nullptr;
};
}
