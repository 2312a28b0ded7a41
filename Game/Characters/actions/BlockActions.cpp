/*
 * Lets the hero hold a block and walk it forwards or backwards through three state actions. The
 * grab action stores the block found by the movement controller in a class-wide reference, and the
 * push and pull actions read it from there, so a grab has to come first. Per-frame updates watch
 * the buttons and end the move, while fixed updates set the velocities of hero and block. Leaving
 * a push or pull stops the block and clears its marks. A pull also subscribes to an early fixed
 * step that places the block clear of the hero's box.
 */
#include "Game/Characters/actions/BlockActions.h"

#include "Game/Characters/DoodadFaces.h"
#include "Game/Characters/Tobbin.h"
#include "Game/Characters/TobbinAnimationController.h"
#include "Game/Framework/CvCallback.h"
#include "Game/Framework/FrameworkLog.h"
#include "Game/Framework/FrameworkText.h"
#include "Game/Framework/LogPrefixes.h"
#include "Game/Presentation/Anim.h"
#include "Game/Time/FixedUpdateService.h"
#include "Kits/StateKit/ActionAnnotations.h"
#include "Kits/StateKit/NamedVariable.h"
#include "ScriptEngine/ObjectModel.h"
#include "ScriptEngine/PhysicsTypes.h"
#include "ScriptEngine/Time.h"

