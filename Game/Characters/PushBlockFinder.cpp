/*
 * Asks the character controller for hits on the facing side and picks the first one that belongs
 * to an enabled push block.
 */
#include "Game/Characters/PushBlockFinder.h"

#include "Game/Characters/DoodadFaces.h"
#include "Game/Framework/CvUtils.h"
#include "Game/Framework/FrameworkErrors.h"
#include "ScriptEngine/TypedLookups.h"

namespace Corvane::Speck
{
RaycastHitArray* PushBlockFinder::GetFrontHits(bool facingRight, float extraDistance)
{
    ICharacterController* body = Framework::Required(controller);
    return facingRight ? body->GetRightHits(extraDistance, kPushBlockMask)
                       : body->GetLeftHits(extraDistance, kPushBlockMask);
}

IPushBlock* PushBlockFinder::GetPushableBlock(bool facingRight)
{
    RaycastHitArray* hits = GetFrontHits(facingRight, m_distanceToCheck);
    if (hits == nullptr)
        return nullptr;
    // Goes in the order the controller returned, without comparing distances. Colliders that are
    // no push block, and disabled blocks, are passed over rather than ending the search, so a
    // usable block behind them is still found.
    for (RevazErevav::RaycastHit& hit : *hits)
    {
        IPushBlock* block = CvUtils::GetComponent<IPushBlock>(hit.get_collider()->get_gameObject());
        if (block != nullptr && block->get_doodad()->get_enabled())
            return block;
    }
    return nullptr;
}
}

SCRIPT_MEMBERS(Corvane::Speck::PushBlockFinder)
{
    // Not serialized, so the reach stays at the header's 0.2 unless code changes it.
    SCRIPT_FIELD(m_distanceToCheck).NotSerialized();
    SCRIPT_METHOD(GetPushableBlock);
}
