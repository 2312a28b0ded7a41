/*
 * Gives the hero's state actions their shared base: it gates their passes, answers questions about
 * the hero, buttons and surroundings, and carries out common moves. Each update first honours the
 * pause, then handles changes of form, and then hands over to the action's own DoUpdate; the fixed
 * pass has just the pause check before DoFixedUpdate. Velocity and facing are read and written
 * through the hero's movement controller, while collisions and directions come from the base
 * controller, whose up and right need not match the world's axes. Decisions leave as named events
 * sent to the state machine.
 */
#include "Game/Characters/actions/TobbinMovementAction.h"

#include <cmath>

#include "Game/Characters/DoodadFaces.h"
#include "Game/Characters/NoGrabOrSlide.h"
#include "Game/Characters/Projectile.h"
#include "Game/Characters/RoomView.h"
#include "Game/Characters/Tobbin.h"
#include "Game/Characters/TobbinCombatController.h"
#include "Game/Characters/TobbinStats.h"
#include "Game/Characters/TobbinVfx.h"
#include "Game/Framework/CvUtils.h"
#include "Game/Framework/FrameworkCasts.h"
#include "Game/Framework/FrameworkErrors.h"
#include "Game/Framework/FrameworkLog.h"
#include "Game/Framework/FrameworkObjects.h"
#include "Game/Framework/FrameworkText.h"
#include "Game/Framework/ServiceLocator.h"
#include "Game/Input/ButtonCode.h"
#include "Game/Input/ButtonInput.h"
#include "Game/Level/GameplayManager.h"
#include "Game/Math/BoundsUtility.h"
#include "Game/Presentation/Audio/AudioSingleton.h"
#include "Game/Presentation/Audio/AudioSingletonEnum.h"
#include "Game/Progress/InventoryService.h"
#include "Game/Time/GameTime.h"
#include "Kits/StateKit/Fsm.h"
#include "ScriptEngine/Debug.h"
#include "ScriptEngine/ObjectModel.h"
#include "ScriptEngine/PhysicsTypes.h"
#include "ScriptEngine/Transform.h"

