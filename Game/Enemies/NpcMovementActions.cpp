/*
 * Moves an enemy in simple ways: by handing a velocity to its body's controller, or by writing its
 * transform directly. One-shot actions do their work in OnEnter and finish there, while the walks
 * and glides use OnEnter to check or capture their goal and then move in later updates. The glide
 * to a world position splits its work, turning the art in DoUpdate and steering in OnFixedUpdate.
 * The waypoint actions need an NpcWithWaypoints, and with any other enemy they end without moving
 * it.
 */
#include "Game/Enemies/NpcMovementActions.h"

#include <cmath>

#include "Game/Characters/CharacterAnimationController.h"
#include "Game/Characters/CharacterSheet.h"
#include "Game/Characters/Npc.h"
#include "Game/Characters/Tobbin.h"
#include "Game/Characters/controllers/CharacterControllerHelper.h"
#include "Game/Doodads/WaypointManager.h"
#include "Game/Enemies/NpcWithWaypoints.h"
#include "Game/Framework/FrameworkLog.h"
#include "Game/Framework/FrameworkObjects.h"
#include "Game/Framework/LogPrefixes.h"
#include "Game/Level/GameplayManager.h"
#include "Game/Time/GameTime.h"
#include "Kits/StateKit/Fsm.h"
#include "ScriptEngine/PhysicsTypes.h"
#include "ScriptEngine/Transform.h"

namespace Corvane::Speck
{
namespace SE = RevazErevav;

namespace
{
// Below this a speed counts as none.
constexpr float kNoSpeed = 0.00001f;
}

void NpcSetVelocity::OnEnter()
{
    if (get_controller() != nullptr)
        set_velocity(newVelocity);
    Finish();
}

void ApplyNormalGravityAction::OnEnter()
{
    // Returning without Finish keeps the action running, so that OnFixedUpdate can apply the
    // gravity; in the other mode one step is applied here and the action ends.
    if (executeOnUpdate)
        return;
    ApplyNormalGravity(1.0f);
    Finish();
}

void ApplyNormalGravityAction::OnFixedUpdate()
{
    if (executeOnUpdate)
        ApplyNormalGravity(1.0f);
}

void NpcResetLocalTransform::OnEnter()
{
    // There is no Finish in either mode, so the action stays active while its state does.
    if (executeOnEnter)
        ResetRoot();
}

void NpcResetLocalTransform::OnExit()
{
    if (executeOnExit)
        ResetRoot();
}

void NpcResetLocalTransform::ResetRoot()
{
    Npc* npc = get_parent();
    if (npc == nullptr)
        return;
    // The values are local, so the enemy ends up exactly on its parent, taking the parent's
    // rotation and scale. The scale of 1 also undoes a mirroring made through a negative x.
    SE::Transform* root = npc->get_transform();
    root->set_localScale(SE::Vector3(1.0f, 1.0f, 1.0f));
    root->set_localRotation(SE::Quaternion::get_identity());
    root->set_localPosition(SE::Vector3(0.0f, 0.0f, 0.0f));
}

void AdjustBoxColliderBoundsAction::OnEnter()
{
    if (Framework::IsAlive(boxCollider))
    {
        boxCollider->set_center(center);
        boxCollider->set_size(size);
    }
    Finish();
}

void NpcMoveTowardsTobbin::DoUpdate()
{
    Npc* npc = get_parent();
    Tobbin* hero = get_tobbin();
    CharacterSheet* sheet = npc != nullptr ? npc->get_characterSheet() : nullptr;
    if (hero == nullptr || sheet == nullptr || get_controller() == nullptr)
        return;
    // Normalising makes the speed independent of the distance: with the hero 3 right and 4 up at
    // equal depth and a sheet speed of 2, the velocity is (1.2, 1.6). It is worked out anew every
    // update, so the enemy follows a moving hero.
    const SE::Vector3 direction =
        (hero->get_transform()->get_position() - npc->get_transform()->get_position()).get_normalized();
    set_velocity(SE::Vector2(direction.x * sheet->speed, direction.y * sheet->speed));
    FaceTobbin();
}

void NpcGoToWorldPosition::OnEnter()
{
    // Tested first, so a speed of zero or below ends the action quietly, without the warning
    // below. A speed that is not a number fails this comparison and goes on to the finite test.
    if (m_speed != nullptr && m_speed->get_Value() <= kNoSpeed)
    {
        Finish();
        return;
    }
    // A speed or target that is not a finite number would send the body to NaN and never arrive;
    // it is reported as a missing one is.
    if (IsUnset(m_speed) || IsUnset(m_targetWorldPosition) || get_controller() == nullptr ||
        !std::isfinite(m_speed->get_Value()) || !std::isfinite(m_targetWorldPosition->get_Value().x) ||
        !std::isfinite(m_targetWorldPosition->get_Value().y))
    {
        Framework::LogWarning(Framework::RealTimeInBraces() + "NpcGoToWorldPosition is not set up properly.");
        Finish();
        return;
    }
    // Reached only with a usable speed, target and controller; the early returns leave the
    // machine's setting as it was.
    get_Fsm()->set_HandleFixedUpdate(true);
}

void NpcGoToWorldPosition::DoUpdate()
{
    CharacterAnimationController* animations = get_animations();
    BaseController* controller = get_controller();
    if (!Framework::IsAlive(animations) || controller == nullptr)
        return;
    SE::Transform* art = animations->get_transform();
    SE::Vector3 scale = art->get_localScale();
    // The size is taken without its sign, so repeated turns neither flip the art back and forth
    // nor change its width: -1.5 becomes 1.5 for a target on the right. A target at the same x
    // counts as right.
    const float size = std::fabs(scale.x);
    scale.x = m_targetWorldPosition->get_Value().x >= controller->get_position().x ? size : -size;
    art->set_localScale(scale);
}

void NpcGoToWorldPosition::OnFixedUpdate()
{
    BaseController* controller = get_controller();
    if (GameplayManager::IsGameplayPaused() || controller == nullptr)
        return;
    const SE::Vector2 target = m_targetWorldPosition->get_Value();
    // From (0, 0) to a target at (3, 4) with speed 5 this gives (3, 4). The direction is
    // recomputed every fixed step, so a body pushed off its line still heads for the target.
    set_velocity((target - controller->get_position()).get_normalized() * m_speed->get_Value());
    if (CharacterControllerHelper::ControllerIsClose(controller, target))
    {
        // The velocity set just above would otherwise carry the body on past the target after the
        // action has ended.
        set_velocity(SE::Vector2(0.0f, 0.0f));
        Finish();
    }
}

void NpcGoToFirstWaypointAction::OnEnter()
{
    // The cast gives null for a missing enemy as well as for one without waypoints, and both then
    // take the early end below.
    npc = dynamic_cast<NpcWithWaypoints*>(get_parent());
    WaypointManager* path = npc != nullptr ? npc->get_waypointSystem() : nullptr;
    WaypointManager::PointList* points = Framework::IsAlive(path) ? path->get_cachedWaypoints() : nullptr;
    if (points == nullptr || points->Count() == 0)
    {
        EndWith(this, finishedEvent);
        return;
    }
    // Copied by value, so a later change to the path does not shift the goal of a glide under way.
    firstWaypoint = (*points)[0];
    WaypointManager::EdgeList* edges = path->waypointEdges;
    // A path with no edges, or a null first edge, gives speed 0, and MoveTowards then takes no
    // step.
    speed = edges != nullptr && edges->Count() > 0 && (*edges)[0] != nullptr ? (*edges)[0]->speed : 0.0f;
}

void NpcGoToFirstWaypointAction::DoUpdate()
{
    if (npc == nullptr)
        return;
    SE::Transform* root = npc->get_transform();
    root->set_position(SE::Vector3::MoveTowards(root->get_position(), firstWaypoint, speed * GameTime::get_deltaTime()));
    // Measured after the step. The limit is a squared distance, so 0.01 means 0.1 units: an enemy
    // 0.08 away is put on the point in this same update.
    if ((firstWaypoint - root->get_position()).get_sqrMagnitude() <= kArrivalSquaredDistance)
    {
        root->set_position(firstWaypoint);
        EndWith(this, finishedEvent);
    }
}

void NpcStartWaypointAction::OnEnter()
{
    npc = dynamic_cast<NpcWithWaypoints*>(get_parent());
    // An enemy without a living path is left as it is, and the action still finishes.
    if (npc != nullptr && Framework::IsAlive(npc->get_waypointSystem()))
        npc->get_waypointSystem()->StartSystem();
    Finish();
}

void NpcStopWaypointAction::OnEnter()
{
    npc = dynamic_cast<NpcWithWaypoints*>(get_parent());
    if (npc != nullptr && Framework::IsAlive(npc->get_waypointSystem()))
        npc->get_waypointSystem()->StopSystem();
    Finish();
}
}

