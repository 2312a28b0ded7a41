/*
 * Small actions with which a state machine turns, moves or holds the hero. The facing ones compare
 * horizontal positions, or read a parameter or the level data, then set the facing and finish on
 * entry; the moving ones apply an offset if one is given. PauseTobbinVelocity records the hero's
 * place and velocity on entry, puts him back there in its update steps, and gives back or drops
 * the velocity on exit. The villager action only counts down a wait in game time.
 */
#include "Game/Characters/actions/SmallActions.h"

#include "Game/Characters/RoomView.h"
#include "Game/Characters/Tobbin.h"
#include "Game/Characters/TobbinMovementController.h"
#include "Game/Framework/FrameworkErrors.h"
#include "Game/Framework/FrameworkObjects.h"
#include "Game/Framework/FrameworkText.h"
#include "Game/Progress/GameDataService.h"
#include "Game/Progress/LevelData.h"
#include "Game/Progress/LevelDatabase.h"
#include "Game/Progress/SaveService.h"
#include "Game/Time/GameTime.h"
#include "Kits/StateKit/NamedVariable.h"
#include "ScriptEngine/Transform.h"

namespace Corvane::Speck
{
namespace SE = RevazErevav;
using SE::Vector2;

namespace
{
// A variable can be a null pointer or be there but set to None; both count as not given. The null
// test must come first.
template <class V>
bool SmallActionIsGiven(V* variable)
{
    return variable != nullptr && !variable->get_IsNone();
}

// A bool parameter that is there and true.
bool SmallActionIsSet(StateWorks::StateKit::FsmBool* flag)
{
    return SmallActionIsGiven(flag) && flag->get_Value();
}

// The hero's physics controller, through the hero's movement controller: these actions steer the
// hero from whichever machine holds them (a cut scene's or a level script's too), not the body of
// the machine's owner. A missing one raises the null reference.
BaseController* HeroController(TobbinMovementAction& action)
{
    return Framework::Required(Framework::Required(action.get_tobbinMovementController())->get_controller());
}

}

void FaceTobbinLeftOrRightAction::Reset()
{
    m_desription = Framework::Text("Tobbin will face right if checked. Left if not checked. Finishes immediately.");
}

void FaceTobbinLeftOrRightAction::OnEnter()
{
    // Right is the default: only a parameter that is given and false turns him left.
    set_facingRight(!SmallActionIsGiven(m_faceRight) || m_faceRight->get_Value());
    Finish();
}

void FaceTobbinRoomCenterAction::Reset()
{
    m_desription = Framework::Text("Tobbin will face center if unchecked. If checked, he will face away from the room.");
}

void FaceTobbinRoomCenterAction::OnEnter()
{
    // Without an active room the facing stays as it is, and the action still finishes.
    if (IRoomView* room = IRoomView::get_active())
    {
        // True when the centre is level with the hero or to his right, so this doubles as the
        // facing that looks at it. A centre at 10 and a hero at 4 gives true, a hero at 12 gives
        // false.
        const bool towards = room->get_bounds().get_center().x >= HeroController(*this)->get_position().x;
        // Looking away is the opposite facing: the hero at 4 with the centre at 10 then faces
        // left.
        set_facingRight(SmallActionIsSet(m_faceAwayFromCenter) ? !towards : towards);
    }
    Finish();
}

void FaceTobbinTargetTransformAction::Reset()
{
    m_targetDesription = Framework::Text("This is the transform Tobbin wants to look at or away from.");
    m_faceDescription = Framework::Text("Unchecked, Tobbin will face the target. If checked, he will instead look away.");
}

void FaceTobbinTargetTransformAction::OnEnter()
{
    // A target that was never set or has been destroyed leaves the facing unchanged.
    if (Framework::IsAlive(m_target))
    {
        // A target straight above or below counts as being to the right, so he turns right for it,
        // or left when looking away.
        const bool towards = m_target->get_position().x >= HeroController(*this)->get_position().x;
        set_facingRight(SmallActionIsSet(m_faceAwayFromTarget) ? !towards : towards);
    }
    Finish();
}

void LevelStartFacingAction::Reset()
{
    m_description = Framework::Text(
        "Tobbin normally starts right, but there is an option in LevelDatabase to start facing left instead. This action "
        "checks the LevelDatabase and makes Tobbin face the correct direction.");
}

void LevelStartFacingAction::OnEnter()
{
    // Each lookup depends on the one before, so a missing save, database or level leaves the
    // facing untouched. The use of current below relies on this chain: levels can only be non-null
    // when current is.
    SaveService* save = SaveService::Find();
    CurrentLevelData* current = save != nullptr ? save->get_levelData() : nullptr;
    GameDataService* data = current != nullptr ? GameDataService::Find() : nullptr;
    LevelDatabase* levels = data != nullptr ? data->get_levelDatabase() : nullptr;
    if (LevelData* level = levels != nullptr ? levels->GetLevelData(current->get_currentLevelId()) : nullptr)
        set_facingRight(!level->startFacingLeft);
    Finish();
}

void MoveTobbinAction::OnEnter()
{
    // The controller is looked up only when an amount is given, so without one a missing
    // controller raises nothing.
    if (SmallActionIsGiven(m_moveAmount))
        HeroController(*this)->Move(m_moveAmount->get_Value());
    Finish();
}

void MoveTobbinRelativeToRoom::OnEnter()
{
    IRoomView* room = IRoomView::get_active();
    if (SmallActionIsGiven(m_offsetFromRoom) && room != nullptr)
    {
        const SE::Vector3 at = room->get_roomTransform()->get_position();
        const Vector2 offset = m_offsetFromRoom->get_Value();
        SE::Transform* hero = Framework::Required(get_tobbin())->get_transform();
        // This places the transform directly instead of going through the controller's Move, and
        // sets the depth to 0 whatever the room's own is. A room at (100, 20) with an offset of
        // (-3, 2) puts the hero at (97, 22, 0).
        hero->set_position(SE::Vector3(at.x + offset.x, at.y + offset.y, 0.0f));
    }
    Finish();
}

void PauseTobbinVelocity::OnEnter()
{
    // Kept for the update steps and OnExit, which use it without looking it up or checking it
    // again, so OnEnter has to run before them.
    m_tobbinsController = HeroController(*this);
    m_startPosition = m_tobbinsController->get_position();
    // Must be read before the velocity is zeroed, or OnExit would have only zero to give back.
    savedVelocity = get_velocity();
    set_velocity(Vector2(0.0f, 0.0f));
    Finish();
}

void PauseTobbinVelocity::OnExit()
{
    m_tobbinsController->set_position(m_startPosition);
    // The old velocity comes back unless m_removeVelocity is given and true.
    set_velocity(SmallActionIsSet(m_removeVelocity) ? Vector2(0.0f, 0.0f) : savedVelocity);
}

// Shared by both update steps, so a move or velocity that something else applied since the last
// one is undone at the next.
void PauseTobbinVelocity::HoldStill()
{
    set_velocity(Vector2(0.0f, 0.0f));
    m_tobbinsController->set_position(m_startPosition);
}

void PauseTobbinVelocity::DoUpdate()
{
    HoldStill();
}

void PauseTobbinVelocity::DoFixedUpdate()
{
    HoldStill();
}

void TobbinDetectVillagerAction::OnEnter()
{
    // The countdown runs on a copy, so m_waitTime keeps its full length for the next entry.
    m_currentWaitTime = m_waitTime;
}

void TobbinDetectVillagerAction::DoUpdate()
{
    // A wait of 1 second at 0.25 seconds a frame finishes on the fourth update; a wait of 0
    // finishes on the first update, not on entry.
    m_currentWaitTime -= GameTime::get_deltaTime();
    // A wait that is not a number ends at once, as one of no time, instead of never.
    if (!(m_currentWaitTime > 0.0f))
        Finish();
}
}

