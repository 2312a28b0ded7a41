/*
 * Makes a tile one-way by switching its physics layer. Each FixedUpdate compares the hero's bounds
 * with the tile's and picks the blocking or the passing layer anew, so no state is kept between
 * steps. The side tests need a hero with a controller, which get_shouldBlockTobbin checks before
 * calling them.
 */
#include "Game/Characters/JumpThroughTile.h"

#include "Game/Characters/NoGrabOrSlide.h"
#include "Game/Characters/Tobbin.h"
#include "Game/Characters/TobbinMovementController.h"
#include "Game/Framework/FrameworkErrors.h"
#include "Game/Physics/TobbinLayers.h"
#include "ScriptEngine/PhysicsTypes.h"
#include "ScriptEngine/TypedLookups.h"

namespace Corvane::Speck
{
namespace SE = RevazErevav;

namespace
{
constexpr int32_t kBlockingLayer = 28;
constexpr int32_t kPassingLayer = 8;
constexpr int32_t kDisabledLayer = 12;

TobbinMovementController* HeroMovement(Tobbin* hero)
{
    return hero != nullptr ? ScriptViewAs<TobbinMovementController>(hero->get_tobbinMovementController()) : nullptr;
}
}

void JumpThroughTile::Start()
{
    if (get_gameObject()->GetComponent<NoGrabOrSlide>() == nullptr)
        get_gameObject()->AddComponent<NoGrabOrSlide>();
}

void JumpThroughTile::FixedUpdate()
{
    get_gameObject()->set_layer(get_shouldBlockTobbin() ? kBlockingLayer : kPassingLayer);
}

void JumpThroughTile::OnDisable()
{
    get_gameObject()->set_layer(kDisabledLayer);
}

Tobbin* JumpThroughTile::get_tobbin()
{
    return Tobbin::get_instance();
}

// A side asked of a tile without a hero (or his box), or of a tile without a collider, raises the
// script's null-reference error rather than reading through null.
SE::Bounds JumpThroughTile::HeroBounds()
{
    TobbinMovementController* movement = Framework::Required(HeroMovement(get_tobbin()));
    return Framework::Required(movement->get_controller())->get_bounds();
}

SE::Bounds JumpThroughTile::TileBounds()
{
    return Framework::Required(get_gameObject()->GetComponent<SE::Collider>())->get_bounds();
}

bool JumpThroughTile::get_shouldBlockTobbin()
{
    TobbinMovementController* movement = HeroMovement(get_tobbin());
    // Has to come first, because HeroBounds raises an error where this simply answers that the
    // tile does not block.
    if (movement == nullptr || movement->get_controller() == nullptr || movement->get_shouldFallThrough())
        return false;
    // For a tile spanning x 4 to 5 with its top at y 1, a hero spanning x 4.5 to 5.5 is blocked
    // with his feet at 1.01 and passes with them at 0.9.
    return !get_rightOfTobbin() && !get_leftOfTobbin() && get_belowTobbin();
}

bool JumpThroughTile::get_rightOfTobbin()
{
    // The side is the tile's as seen from the hero. Touching edges do not count as beside: a hero
    // ending at x 4 still overlaps a tile starting at x 4.
    return HeroBounds().get_max().x < TileBounds().get_min().x;
}

bool JumpThroughTile::get_leftOfTobbin()
{
    return HeroBounds().get_min().x > TileBounds().get_max().x;
}

bool JumpThroughTile::get_belowTobbin()
{
    return TileBounds().get_max().y < HeroBounds().get_min().y;
}
}

SCRIPT_MEMBERS(Corvane::Speck::JumpThroughTile)
{
    SCRIPT_METHOD(Start);
    SCRIPT_METHOD(FixedUpdate);
    SCRIPT_METHOD(OnDisable);
    SCRIPT_METHOD(get_shouldBlockTobbin);
    SCRIPT_METHOD(get_tobbin);
    SCRIPT_METHOD(get_rightOfTobbin);
    SCRIPT_METHOD(get_leftOfTobbin);
    SCRIPT_METHOD(get_belowTobbin);
}