SCRIPT_MEMBERS(Corvane::Speck::NpcSetVelocity)
{
    SCRIPT_FIELD(newVelocity);
}
SCRIPT_MEMBERS(Corvane::Speck::ApplyNormalGravityAction)
{
    SCRIPT_FIELD(executeOnUpdate);
}
SCRIPT_MEMBERS(Corvane::Speck::NpcResetLocalTransform)
{
    SCRIPT_FIELD(executeOnEnter);
    SCRIPT_FIELD(executeOnExit);
}
SCRIPT_MEMBERS(Corvane::Speck::AdjustBoxColliderBoundsAction)
{
    SCRIPT_FIELD(boxCollider);
    SCRIPT_FIELD(center);
    SCRIPT_FIELD(size);
}
SCRIPT_MEMBERS(Corvane::Speck::NpcMoveTowardsTobbin) {}
SCRIPT_MEMBERS(Corvane::Speck::NpcGoToWorldPosition)
{
    SCRIPT_FIELD(m_speed);
    SCRIPT_FIELD(m_targetWorldPosition);
}
SCRIPT_MEMBERS(Corvane::Speck::NpcGoToFirstWaypointAction)
{
    SCRIPT_FIELD(firstWaypoint).Private();
    SCRIPT_FIELD(npc).Private();
    SCRIPT_FIELD(speed).Private();
    SCRIPT_FIELD(finishedEvent);
}
SCRIPT_MEMBERS(Corvane::Speck::NpcStartWaypointAction)
{
    SCRIPT_FIELD(npc).Private();
}
SCRIPT_MEMBERS(Corvane::Speck::NpcStopWaypointAction)
{
    SCRIPT_FIELD(npc).Private();
}
