/*
 * Keeps the hero hanging from a ledge and then throws him up over its edge. Entry measures how far
 * his hands lie above his position, the fixed step holds him that far below the anchor, and the
 * frame update watches the ledge and the buttons. The hang ends by sending the state machine an
 * event, while the climb finishes by itself once it has gone far enough or stops rising. A
 * platform given the hero's controller on entry has to lose it on exit, so those two calls must
 * stay paired.
 */
#include "Game/Characters/actions/LedgeActions.h"

#include <cmath>
#include <limits>

#include "Game/Characters/LedgePlatform.h"
#include "Game/Characters/controllers/CharacterControllerHelper.h"
#include "Game/Framework/CvUtils.h"
#include "Game/Framework/FrameworkErrors.h"
#include "Game/Framework/FrameworkLog.h"
#include "Game/Framework/FrameworkObjects.h"
#include "Game/Framework/FrameworkText.h"
#include "Game/Framework/LogPrefixes.h"
#include "Game/Math/Kinematics.h"
#include "Game/Presentation/Anim.h"
#include "Kits/BoneAnimation/BoneAnimation.h"
#include "Kits/StateKit/NamedVariable.h"
#include "ScriptEngine/ObjectModel.h"
#include "ScriptEngine/PhysicsTypes.h"
#include "ScriptEngine/Time.h"
#include "ScriptEngine/Transform.h"

