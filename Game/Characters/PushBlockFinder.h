// PushBlockFinder: the hero's look for a push block just in front of his box, on the doodads'
// colliding layer, for the grab and the block actions.
#pragma once

#include "Game/Characters/controllers/CharacterControllerFaces.h"

namespace Corvane::Speck
{
struct IPushBlock;

class PushBlockFinder : public ScriptObject
{
    SCRIPT_CLASS_WITH_CONSTRUCTORS(PushBlockFinder, ScriptObject, kGameAssemblyName, "Corvane.Speck", "PushBlockFinder")
public:
    // Layer 16.
    static constexpr int32_t kPushBlockMask = 0x10000;

    PushBlockFinder() = default;
    explicit PushBlockFinder(ICharacterController* characterController) : controller(characterController) {}

    // The enabled push block of the first hit in front, or null.
    IPushBlock* GetPushableBlock(bool facingRight);

    float m_distanceToCheck = 0.2f;
    ICharacterController* controller = nullptr;

private:
    // The side hits reaching `extraDistance` beyond the facing side.
    RaycastHitArray* GetFrontHits(bool facingRight, float extraDistance);
};
}
