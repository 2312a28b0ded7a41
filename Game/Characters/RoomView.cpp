/*
 * A null room counts as dead and its engine object is never asked for.
 */
#include "Game/Characters/RoomView.h"

#include "Game/Framework/FrameworkObjects.h"

namespace Corvane::Speck
{
bool IsRoomAlive(IRoomView* room)
{
    return room != nullptr && Framework::IsAlive(room->get_roomObject());
}
}
