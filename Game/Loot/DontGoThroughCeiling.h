// The ceiling guard, the floor guard's mirror: a body that moved up through a ceiling is put back
// below it with no speed, but left awake so that it falls back.
#pragma once

#include "Game/Loot/DontFallThroughGround.h"
#include "Platform/ScriptRuntime/ScriptDeclaration.h"
#include "Platform/ScriptRuntime/ScriptRecords.h"
#include "ScriptEngine/ObjectModel.h"
#include "ScriptEngine/Values/Vectors.h"

namespace Corvane::Speck
{
class DontGoThroughCeiling : public RevazErevav::ScriptBehaviour
{
    SCRIPT_CLASS(DontGoThroughCeiling, RevazErevav::ScriptBehaviour, kGameAssemblyName, "Corvane.Speck",
                 "DontGoThroughCeiling")
public:
    void UpdatePosition(RevazErevav::Vector2 currentWorldPosition);
    void FixedUpdate();

    int32_t m_collisionLayers = DontFallThroughGround::kDefaultLayers;
    RevazErevav::Vector2 m_topPositionLastFrame;
    bool m_colliderEnabledLastFrame = false;
};
}