SCRIPT_MEMBERS(Corvane::Speck::FaceTobbinLeftOrRightAction)
{
    SCRIPT_FIELD(m_desription);
    SCRIPT_FIELD(m_faceRight);
}

SCRIPT_MEMBERS(Corvane::Speck::FaceTobbinRoomCenterAction)
{
    SCRIPT_FIELD(m_desription);
    SCRIPT_FIELD(m_faceAwayFromCenter);
}

SCRIPT_MEMBERS(Corvane::Speck::FaceTobbinTargetTransformAction)
{
    SCRIPT_FIELD(m_targetDesription);
    SCRIPT_FIELD(m_target);
    SCRIPT_FIELD(m_faceDescription);
    SCRIPT_FIELD(m_faceAwayFromTarget);
}

SCRIPT_MEMBERS(Corvane::Speck::LevelStartFacingAction)
{
    SCRIPT_FIELD(m_description);
}

SCRIPT_MEMBERS(Corvane::Speck::MoveTobbinAction)
{
    SCRIPT_FIELD(m_moveAmount);
}

SCRIPT_MEMBERS(Corvane::Speck::MoveTobbinRelativeToRoom)
{
    SCRIPT_FIELD(m_offsetFromRoom);
}

SCRIPT_MEMBERS(Corvane::Speck::PauseTobbinVelocity)
{
    SCRIPT_FIELD(m_removeVelocity);
    // These three are working values that OnEnter fills in afresh, so they are kept out of the
    // serialized data.
    SCRIPT_FIELD(m_tobbinsController).Private().NotSerialized();
    SCRIPT_FIELD(m_startPosition).Private().NotSerialized();
    SCRIPT_FIELD(savedVelocity).Private().NotSerialized();
}

SCRIPT_MEMBERS(Corvane::Speck::TobbinDetectVillagerAction)
{
    SCRIPT_FIELD(m_waitTime);
    SCRIPT_FIELD(m_currentWaitTime);
}

SCRIPT_MEMBERS(Corvane::Speck::TobbinDetectTreasureAction)
{
    SCRIPT_METHOD(Start);
    SCRIPT_METHOD(Update);
}
