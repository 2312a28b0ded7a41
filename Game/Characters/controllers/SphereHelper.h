// The rays of the sphere controller: one from the centre along the transform's axes, radius plus
// distance long.
#pragma once

#include "Game/Characters/controllers/CharacterControllerFaces.h"
#include "Game/Characters/controllers/ISphere.h"

namespace Corvane::Speck
{
class SphereHelper : public ScriptObject
{
    SCRIPT_CLASS(SphereHelper, ScriptObject, kGameAssemblyName, "Corvane.Speck", "SphereHelper")
public:
    // One ray from the centre along the transform's axes, radius + distance long.
    static bool HitAbove(ISphere* s, float distance, int32_t mask);
    static bool HitBelow(ISphere* s, float distance, int32_t mask);
    static bool HitRight(ISphere* s, float distance, int32_t mask);
    static bool HitLeft(ISphere* s, float distance, int32_t mask);
    static RaycastHitArray* GetBottomHits(ISphere* s, float distance, int32_t mask);
};
}