namespace Corvane::Speck
{
namespace SE = RevazErevav;
using SE::Vector2;

namespace
{
// The cast is unchecked and relies on PullBlockAction passing itself as the target wherever this
// function is registered.
void CallKeepAway(const CvCallback& callback)
{
    static_cast<PullBlockAction*>(callback.target)->KeepAwayFromTobbin();
}

// Plays the named clip on the current form's art, or warns with the text.
void PlayBlockClip(TobbinMovementAction& action, StateWorks::StateKit::FsmString* name, const char* warning)
{
    // A null variable, one set to None and an empty text all end in the warning. A missing hero,
    // form or art is passed over silently further down.
    ScriptString* clip = name != nullptr && !name->get_IsNone() ? name->get_Value() : nullptr;
    if (clip == nullptr || Framework::Utf8(clip).empty())
    {
        Framework::LogWarning(Framework::RealTimeInBraces() + warning);
        return;
    }
    Tobbin* hero = action.get_tobbin();
    TobbinAnimationController* form = hero != nullptr ? hero->get_animationController() : nullptr;
    if (Anim* art = form != nullptr ? form->get_characterAnimation() : nullptr)
        art->Play(clip);
}
}

// The cast gives null both when nothing is held and when the held doodad is not a push block, so
// callers test the result.
IPushBlock* BasePushBlockAction::get_grabbedBlock()
{
    return dynamic_cast<IPushBlock*>(m_grabbedBlock.Get());
}

void BasePushBlockAction::set_grabbedBlock(IPushBlock* value)
{
    // The doodad is stored rather than the interface pointer, and the getter casts it back. As the
    // field is static, passing null drops the hold for all the block actions at once.
    m_grabbedBlock = value != nullptr ? value->get_doodad() : nullptr;
}

bool BasePushBlockAction::Touching(IPushBlock* block)
{
    SE::Collider* collider = block != nullptr ? block->get_doodad()->get_gameObject()->GetComponent<SE::Collider>() : nullptr;
    if (collider == nullptr)
        return false;
    const SE::Bounds blockBounds = collider->get_bounds();
    const SE::Bounds hero = get_controller()->get_bounds();
    // Edges that just meet do not count as overlap. With the hero's box from y 2 to 4, a block
    // from 0 to 2 fails here because 2 <= 2, while a block from 0 to 2.1 passes both tests. The
    // horizontal distance is not looked at.
    if (blockBounds.get_max().y <= hero.get_min().y)
        return false;
    return blockBounds.get_min().y < hero.get_max().y;
}

// ---------------------------------------------------------------------------------------------
// Grab

void GrabBlockAction::OnEnter()
{
    if (!get_controller()->get_hitBelow())
    {
        // A grab needs ground underfoot. Clearing the shared reference keeps a block from an
        // earlier grab from being taken up by a later push or pull, and leaves OnExit nothing to
        // unmark.
        set_grabbedBlock(nullptr);
        Finish();
        return;
    }
    IPushBlock* block = get_tobbinMovementController()->GetPushBlock();
    // Stored before the null test, so a failed search also replaces the block of an earlier grab.
    set_grabbedBlock(block);
    if (block == nullptr)
    {
        Framework::LogWarning(Framework::RealTimeInBraces() + "Could not find a PushBlock for Tobbin to grab.");
        Finish();
        return;
    }
    PlayGrabAnim();
    block->set_tobbinIsGrabbingMe(true);
}

void GrabBlockAction::PlayGrabAnim()
{
    PlayBlockClip(*this, m_grabAnimClipName, "Tobbin does not have his grab animation clip name set properly.");
}

bool GrabBlockAction::get_pushing()
{
    const bool right = get_facingRight();
    return (right && Held(ButtonCode::Right)) || (!right && Held(ButtonCode::Left));
}

// The mirror of get_pushing. With Left and Right held together both are true, and the order of the
// tests in DoUpdate decides.
bool GrabBlockAction::get_pulling()
{
    const bool right = get_facingRight();
    return (right && Held(ButtonCode::Left)) || (!right && Held(ButtonCode::Right));
}

void GrabBlockAction::DoUpdate()
{
    // The search is repeated each frame, so the grab ends when the block is no longer found, not
    // just when the button is let go.
    if (!Held(ButtonCode::Action) || get_tobbinMovementController()->GetPushBlock() == nullptr)
    {
        Finish();
        return;
    }
    if (get_pushing())
        Send(_push);
    else if (get_pulling())
        Send(_pull);
}

void GrabBlockAction::OnExit()
{
    // The mark goes but the reference stays, because the push and pull actions read it on entry
    // and set the mark again themselves.
    if (IPushBlock* block = get_grabbedBlock())
        block->set_tobbinIsGrabbingMe(false);
}

namespace
{
// Stops the block and clears its marks; the hero keeps only his vertical speed.
void LetGoOfTheBlock(BasePushBlockAction& action)
{
    // The hero's sideways speed is dropped even when no block is held any more. The shared
    // reference is left in place.
    action.set_velocity(Vector2(0.0f, action.get_velocity().y));
    if (IPushBlock* block = BasePushBlockAction::get_grabbedBlock())
    {
        block->set_velocity(Vector2(0.0f, 0.0f));
        block->set_tobbinIsCurrentlyMoving(false);
        block->set_tobbinIsGrabbingMe(false);
    }
}

// Each frame: the block's moving flag follows the ability; the move ends when Action or the
// direction is let go.
void KeepHolding(BasePushBlockAction& action, bool directionHeld)
{
    IPushBlock* block = BasePushBlockAction::get_grabbedBlock();
    if (block == nullptr)
    {
        action.Finish();
        return;
    }
    // Without the ability the flag stays false, though the hold itself goes on.
    block->set_tobbinIsCurrentlyMoving(action.get_tobbinCanMoveBlock());
    if (!TobbinMovementAction::Held(ButtonCode::Action) || !directionHeld)
    {
        block->set_velocity(Vector2(0.0f, 0.0f));
        action.Finish();
    }
}

// One fixed step of the engine's gravity along the hero's up axis plus `speed` along his right.
Vector2 WalkWithTheBlock(BaseController* controller, float speed)
{
    // The fall is one step's worth and does not build up, since the result replaces the old
    // velocity. For an upright hero with gravity -10, a step of 0.02 and speed 3, the result is
    // (3, -0.2).
    const float fall = SE::Time::get_deltaTime() * SE::Physics::get_gravity().y;
    return controller->get_up() * fall + controller->get_right() * speed;
}
}

// ---------------------------------------------------------------------------------------------
// Push

void PushBlockAction::OnEnter()
{
    IPushBlock* block = get_grabbedBlock();
    if (block == nullptr)
    {
        Framework::LogWarning(Framework::RealTimeInBraces() + "Could not find a PushBlock that Tobbin is grabbing.");
        Finish();
        return;
    }
    PlayBlockClip(*this, m_pushAnimClipName, "Tobbin does not have his push animation clip name set properly.");
    block->set_tobbinIsGrabbingMe(true);
}

void PushBlockAction::DoUpdate()
{
    KeepHolding(*this, get_playerInputTowardsFacing());
}

void PushBlockAction::DoFixedUpdate()
{
    BaseController* controller = get_controller();
    IPushBlock* block = get_grabbedBlock();
    // Touching returns false for a null block, so the block can be used without a further test
    // below this point.
    if (!controller->get_hitBelow() || !Touching(block) || get_tobbinMovementController()->GetPushBlock() == nullptr)
    {
        Finish();
        return;
    }
    // Without the ability the speed is 0: the push state lasts and gravity still applies, but
    // neither moves sideways.
    float speed = get_tobbinCanMoveBlock() ? get_tobbinMovementController()->get_movementSpeed() : 0.0f;
    if (!get_facingRight())
        speed = -speed;
    const Vector2 velocity = WalkWithTheBlock(controller, speed);
    set_velocity(velocity);
    // Both get the same velocity, so they advance together. This overwrites the block's own fall,
    // unlike in a pull.
    block->set_velocity(velocity);
}

void PushBlockAction::OnExit()
{
    LetGoOfTheBlock(*this);
}

// ---------------------------------------------------------------------------------------------
// Pull

void PullBlockAction::OnEnter()
{
    if (IPushBlock* block = get_grabbedBlock())
    {
        PlayPullAnim();
        block->set_tobbinIsGrabbingMe(true);
    }
    else
    {
        Framework::LogWarning(Framework::RealTimeInBraces() + "Could not find a block that Tobbin is grabbing.");
        Finish();
    }
    // Subscribed on both branches above; KeepAwayFromTobbin returns early when there is no block.
    // The flag records that a subscription exists for OnExit to remove.
    if (FixedUpdateService* service = get_fixedUpdateService())
    {
        service->add_EarlyFixedUpdate(CvCallback::Make(&CallKeepAway, this));
        m_keepingAway = true;
    }
}

void PullBlockAction::PlayPullAnim()
{
    PlayBlockClip(*this, m_pullAnimClipName, "Tobbin does not have his pull animation clip name set properly.");
}

void PullBlockAction::DoUpdate()
{
    KeepHolding(*this, get_playerInputOppositeFacing());
}

void PullBlockAction::DoFixedUpdate()
{
    BaseController* controller = get_controller();
    IPushBlock* block = get_grabbedBlock();
    if (!controller->get_hitBelow() || get_tobbinMovementController()->GetPushBlock() == nullptr || block == nullptr)
    {
        Finish();
        return;
    }
    const bool right = get_facingRight();
    // Behind means the side opposite the facing: the left when he faces right. A wall there brings
    // the speed to 0, so he does not back into it.
    const bool wallBehind = right ? controller->get_hitLeft() : controller->get_hitRight();
    const float speed = get_tobbinCanMoveBlock() && !wallBehind ? get_tobbinMovementController()->get_movementSpeed() : 0.0f;
    // The hero walks backwards; the block takes his horizontal speed and keeps its own fall.
    set_velocity(WalkWithTheBlock(controller, right ? -speed : speed));
    // Must follow the hero's set_velocity, because the horizontal speed is read back from him.
    block->set_velocity(Vector2(get_velocity().x, block->get_velocity().y));
}

void PullBlockAction::KeepAwayFromTobbin()
{
    IPushBlock* block = get_grabbedBlock();
    ICharacterController* blockBox = block != nullptr ? block->get_controller() : nullptr;
    BaseController* hero = get_controller();
    if (blockBox == nullptr || hero == nullptr)
        return;
    SE::Collider* collider = block->get_doodad()->get_gameObject()->GetComponent<SE::Collider>();
    if (collider == nullptr)
        return;
    const SE::Bounds heroBounds = hero->get_bounds();
    const float halfWidth = collider->get_bounds().get_extents().x;
    const Vector2 at = blockBox->get_position();
    // The block lies on the facing side, its centre a gap on each side plus its half width
    // beyond the hero's box.
    if (get_facingRight())
    {
        // With the hero's right edge at 5 and a half width of 1 the target is 6.002. A block at
        // 5.9 is moved there, while one at 6.1 stays, so a block that trails behind is not pulled
        // in by this step.
        const float target = heroBounds.get_max().x + kPullGap + halfWidth + kPullGap;
        if (at.x < target)
            blockBox->set_position(Vector2(target, at.y));
    }
    else
    {
        // The mirror case: with the hero's left edge at 2 and a half width of 1 the target is
        // 0.998, and a block further right than that is moved left. The height is kept.
        const float target = heroBounds.get_min().x - kPullGap - halfWidth - kPullGap;
        if (at.x > target)
            blockBox->set_position(Vector2(target, at.y));
    }
}

void PullBlockAction::OnExit()
{
    LetGoOfTheBlock(*this);
    if (m_keepingAway)
    {
        // The callback is built anew, so its function and target must be the same pair that
        // OnEnter registered.
        if (FixedUpdateService* service = get_fixedUpdateService())
            service->remove_EarlyFixedUpdate(CvCallback::Make(&CallKeepAway, this));
        m_keepingAway = false;
    }
}
}

SCRIPT_MEMBERS(Corvane::Speck::BasePushBlockAction)
{
    builder.Abstract();
}

SCRIPT_MEMBERS(Corvane::Speck::GrabBlockAction)
{
    SCRIPT_FIELD(m_grabAnimClipName);
}

SCRIPT_MEMBERS(Corvane::Speck::PushBlockAction)
{
    builder.Attribute<StateWorks::StateKit::ActionCategoryAttribute>("TobbinMovement");
    builder.Attribute<StateWorks::StateKit::TooltipAttribute>("Tobbin is pushing a block.");
    SCRIPT_FIELD(m_pushAnimClipName);
}

SCRIPT_MEMBERS(Corvane::Speck::PullBlockAction)
{
    builder.Attribute<StateWorks::StateKit::ActionCategoryAttribute>("TobbinMovement");
    builder.Attribute<StateWorks::StateKit::TooltipAttribute>("Tobbin is pulling a block.");
    SCRIPT_FIELD(m_pullAnimClipName);
    // Mirrors a live subscription, so it is kept out of the stored data.
    SCRIPT_FIELD(m_keepingAway).Private().NotSerialized();
}
