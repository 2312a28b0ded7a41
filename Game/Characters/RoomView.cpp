#include "Game/Characters/RoomView.h"

#include "Game/Framework/FrameworkSupport.h"

namespace Corvane::Speck
{
bool IsRoomAlive(IRoomView* room)
{
    return room != nullptr && Framework::IsAlive(room->get_roomObject());
}
}