namespace Corvane::Speck
{
namespace SE = RevazErevav;
using SE::Vector2;

namespace
{
// The smallest positive float: "exactly there" for the hanging position.
constexpr float kSmallestFloat = std::numeric_limits<float>::denorm_min();

// The nearest ledge platform on the anchor's object or its parents. The engine's parent lookup
// matches script classes alone, not the interfaces they implement, so the walk is done here.
ILedgePlatform* LedgePlatformOf(SE::Transform* anchor)
{
    for (SE::Transform* at = anchor; at != nullptr; at = at->get_parent())
        if (ILedgePlatform* platform = CvUtils::GetComponent<ILedgePlatform>(at))
            return platform;
    return nullptr;
}

// No variable, none, no text and empty text all come back as null, so callers have one case to
// test. The hands bone's name goes through here as well.
ScriptString* LedgeClipName(StateWorks::StateKit::FsmString* name)
{
    if (name == nullptr || name->get_IsNone() || name->get_Value() == nullptr || Framework::Utf8(name->get_Value()).empty())
        return nullptr;
    return name->get_Value();
}

// Plays the clip when the art has it; otherwise the ledge clip warning.
void PlayLedgeClip(CharacterAction& action, StateWorks::StateKit::FsmString* name)
{
    ScriptString* clip = LedgeClipName(name);
    Anim* art = clip != nullptr ? action.get_characterAnimation() : nullptr;
    if (art != nullptr && art->HasClip(clip))
        art->Play(clip);
    else
        Framework::LogWarning(Framework::RealTimeStamp() + " Tobbin does not have his ledge grab animation set correctly.");
}
}

// ---------------------------------------------------------------------------------------------
// Hanging

void LedgeGrabAction::OnEnter()
{
    PlayLedgeGrabAnimation();
    // Has to come before the target is asked for, which subtracts this offset; otherwise the
    // offset of an earlier hang would be used.
    m_verticalOffset = FindVerticalOffset();
    const float targetY = get_targetPosition().y;
    const float y = get_position().y;
    const float vy = get_velocity().y;
    // Speed leading away from the hanging height is dropped, speed towards it is kept: at y = 3
    // with a target of 2.5, a vy of 4 goes and a vy of -4 stays.
    if ((vy > 0.0f && targetY < y) || (vy < 0.0f && targetY > y))
        RemoveVerticalVelocity();
    AnnounceToWeightedPlatforms(true);
}

void LedgeGrabAction::OnExit()
{
    TobbinMovementAction::OnExit();
    AnnounceToWeightedPlatforms(false);
}

void LedgeGrabAction::AnnounceToWeightedPlatforms(bool add)
{
    // Works from the remembered platform, not from the anchor, which may have changed or gone by
    // now. The platform may have been destroyed too, hence the test before the call.
    if (!add)
    {
        if (Framework::IsAlive(dynamic_cast<SE::Object*>(m_weightedTilemap)))
            m_weightedTilemap->RemoveObject(get_controller());
        m_weightedTilemap = nullptr;
        return;
    }
    SE::Transform* anchor = get_ledgeGrabAnchor();
    m_weightedTilemap = LedgePlatformOf(anchor);
    if (m_weightedTilemap != nullptr)
        m_weightedTilemap->AddObject(get_controller());
}

void LedgeGrabAction::PlayLedgeGrabAnimation()
{
    PlayLedgeClip(*this, m_ledgeGrabClipName);
}

float LedgeGrabAction::FindVerticalOffset()
{
    ScriptString* boneName = LedgeClipName(m_ledgeBoneName);
    if (boneName == nullptr)
        return 0.0f;
    Anim* art = get_characterAnimation();
    auto* bones = art != nullptr ? art->get_gameObject()->GetComponent<ZiruvoZedez::BoneAnimation>() : nullptr;
    if (bones == nullptr)
    {
        Framework::LogWarning(Framework::RealTimeStamp() + " Missing ZiruvoZedez BoneAnimation.");
        return 0.0f;
    }
    SE::Transform* bone = bones->GetBoneTransform(boneName);
    if (bone == nullptr)
    {
        Framework::LogWarning(Framework::RealTimeStamp() + " Missing Ledge bone on Tobbin's animation.");
        return 0.0f;
    }
    // Measured once per hang, not followed as the clip moves the bone. With the bone at 5.2 and
    // the hero at 4 it is 1.2, and an anchor at 10 then puts him at 8.8.
    return bone->get_position().y - get_position().y;
}

Vector2 LedgeGrabAction::get_targetPosition()
{
    SE::Transform* anchor = get_ledgeGrabAnchor();
    // Without a living anchor the offset is added and taken off again, so the target is where the
    // hero already is and nothing pulls him.
    const float anchorY = Framework::IsAlive(anchor) ? anchor->get_position().y : get_position().y + m_verticalOffset;
    return Vector2(get_position().x, anchorY - m_verticalOffset);
}

void LedgeGrabAction::DoUpdate()
{
    // A ledge destroyed while the hero hangs takes its anchor along: the hero would hang in the air
    // with nothing to hold, so it drops him like a ledge switched off.
    SE::Transform* anchor = get_ledgeGrabAnchor();
    if (!Framework::IsAlive(anchor))
    {
        Send(_fallingEvent);
        return;
    }
    // Asked every frame, so losing the ability during the hang drops the hero.
    if (HasAbility("ledgeGrab"))
        ProcessInput();
    else
        Send(_fallingEvent);
    // The anchor's parent is taken as the ledge. An anchor without one leaves nothing more to
    // watch, and a ledge without a collider is judged by being active alone.
    SE::Transform* ledge = anchor->get_parent();
    if (ledge == nullptr)
        return;
    SE::Collider* collider = ledge->GetComponent<SE::Collider>();
    if ((collider != nullptr && !collider->get_enabled()) || !ledge->get_gameObject()->get_activeInHierarchy())
        Send(_fallingEvent);
}

// At most one press is handled per frame, in the order action, jump, up, down, since the earlier
// branches return.
void LedgeGrabAction::ProcessInput()
{
    if (!get_allowInput())
        return;
    if (Pressed(ButtonCode::Action))
    {
        if (!InteractIfInReach())
            Send(_airAttack);
        return;
    }
    if (Pressed(ButtonCode::Jump))
    {
        if (get_playerInputOppositeFacing())
        {
            set_facingRight(!get_facingRight());
            Send(_wallJumpEvent);
        }
        else
        {
            Send(_jumpEvent);
        }
        return;
    }
    if (Pressed(ButtonCode::Up) || get_playerInputTowardsFacingDown())
    {
        Send(_pull);
        return;
    }
    if (Pressed(ButtonCode::Down))
    {
        Framework::LogInfo(std::to_string(SE::Time::get_frameCount()) + " Down button pressed. Going from ledge grab to sliding.");
        Send(_wallSlideEvent);
    }
}

void LedgeGrabAction::DoFixedUpdate()
{
    BaseController* controller = Framework::Required(get_controller());
    const Vector2 target = get_targetPosition();
    const Vector2 offset = target - get_position();
    if (Vector2::SqrMagnitude(offset) > kSmallestFloat)
    {
        controller->set_position(target);
        const float speed = get_tobbinMovementController()->get_movementSpeed();
        // The target shares the hero's x, so this comes out as 0 and the height is all that is
        // corrected.
        const float x = std::fabs(offset.x) < kSmallestFloat ? 0.0f : (offset.x > 0.0f ? speed : -speed);
        float y = 0.0f;
        if (std::fabs(offset.y) >= kSmallestFloat)
        {
            // Gravity's pull for one frame, taken towards the hanging height.
            const float pull = std::fabs(SE::Physics::get_gravity().y * SE::Time::get_deltaTime());
            // For a gravity of -20 and a step of 0.02 s the pull is 0.4, added upwards when the
            // hero was below the target. The offset is the one from before the move above.
            y = get_velocity().y + (offset.y <= 0.0f ? -pull : pull);
        }
        set_velocity(Vector2(x, y));
        // Once the box counts as close the speed is cleared, or the pull would add up step after
        // step while he hangs.
        if (CharacterControllerHelper::ControllerIsClose(controller, target))
            set_velocity(Vector2(0.0f, 0.0f));
    }
    if (controller->get_hitBelow())
    {
        set_velocity(Vector2(0.0f, 0.0f));
        PlayAnimation(Framework::Text("land"));
        Send(_landEvent);
    }
    else if (controller->get_hitAbove())
    {
        set_velocity(Vector2(0.0f, 0.0f));
        Send(_wallSlideEvent);
    }
}

// ---------------------------------------------------------------------------------------------
// Climbing

void LedgePullUpAction::OnEnter()
{
    PlayLedgePullUpAnim();
    const float speed = get_tobbinMovementController()->get_movementSpeed();
    const float rise = m_pullUpTargetDisplacement != nullptr ? m_pullUpTargetDisplacement->get_Value().y : 0.0f;
    // The modifier of 1 has to match the gravity applied in DoFixedUpdate, or the throw would miss
    // its height. The displacement's x does not change the sideways speed; it tells DoUpdate how
    // far to go.
    set_velocity(Vector2(get_facingRight() ? speed : -speed, Kinematics::GetInitialVerticalVelocity(rise, 1.0f)));
    m_startPosition = get_position();
}

void LedgePullUpAction::PlayLedgePullUpAnim()
{
    PlayLedgeClip(*this, m_ledgePullUpClipName);
}

void LedgePullUpAction::DoFixedUpdate()
{
    ApplyNormalGravity(1.0f);
}

void LedgePullUpAction::DoUpdate()
{
    if (get_allowInput() && Pressed(ButtonCode::Devo))
    {
        Send(_devoAttack);
        return;
    }
    const float forward = m_pullUpTargetDisplacement != nullptr ? m_pullUpTargetDisplacement->get_Value().x : 0.0f;
    const float x = get_position().x;
    // From x = 5 with a forward distance of 1.5, the climb ends beyond 6.5 facing right and below
    // 3.5 facing left.
    if (get_facingRight() && x > m_startPosition.x + forward)
    {
        Framework::LogInfo(Framework::RealTimeStamp() + " Pull up moved far enough right. Finishing.");
        Finish();
    }
    else if (!get_facingRight() && x < m_startPosition.x - forward)
    {
        Framework::LogInfo(Framework::RealTimeStamp() + " Pull up moved far enough left. Finishing.");
        Finish();
    }
    else if (get_velocity().y <= 0.0f)
    {
        // The top of the throw ends the climb even when the hero has not gone the distance.
        Finish();
    }
}
}

SCRIPT_MEMBERS(Corvane::Speck::LedgeGrabAction)
{
    SCRIPT_FIELD(m_ledgeGrabClipName);
    SCRIPT_FIELD(m_ledgeBoneName);
    SCRIPT_FIELD(m_verticalOffset).Private().NotSerialized();
    SCRIPT_FIELD(m_weightedTilemap).Private().NotSerialized();
    SCRIPT_METHOD(AnnounceToWeightedPlatforms);
}

SCRIPT_MEMBERS(Corvane::Speck::LedgePullUpAction)
{
    SCRIPT_FIELD(m_ledgePullUpClipName);
    SCRIPT_FIELD(m_pullUpTargetDisplacement);
    SCRIPT_FIELD(m_startPosition).Private().NotSerialized();
}
