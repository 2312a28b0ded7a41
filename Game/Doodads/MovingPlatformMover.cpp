/*
 * Samples the position in Update and hands the flat difference to MoveCharacters in LateUpdate, so
 * only movement between those two calls counts: x 3 and then 3.25, with y still, reports (0.25,
 * 0).
 */
#include "Game/Doodads/MovingPlatformMover.h"

#include "Game/Doodads/MovingPlatformSupport.h"
#include "Game/Framework/FrameworkErrors.h"

namespace Corvane::Speck
{
namespace SE = RevazErevav;
using SE::Vector3;

void MovingPlatformMover::Start()
{
    movingPlatform = get_gameObject()->GetComponent<MovingPlatform>();
}

void MovingPlatformMover::Update()
{
    previousPosition = get_transform()->get_position();
}

void MovingPlatformMover::LateUpdate()
{
    // Relies on Start having found the platform; a zero difference is passed on too.
    Framework::Required(movingPlatform)->MoveCharacters(Flat2(get_transform()->get_position() - previousPosition));
}
}

SCRIPT_MEMBERS(Corvane::Speck::MovingPlatformMover)
{
    SCRIPT_FIELD(previousPosition).Private().NotSerialized();
    SCRIPT_FIELD(movingPlatform).Private().NotSerialized();
    SCRIPT_METHOD(Start);
    SCRIPT_METHOD(Update);
    SCRIPT_METHOD(LateUpdate);
}
