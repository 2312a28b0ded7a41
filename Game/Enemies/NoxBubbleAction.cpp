/*
 * Steers an enemy along one of four diagonals and turns it at walls and room edges. On each update
 * the contacts may change currentDirection first, and only then is it turned into a velocity, so a
 * bounce moves the bubble in the same frame. currentDirection outlives the state: leaving reverses
 * it and re-entry goes on from there. The clips follow the flight, with a bounce clip at each turn
 * and an idle clip whenever the art has stopped.
 */
#include "Game/Enemies/NoxBubbleAction.h"

#include "Game/Characters/CharacterSheet.h"
#include "Game/Characters/Npc.h"
#include "Game/Characters/NpcAction.h"
#include "Game/Characters/RoomView.h"
#include "Game/Doodads/DoodadParameterTypes.h"
#include "Game/Presentation/Anim.h"
#include "ScriptEngine/PhysicsTypes.h"
#include "ScriptEngine/Random.h"
#include "ScriptEngine/Transform.h"

namespace Corvane::Speck
{
namespace SE = RevazErevav;

// Fills the direction only while it is none, so a re-entry keeps the one that OnExit reversed. A
// placement's parameter wins over startingDirection. If the chosen value is itself none, the
// bubble hovers, because none converts to a zero velocity.
void NoxBubbleAction::InitStartingDirection()
{
    if (currentDirection != Direction::none)
        return;
    Npc* npc = get_parent();
    DiagonalDirectionParameter* parameter = npc != nullptr ? npc->GetParameter<DiagonalDirectionParameter>() : nullptr;
    currentDirection = parameter != nullptr ? parameter->get_startingDirection() : startingDirection;
}

void NoxBubbleAction::OnEnter()
{
    NpcAction::OnEnter();
    InitStartingDirection();
}

void NoxBubbleAction::OnExit()
{
    if (get_controller() != nullptr)
        set_velocity(SE::Vector2::get_zero());
    // A bubble that leaves the state flying topRight comes back flying bottomLeft.
    InverseDirection();
    NpcAction::OnExit();
}

void NoxBubbleAction::InverseDirection()
{
    switch (currentDirection)
    {
    case Direction::topRight:
        currentDirection = Direction::bottomLeft;
        break;
    case Direction::bottomLeft:
        currentDirection = Direction::topRight;
        break;
    case Direction::topLeft:
        currentDirection = Direction::bottomRight;
        break;
    case Direction::bottomRight:
        currentDirection = Direction::topLeft;
        break;
    default:
        break;
    }
}

// The axes come from the owner's transform, so the diagonals rotate with it.
SE::Vector2 NoxBubbleAction::ConvertDirectionToVector2(Direction direction)
{
    SE::Transform* owner = get_Owner()->get_transform();
    const SE::Vector3 r = owner->get_right();
    const SE::Vector3 u = owner->get_up();
    SE::Vector3 v;
    switch (direction)
    {
    case Direction::topRight:
        v = r + u;
        break;
    case Direction::topLeft:
        v = u - r;
        break;
    case Direction::bottomRight:
        v = r - u;
        break;
    case Direction::bottomLeft:
        v = (r + u) * -1.0f;
        break;
    default:
        return SE::Vector2::get_zero();
    }
    // Without this the diagonal would be too fast: right (1,0,0) plus up (0,1,0) has length 1.41,
    // and normalizing gives (0.71, 0.71), so the sheet speed is the real speed.
    v = v.get_normalized();
    return SE::Vector2(v.x, v.y);
}

SE::Bounds NoxBubbleAction::ColliderBounds()
{
    BaseController* controller = get_controller();
    SE::Collider* collider = controller != nullptr ? controller->get_collider() : nullptr;
    return collider != nullptr ? collider->get_bounds() : SE::Bounds();
}

// Writes room only when it returns true. The edge tests put this call on the left of && so that
// they never compare against bounds that were not filled.
bool NoxBubbleAction::RoomBounds(SE::Bounds& room)
{
    IRoomView* active = IRoomView::get_active();
    if (active == nullptr)
        return false;
    room = active->get_bounds();
    return true;
}

// The comparison is strict, here and in the other three edge tests: with the room ending at x 10,
// a collider reaching 10 is still inside and one reaching 10.1 has hit.
bool NoxBubbleAction::HitRightRoomBounds()
{
    SE::Bounds room;
    return RoomBounds(room) && ColliderBounds().get_max().x > room.get_max().x;
}

bool NoxBubbleAction::HitTopRoomBounds()
{
    SE::Bounds room;
    return RoomBounds(room) && ColliderBounds().get_max().y > room.get_max().y;
}

bool NoxBubbleAction::HitLeftRoomBounds()
{
    SE::Bounds room;
    return RoomBounds(room) && ColliderBounds().get_min().x < room.get_min().x;
}

bool NoxBubbleAction::HitBottomRoomBounds()
{
    SE::Bounds room;
    return RoomBounds(room) && ColliderBounds().get_min().y < room.get_min().y;
}

void NoxBubbleAction::Bounce()
{
    const bool right = HitRight() || HitRightRoomBounds();
    const bool left = HitLeft() || HitLeftRoomBounds();
    const bool top = HitAbove() || HitTopRoomBounds();
    const bool bottom = HitBelow() || HitBottomRoomBounds();
    Direction next = currentDirection;
    // Each direction checks just the two sides it moves toward. A bubble turned from topRight to
    // topLeft may still overlap the right edge next frame, but topLeft ignores that side, so it
    // does not flip back and forth. Horizontal contacts come first: in the top right corner it
    // goes topLeft in one frame and bottomLeft in the next.
    switch (currentDirection)
    {
    case Direction::topRight:
        next = right ? Direction::topLeft : top ? Direction::bottomRight : next;
        break;
    case Direction::topLeft:
        next = left ? Direction::topRight : top ? Direction::bottomLeft : next;
        break;
    case Direction::bottomRight:
        next = right ? Direction::bottomLeft : bottom ? Direction::topRight : next;
        break;
    case Direction::bottomLeft:
        next = left ? Direction::bottomRight : bottom ? Direction::topLeft : next;
        break;
    default:
        break;
    }
    if (next == currentDirection)
        return;
    currentDirection = next;
    PlayBounce();
}

// Starts the clip without waiting for the current one. DoUpdate then leaves the art alone until it
// stops.
void NoxBubbleAction::PlayBounce()
{
    if (bounceClip == nullptr || bounceClip->GetLength() == 0)
        return;
    isPlayingBounceAnim = true;
    if (Anim* art = ArtOrNull())
        art->Play(bounceClip);
}

void NoxBubbleAction::PlayIdle()
{
    isPlayingBounceAnim = false;
    Anim* art = ArtOrNull();
    // An empty list has nothing to draw from; the bubble then stays as it is.
    if (art == nullptr || idleClips == nullptr || idleClips->GetLength() == 0)
        return;
    // The length is passed as the upper bound, so the index relies on Range excluding it: three
    // clips give 0, 1 or 2.
    art->Play((*idleClips)[SE::Random::Range(0, idleClips->GetLength())]);
}

void NoxBubbleAction::DoUpdate()
{
    Npc* npc = get_parent();
    if (npc == nullptr || get_controller() == nullptr)
        return;
    Bounce();
    CharacterSheet* sheet = npc->get_characterSheet();
    // With no sheet the speed is 0, so the bubble stays in place but still animates.
    set_velocity(ConvertDirectionToVector2(currentDirection) * (sheet != nullptr ? sheet->speed : 0.0f));
    Anim* art = ArtOrNull();
    if (art != nullptr && !art->get_isPlaying())
        PlayIdle();
}
}

SCRIPT_MEMBERS(Corvane::Speck::NoxBubbleAction)
{
    SCRIPT_FIELD(startingDirection);
    SCRIPT_FIELD(bounceClip);
    SCRIPT_FIELD(idleClips);
    // InitStartingDirection keeps any value other than none found here, even on the first entry.
    SCRIPT_FIELD(currentDirection).Private();
    SCRIPT_FIELD(isPlayingBounceAnim).Private();
}
