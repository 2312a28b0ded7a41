/*
 * Decides from bounds alone whether a character's feet rest on a box, answering false for a
 * missing box or a character no longer alive.
 */
#include "Game/Characters/controllers/ManualBoxHelper.h"

#include "Game/Characters/controllers/BaseBoxController.h"
#include "Game/Framework/FrameworkObjects.h"

namespace Corvane::Speck
{
namespace SE = RevazErevav;
using SE::Vector2;
using SE::Vector3;

bool ManualBoxHelper::IsABottomHit(BaseBoxController* character, IBox* box)
{
    if (box == nullptr || !Framework::IsAlive(character))
        return false;
    const SE::Bounds boxBounds = box->get_bounds();
    if (!boxBounds.Intersects(character->get_bounds()))
        return false;
    // Feet at y 2.0 on a box whose top is 2.0 are tested at 1.975, inside the box and not on its
    // edge. The corners are tested at z 0, so the box's bounds must span that depth.
    const Vector2 lowerLeft = character->get_bottomLeftPosition() - Vector2(0.0f, 0.025f);
    if (boxBounds.Contains(Vector3(lowerLeft.x, lowerLeft.y, 0.0f)))
        return true;
    const Vector2 lowerRight = character->get_bottomRightPosition() - Vector2(0.0f, 0.025f);
    return boxBounds.Contains(Vector3(lowerRight.x, lowerRight.y, 0.0f));
}
}

SCRIPT_MEMBERS(Corvane::Speck::ManualBoxHelper)
{
}
