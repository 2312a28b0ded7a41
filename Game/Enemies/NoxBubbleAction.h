// The Nox bubble's flight: diagonal at its sheet speed, bouncing off terrain and the room's edges
// one axis per frame, a bounce clip at each bounce and random idle clips between.
#pragma once

#include "Game/Characters/NpcAction.h"
#include "Game/Doodads/DoodadParameterTypes.h"
#include "Game/Framework/FrameworkText.h"

namespace Corvane::Speck
{
class NoxBubbleAction : public NpcAction
{
    SCRIPT_CLASS(NoxBubbleAction, NpcAction, kGameAssemblyName, "Corvane.Speck", "NoxBubbleAction")
public:
    using Direction = NoxBubbleDirection;

    void OnEnter() override;
    void DoUpdate() override;
    void OnExit() override;
    // topRight and bottomLeft swap, as do topLeft and bottomRight.
    void InverseDirection();
    void PlayBounce();
    void PlayIdle();
    // 45 degrees to the machine's object's own axes; zero for none.
    RevazErevav::Vector2 ConvertDirectionToVector2(Direction direction);
    bool HitRightRoomBounds();
    bool HitTopRoomBounds();
    bool HitLeftRoomBounds();
    bool HitBottomRoomBounds();
    Direction get_currentDirection() const { return currentDirection; }

    Direction startingDirection = Direction::bottomRight;
    ScriptString* bounceClip = Framework::Text("bounce");
    ScriptArrayOf<ScriptString*>* idleClips = nullptr;

private:
    void InitStartingDirection();
    // At most one bounce a frame: the first contact of the table that holds.
    void Bounce();
    RevazErevav::Bounds ColliderBounds();
    bool RoomBounds(RevazErevav::Bounds& room);

    Direction currentDirection = Direction::none;
    bool isPlayingBounceAnim = false;
};
}
