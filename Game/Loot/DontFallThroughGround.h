// The floor guard: once per physics step, a body that moved down since the last step casts a ray
// from its bottom then to its bottom now; a floor in between puts it back on top, still and asleep.
#pragma once

#include "Platform/ScriptRuntime/ScriptDeclaration.h"
#include "Platform/ScriptRuntime/ScriptRecords.h"
#include "ScriptEngine/ObjectModel.h"
#include "ScriptEngine/Values/Vectors.h"

namespace Corvane::Speck
{
class DontFallThroughGround : public RevazErevav::ScriptBehaviour
{
    SCRIPT_CLASS(DontFallThroughGround, RevazErevav::ScriptBehaviour, kGameAssemblyName, "Corvane.Speck",
                 "DontFallThroughGround")
public:
    // Terrain (10) and the solid level objects (16).
    static constexpr int32_t kDefaultLayers = 66560;

    void UpdatePosition(RevazErevav::Vector2 currentWorldPosition);
    void FixedUpdate();

    int32_t m_collisionLayers = kDefaultLayers;
    RevazErevav::Vector2 m_bottomPositionLastFrame;
    bool m_colliderEnabledLastFrame = false;
};
}
