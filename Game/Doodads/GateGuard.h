// The gate guard, a fixed figure.
#pragma once

#include "Game/DoodadBase/Doodad.h"
#include "Platform/ScriptRuntime/ScriptDeclaration.h"
#include "ScriptEngine/Transform.h"

namespace Corvane::Speck
{
class GateGuard : public Doodad
{
    SCRIPT_CLASS(GateGuard, Doodad, kGameAssemblyName, "Corvane.Speck", "GateGuard")
public:
    // The guard's art under its scale parent.
    void Awake();

    CvAnim* m_gateGuardAnimPrefab = nullptr;
    RevazErevav::Transform* m_artScaleParent = nullptr;
    Anim* m_animations = nullptr;
};
}