namespace Corvane::Speck
{
namespace SE = RevazErevav;
using SE::Vector2;
using SE::Vector3;

namespace
{
Vector3 ActionPlaneVector(Vector2 value)
{
    return Vector3(value.x, value.y, 0.0f);
}

// A null collider counts as unmarked, so callers need not check it first.
bool CarriesNoGrabOrSlide(SE::Collider* collider)
{
    return collider != nullptr && collider->GetComponent<NoGrabOrSlide>() != nullptr;
}

// Both flags are needed: a pause that spares the hero lets its actions run on.
bool PausesTheHero(PauseEvent* pause)
{
    return pause->get_paused() && pause->get_pauseTobbin();
}

}

// ---------------------------------------------------------------------------------------------
// The machine's passes

void TobbinMovementAction::OnUpdate()
{
    PauseEvent* pause = Framework::Required(GameplayManager::get_instance())->get_pauseData();
    if (PausesTheHero(Framework::Required(pause)))
        return;
    Tobbin* hero = get_tobbin();
    // A missing or dying hero skips the change of form, but DoUpdate still runs.
    if (hero != nullptr && !hero->get_isDying())
    {
        TobbinStats* stats = hero->get_stats();
        // With "instaEvo" the form changes on the spot and the current action carries on. Without
        // it, the devo button sends an event instead, and the evolve button does nothing here.
        if (stats != nullptr && stats->HasAbility("instaEvo"))
        {
            const bool evolve = get_evolveInput();
            if (evolve || get_devoInput())
            {
                // If both buttons are pressed in one frame, evolving wins. The same blast follows
                // in either direction.
                if (evolve)
                    stats->LevelUp();
                else
                    stats->LevelDown();
                if (TobbinVfx* effects = get_tobbinVfx())
                    effects->DevoBlast();
                if (TobbinCombatController* combat = hero->get_combatController())
                    combat->DevoBlast();
            }
        }
        else if (get_devoInput())
        {
            Send(_devoAttack);
            // The pass ends here, so DoUpdate cannot send a second event in the frame that asked
            // for the devo attack.
            return;
        }
    }
    DoUpdate();
}

void TobbinMovementAction::OnFixedUpdate()
{
    GameplayManager* manager = GameplayManager::get_instance();
    PauseEvent* pause = manager != nullptr ? manager->get_pauseData() : nullptr;
    // Without a manager or its pause data the step is skipped, because nothing can say whether the
    // hero is paused.
    if (pause == nullptr || PausesTheHero(pause))
        return;
    DoFixedUpdate();
}

// Returns true when the press was used up by an interaction, so the caller must not attack with it
// as well. The reach is an interface, so whether it still exists is judged by its doodad.
bool TobbinMovementAction::InteractIfInReach()
{
    Tobbin* hero = get_tobbin();
    IInteractive* reach = hero != nullptr ? hero->get_canInteract() : nullptr;
    if (reach == nullptr || !Framework::IsAlive(reach->get_doodad()))
        return false;
    reach->Interact();
    return true;
}

// One press does one thing: interact, else slam, else strike. A hero with neither "punch" nor
// "weapon" does nothing in the last case.
void TobbinMovementAction::AirActionPressed()
{
    if (InteractIfInReach())
        return;
    if (get_slamInput())
        Send(_slamAttack);
    else if (HasAbility("punch") || HasAbility("weapon"))
        Send(_airAttack);
}

// Bats a projectile away at 1.5 times its speed, steered by where it met the hero: above the
// centre sends it up, below sends it down. For half extents of 0.5 by 1, facing right, a shot
// flying at (-10, 0) and 0.5 above the centre gives an aim of (0.5, 0.5), which becomes (7.07,
// 7.07) at its speed.
void TobbinMovementAction::RedirectProjectile(Projectile* p)
{
    BaseController* controller = Framework::Required(get_controller());
    const SE::Bounds bounds = controller->get_bounds();
    const Vector3 at = p->get_transform()->get_position();
    const float dy = (at.y - get_position().y) / bounds.get_extents().y;
    const float dx = get_facingRight() ? bounds.get_extents().x : -bounds.get_extents().x;
    auto* body = p->get_gameObject()->GetComponent<SE::Rigidbody>();
    const Vector3 flight = body != nullptr ? body->get_velocity() : Vector3(0.0f, 0.0f, 0.0f);
    const float speed = Vector2(flight.x, flight.y).get_magnitude();
    Vector2 aim = Vector2(dx, dy).get_normalized() * speed;
    // Averaging with the old vertical speed flattens the return. In the example y drops to 3.54,
    // and scaling to 15 gives about (13.4, 6.7). The aim is normalised again because the averaging
    // changed its length.
    aim.y = (aim.y + flight.y) * 0.5f;
    p->Redirect(get_tobbin(), aim.get_normalized() * 1.5f * speed);
    if (AudioSingleton* sounds = AudioSingleton::get_instance())
        sounds->PlaySound(AudioSingletonEnum::TobbinBatProjectile, true);
}

// Effects that are already destroyed come back as null, so a plain null check is enough for
// callers.
TobbinVfx* TobbinMovementAction::get_tobbinVfx()
{
    Tobbin* hero = get_tobbin();
    TobbinVfx* effects = hero != nullptr ? hero->get_tobbinVfx() : nullptr;
    return Framework::IsAlive(effects) ? effects : nullptr;
}

bool TobbinMovementAction::Held(ButtonCode code)
{
    return ButtonInput::GetButton(code);
}

bool TobbinMovementAction::Pressed(ButtonCode code)
{
    return ButtonInput::GetButtonDown(code);
}

void TobbinMovementAction::Send(const char* eventName)
{
    get_Fsm()->Event(Framework::Text(eventName));
}

// ---------------------------------------------------------------------------------------------
// The hero's movement

TobbinMovementController* TobbinMovementAction::get_tobbinMovementController()
{
    // The hero's own controller is preferred, and the action's is the fallback when the hero is
    // missing or has none. A destroyed controller gives null, which get_allowInput accepts but the
    // velocity and facing accessors do not.
    Tobbin* hero = get_tobbin();
    MovementController* movement = hero != nullptr ? hero->get_tobbinMovementController() : nullptr;
    if (movement == nullptr)
        movement = get_movementController();
    return Framework::IsAlive(movement) ? FrameworkViewAs<TobbinMovementController>(movement) : nullptr;
}

Vector2 TobbinMovementAction::get_velocity()
{
    return Framework::Required(get_tobbinMovementController())->get_baseVelocity();
}

void TobbinMovementAction::set_velocity(Vector2 value)
{
    Framework::Required(get_tobbinMovementController())->set_baseVelocity(value);
}

// The controller's modifier scales the inherited gravity here; ApplyTobbinGravity does not use
// this value but takes its modifier as an argument.
Vector2 TobbinMovementAction::get_gravity()
{
    return CharacterAction::get_gravity() * Framework::Required(get_tobbinMovementController())->get_gravityModifier();
}

Vector2 TobbinMovementAction::get_position()
{
    Tobbin* hero = get_tobbin();
    const Vector3 at = Framework::Required(hero)->get_transform()->get_position();
    return Vector2(at.x, at.y);
}

bool TobbinMovementAction::get_facingRight()
{
    return Framework::Required(get_tobbinMovementController())->get_facingRight();
}

void TobbinMovementAction::set_facingRight(bool value)
{
    Framework::Required(get_tobbinMovementController())->set_facingRight(value);
}

// Without a movement controller input counts as blocked, which also turns off the evolve and devo
// buttons.
bool TobbinMovementAction::get_allowInput()
{
    TobbinMovementController* movement = get_tobbinMovementController();
    return movement != nullptr && movement->get_allowInput();
}

bool TobbinMovementAction::HasAbility(const char* ability)
{
    Tobbin* hero = get_tobbin();
    TobbinStats* stats = hero != nullptr ? hero->get_stats() : nullptr;
    return stats != nullptr && stats->HasAbility(ability);
}

// Without a hero or stats the form is 0, which fails the form checks for the devo button and the
// speed items.
int32_t TobbinMovementAction::get_form()
{
    Tobbin* hero = get_tobbin();
    TobbinStats* stats = hero != nullptr ? hero->get_stats() : nullptr;
    return stats != nullptr ? stats->get_level() : 0;
}

// ---------------------------------------------------------------------------------------------
// Buttons

bool TobbinMovementAction::get_playerIsPressingAnyDirection()
{
    return Held(ButtonCode::Right) || Held(ButtonCode::Left) || Held(ButtonCode::Up) || Held(ButtonCode::Down);
}

// With left and right held together, this and get_playerInputOppositeFacing are both true.
bool TobbinMovementAction::get_playerInputTowardsFacing()
{
    const bool right = get_facingRight();
    return (right && Held(ButtonCode::Right)) || (!right && Held(ButtonCode::Left));
}

bool TobbinMovementAction::get_playerInputOppositeFacing()
{
    const bool right = get_facingRight();
    return (!right && Held(ButtonCode::Right)) || (right && Held(ButtonCode::Left));
}

// Down means that the button went down in this frame, not the down direction: it is true on the
// first frame of a press, where get_playerInputTowardsFacing stays true while the button is held.
bool TobbinMovementAction::get_playerInputTowardsFacingDown()
{
    const bool right = get_facingRight();
    return (right && Pressed(ButtonCode::Right)) || (!right && Pressed(ButtonCode::Left));
}

// Includes the fresh press of the action button, so it holds for one frame per press, and down
// must already be held or be pressed in that frame.
bool TobbinMovementAction::get_slamInput()
{
    return Held(ButtonCode::Down) && Pressed(ButtonCode::Action) && HasAbility("slamAttack");
}

bool TobbinMovementAction::get_isRunning()
{
    return Framework::Required(get_tobbinMovementController())->get_runInput();
}

bool TobbinMovementAction::get_evolveInput()
{
    Tobbin* hero = get_tobbin();
    TobbinStats* stats = hero != nullptr ? hero->get_stats() : nullptr;
    if (stats == nullptr)
        return false;
    // Forms above 2 cannot evolve, whatever the maximum level. At form 2 a maximum of 3 allows it
    // and a maximum of 2 does not.
    const int32_t form = stats->get_level();
    return form <= 2 && form < stats->get_maxLevel() && Pressed(ButtonCode::Evo) && get_allowInput();
}

bool TobbinMovementAction::get_devoInput()
{
    return get_form() >= 2 && Pressed(ButtonCode::Devo) && get_allowInput();
}

// Each of the two forms has its own item: "SpeedGloves" count in form 2 and "WindSaber" in form 3,
// so owning the other form's item changes nothing.
bool TobbinMovementAction::get_fastAttack()
{
    const int32_t form = get_form();
    if (form != 2 && form != 3)
        return false;
    InventoryService* inventory = InventoryService::Find();
    if (inventory == nullptr)
        return false;
    return inventory->GetQuantity(Framework::Text(form == 2 ? "SpeedGloves" : "WindSaber")) >= 1;
}

// ---------------------------------------------------------------------------------------------
// Facing and gravity

void TobbinMovementAction::UpdateFacing()
{
    if (!get_allowInput())
        return;
    const bool left = Held(ButtonCode::Left);
    const bool right = Held(ButtonCode::Right);
    // Opposite buttons cancel out and keep the facing; otherwise the hero would turn around in
    // each update while both are held.
    if (left && right)
        return;
    if (get_facingRight() && left)
        set_facingRight(false);
    else if (!get_facingRight() && right)
        set_facingRight(true);
}

// Adds one fixed step of gravity along the controller's up. With a gravity of -20, a modifier of
// 1.5 and a step of 0.02 seconds, the velocity changes by -0.6 along up.
void TobbinMovementAction::ApplyTobbinGravity(float gravityModifier)
{
    BaseController* controller = get_controller();
    if (controller == nullptr)
        return;
    const Vector2 local = controller->get_localVelocity();
    // Speed into the floor or ceiling is dropped first. Otherwise a standing hero would gather
    // falling speed step by step, and a hero against a ceiling would hang there until gravity had
    // used up the rise. It must come before get_velocity is read below.
    if ((local.y < 0.0f && controller->get_hitBelow()) || (local.y > 0.0f && controller->get_hitAbove()))
        RemoveVerticalVelocity();
    const float step = gravityModifier * SE::Physics::get_gravity().y * GameTime::get_tobbinFixedDeltaTime();
    set_velocity(get_velocity() + controller->get_up() * step);
}

// ---------------------------------------------------------------------------------------------
// Walls and ledges

Vector2 TobbinMovementAction::FacingDirection()
{
    // Taken from the controller's right and not the world's x axis, so the wall rays follow a
    // tilted hero.
    const Vector2 right = Framework::Required(get_controller())->get_right();
    return get_facingRight() ? right : -right;
}

// Casts from 0.3 above the position, starting at the hero's middle line, so half the width is
// added to the reach: a width of 0.8 and an extra distance of 0.025 give 0.425. Just the nearest
// hit is judged, unlike the feet, where a marked collider further along the ray also counts.
bool TobbinMovementAction::HandsHittingWall(float extraDistance)
{
    BaseController* controller = Framework::Required(get_controller());
    const Vector2 origin = get_position() + controller->get_up() * 0.3f;
    SE::RaycastHit hit{};
    if (!SE::Physics::Raycast(ActionPlaneVector(origin), ActionPlaneVector(FacingDirection()), hit,
                              controller->get_width() / 2.0f + extraDistance, controller->get_collisionLayerMask()))
        return false;
    return !CarriesNoGrabOrSlide(hit.get_collider());
}

// One marked collider anywhere along the ray spoils the whole ray, even behind a plain wall. No
// hits at all also means no wall.
bool TobbinMovementAction::RayHitsPlainWall(Vector2 origin, Vector2 direction, float length)
{
    BaseController* controller = Framework::Required(get_controller());
    ScriptArrayOf<SE::RaycastHit>* hits =
        SE::Physics::RaycastAll(ActionPlaneVector(origin), ActionPlaneVector(direction), length, controller->get_collisionLayerMask());
    if (hits == nullptr || hits->GetLength() == 0)
        return false;
    for (int32_t i = 0; i < hits->GetLength(); ++i)
        if (CarriesNoGrabOrSlide((*hits)[i].get_collider()))
            return false;
    return true;
}

// Casts from 0.4 below the position, towards the facing first. With bothWays the other side gets
// its own ray, so a marked wall in front does not rule out a plain one behind.
bool TobbinMovementAction::FeetHittingWall(bool bothWays, float extraDistance)
{
    BaseController* controller = Framework::Required(get_controller());
    const Vector2 origin = get_position() - controller->get_up() * 0.4f;
    const float length = controller->get_width() / 2.0f + extraDistance;
    const Vector2 facing = FacingDirection();
    if (RayHitsPlainWall(origin, facing, length))
        return true;
    return bothWays && RayHitsPlainWall(origin, -facing, length);
}

// Compares the controller's right and left, whatever the facing, up to 2 units beyond the body. A
// tie goes to the right, and with no wall on either side the answer is false, so false alone does
// not prove a wall on the left.
bool TobbinMovementAction::RightWallIsClosest()
{
    BaseController* controller = Framework::Required(get_controller());
    const Vector2 origin = get_position() - controller->get_up() * 0.4f;
    const float length = controller->get_width() / 2.0f + 2.0f;
    const int32_t mask = controller->get_collisionLayerMask();
    SE::RaycastHit right{};
    SE::RaycastHit left{};
    if (!SE::Physics::Raycast(ActionPlaneVector(origin), ActionPlaneVector(controller->get_right()), right, length, mask))
        return false;
    if (!SE::Physics::Raycast(ActionPlaneVector(origin), ActionPlaneVector(-controller->get_right()), left, length, mask))
        return true;
    return right.get_distance() <= left.get_distance();
}

// The reach of 0.31 is far longer than the 0.025 of the slide and covers both sides, so a jump
// still works slightly off the wall or when facing away from it.
bool TobbinMovementAction::CanWallJump()
{
    return Pressed(ButtonCode::Jump) && HasAbility("wallJump") && FeetHittingWall(true, 0.31f);
}

// Hands and feet must both touch on the facing side, so the hero does not slide where the wall
// covers just one of them.
bool TobbinMovementAction::CanWallSlide()
{
    return !Framework::Required(get_tobbinMovementController())->detachFromWallSlide && HasAbility("wallSlide") &&
           HandsHittingWall(0.025f) && FeetHittingWall(false, 0.025f);
}

// More than a question: each call destroys the anchor of the last one, and success creates a new
// object. The returned transform is therefore good until the next call, and callers should keep
// the answer instead of asking again while hanging.
SE::Transform* TobbinMovementAction::CanLedgeGrab()
{
    // An anchor already gone with its ledge is only forgotten.
    if (SE::Transform* previous = m_ledgeGrabAnchor.Get(); Framework::IsAlive(previous))
        SE::Object::Destroy(previous->get_gameObject());
    // Cleared before the tests, so a refused grab does not leave a reference to a destroyed
    // anchor.
    m_ledgeGrabAnchor = nullptr;

    BaseController* controller = get_controller();
    // Feet against the wall with free hands means that the edge lies between the two rays, from
    // 0.4 below to 0.3 above the position. The hero must also be falling, so a rising jump does
    // not catch the ledge.
    if (controller == nullptr || get_velocity().y >= 0.0f || !HasAbility("ledgeGrab") || controller->get_hitBelow() ||
        HandsHittingWall(0.25f) || !FeetHittingWall(false, 0.25f))
        return nullptr;
    const Vector2 up = controller->get_up();
    // Refuses a ledge with ground close beneath the hero: at a height of 1.6 the ray reaches 1.3
    // below the controller's position.
    if (SE::Physics::Raycast(ActionPlaneVector(controller->get_position()), ActionPlaneVector(-up), controller->get_height() / 2.0f + 0.5f,
                             kLedgeClearanceMask))
        return nullptr;
    const Vector2 probe = get_position() + up * 0.5f;
    IRoomView* room = IRoomView::get_active();
    // The grab point must lie inside the active room, so the hero cannot catch a ledge beyond its
    // bounds.
    if (room == nullptr || !BoundsUtility::Contains2D(room->get_bounds(), probe))
        return nullptr;

    // The ray starts just past the hero's front, 0.5 above the position, and goes down 0.7, ending
    // 0.2 below it. With the hero at a height of 10 it covers 10.5 to 9.8, and a ledge top at 10.1
    // is hit at distance 0.4.
    const Vector2 origin = probe + FacingDirection() * (controller->get_width() / 2.0f + controller->get_terrainCheckDistance());
    ScriptArrayOf<SE::RaycastHit>* hits =
        SE::Physics::RaycastAll(ActionPlaneVector(origin), ActionPlaneVector(-up), 0.7f, controller->get_collisionLayerMask());
    if (hits == nullptr || hits->GetLength() == 0)
        return nullptr;
    int32_t closest = 0;
    for (int32_t i = 0; i < hits->GetLength(); ++i)
    {
        if (CarriesNoGrabOrSlide((*hits)[i].get_collider()))
            return nullptr;
        // The hits are not taken to be sorted, so the topmost surface is found by distance. The
        // strict comparison keeps the earlier of two equal hits.
        if ((*hits)[i].get_distance() < (*hits)[closest].get_distance())
            closest = i;
    }
    const SE::RaycastHit& hit = (*hits)[closest];
    auto* anchor = ScriptNew<SE::GameObject>(Framework::Text("ledgeGrabAnchor"));
    SE::Transform* transform = anchor->get_transform();
    transform->set_position(Vector3(hit.get_point().x, hit.get_point().y, 0.0f));
    // As a child of the ledge the anchor follows a moving platform, and it is destroyed along with
    // it.
    transform->set_parent(hit.get_collider()->get_transform());
    m_ledgeGrabAnchor = transform;
    return transform;
}

// Bends the velocity along a ceiling that slopes down ahead, so that the hero slides under it
// instead of pressing into it.
void TobbinMovementAction::HandleMovingIntoSlopedCeiling()
{
    BaseController* controller = get_controller();
    const Vector2 velocity = get_velocity();
    // A hero falling at 45 degrees or steeper is left alone: with a sideways speed of 4, a
    // vertical speed of -3 passes and -4 does not.
    if (controller == nullptr || !(Held(ButtonCode::Left) || Held(ButtonCode::Right)) ||
        !(velocity.y > -std::fabs(velocity.x)) || !controller->get_hitAbove())
        return;
    const bool right = get_facingRight();
    ScriptArrayOf<SE::RaycastHit>* hits = controller->GetTopHits();
    const SE::RaycastHit* chosen = nullptr;
    for (int32_t i = 0; hits != nullptr && i < hits->GetLength(); ++i)
    {
        const SE::RaycastHit& hit = (*hits)[i];
        if (hit.get_collider() == nullptr)
            continue;
        const Vector3 normal = hit.get_normal();
        // The surface must face down and against the facing. Flat ceilings have a normal x of 0
        // and are passed over, as are slopes that rise ahead.
        const bool fits = right ? (normal.x < 0.0f && normal.y < 0.0f) : (normal.x > 0.0f && normal.y < 0.0f);
        if (!fits)
            continue;
        // Of several fitting hits the one furthest ahead counts, as the hero meets the slope
        // there.
        if (chosen == nullptr || (right ? hit.get_point().x > chosen->get_point().x : hit.get_point().x < chosen->get_point().x))
            chosen = &hit;
    }
    if (chosen == nullptr)
        return;
    const Vector3 normal = chosen->get_normal();
    // The normal turned a quarter about z, towards the facing.
    const Vector2 tangent = right ? Vector2(-normal.y, normal.x) : Vector2(normal.y, -normal.x);
    if (tangent.y > 0.0f)
    {
        SE::Debug::DrawRay(chosen->get_point(), normal);
        Framework::LogError(std::string("wat? facingRight: ") + (right ? "True" : "False") +
                            ", normal: " + Framework::Utf8(normal.ToString()));
        return;
    }
    const Vector2 down(0.0f, -1.0f);
    // Bends the path only if the slope points further down than the hero already moves. Facing
    // right, a normal of (-0.6, -0.8) gives the tangent (0.8, -0.6), 53 degrees from straight
    // down; a velocity of (4, 0) is at 90, so it becomes (4, -3). The sideways speed is kept, and
    // the division is sound because a fitting normal has y below 0, so tangent.x is not 0.
    if (Vector2::Angle(down, tangent) < Vector2::Angle(down, velocity))
        set_velocity(tangent * (velocity.x / tangent.x));
}
}

SCRIPT_MEMBERS(Corvane::Speck::TobbinMovementAction)
{
    // Registered as abstract, as it is a base for concrete actions and not one to place in a state
    // itself.
    builder.Abstract();
    SCRIPT_METHOD(DoUpdate);
    SCRIPT_METHOD(DoFixedUpdate);
    SCRIPT_METHOD(get_tobbinMovementController);
    SCRIPT_METHOD(UpdateFacing);
    SCRIPT_METHOD(ApplyTobbinGravity);
    SCRIPT_METHOD(CanWallJump);
    SCRIPT_METHOD(CanWallSlide);
    SCRIPT_METHOD(HandsHittingWall);
    SCRIPT_METHOD(FeetHittingWall);
    SCRIPT_METHOD(RightWallIsClosest);
    SCRIPT_METHOD(CanLedgeGrab);
    SCRIPT_METHOD(HandleMovingIntoSlopedCeiling);
    SCRIPT_METHOD(RedirectProjectile);
}
