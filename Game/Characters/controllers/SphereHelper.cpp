/*
 * Answers whether something lies within a distance of a sphere's surface by casting one ray from
 * its centre. The directions come from the transform, so they turn with it, and down and left are
 * the negated up and right axes.
 */
#include "Game/Characters/controllers/SphereHelper.h"

#include "Game/Characters/controllers/Box.h"
#include "Game/Characters/controllers/BoxHelper.h"
#include "Game/Characters/controllers/CharacterControllerFaces.h"
#include "Game/Framework/FrameworkErrors.h"

namespace Corvane::Speck
{
// ---------------------------------------------------------------------------------------------

// Rays

namespace
{
// The ray starts at the centre, so the radius has to be added: 0.5 with a distance of 0.025 gives
// 0.525, which ends 0.025 outside the surface.
float SphereReach(ISphere* s, float distance)
{
    return s->get_radius() + distance;
}
}

bool SphereHelper::HitAbove(ISphere* s, float distance, int32_t mask)
{
    Framework::Required(s);
    return PlaneRaycast(s->get_center(), Flat(s->get_transform()->get_up()), SphereReach(s, distance), mask);
}

bool SphereHelper::HitBelow(ISphere* s, float distance, int32_t mask)
{
    Framework::Required(s);
    return PlaneRaycast(s->get_center(), -Flat(s->get_transform()->get_up()), SphereReach(s, distance), mask);
}

bool SphereHelper::HitRight(ISphere* s, float distance, int32_t mask)
{
    Framework::Required(s);
    return PlaneRaycast(s->get_center(), Flat(s->get_transform()->get_right()), SphereReach(s, distance), mask);
}

bool SphereHelper::HitLeft(ISphere* s, float distance, int32_t mask)
{
    Framework::Required(s);
    return PlaneRaycast(s->get_center(), -Flat(s->get_transform()->get_right()), SphereReach(s, distance), mask);
}

// Uses the same ray as HitBelow but returns the hits themselves, for callers that need more than a
// yes or no.
RaycastHitArray* SphereHelper::GetBottomHits(ISphere* s, float distance, int32_t mask)
{
    Framework::Required(s);
    return PlaneRaycastAll(s->get_center(), -Flat(s->get_transform()->get_up()), SphereReach(s, distance), mask);
}
}

SCRIPT_MEMBERS(Corvane::Speck::SphereHelper)
{
}
