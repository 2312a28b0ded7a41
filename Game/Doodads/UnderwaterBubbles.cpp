/*
 * Limits the column's bounds to the water level once the base class has sized them.
 */
#include "Game/Doodads/UnderwaterBubbles.h"

#include "Game/Characters/RoomView.h"
#include "Game/Framework/FrameworkErrors.h"

namespace Corvane::Speck
{
namespace SE = RevazErevav;
using SE::Vector3;

void UnderwaterBubbles::Resize()
{
    RotatableSteam::Resize();
    IRoomView* room = IRoomView::get_active();
    if (room == nullptr || !room->get_hasWater())
        return;
    const float waterLevel = Framework::Required(IRoomWater::get_current())->get_waterLevel();
    Vector3 high = bounds.get_max();
    // Lowers the top alone: a top at 9 with water at 6 becomes 6, while one at 4 stays.
    if (high.y > waterLevel)
    {
        high.y = waterLevel;
        bounds.set_max(high);
    }
}
}

SCRIPT_MEMBERS(Corvane::Speck::UnderwaterBubbles) {}
