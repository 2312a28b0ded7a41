#include "Game/Characters/actions/BlockActions.h"

#include "Game/Characters/Tobbin.h"
#include "Game/Characters/TobbinAnimationController.h"
#include "Game/Doodads/PushBlock.h"
#include "Game/Presentation/Anim.h"
#include "Game/Time/FixedUpdateService.h"
#include "Kits/StateKit/NamedVariable.h"
#include "Platform/ScriptRuntime/ScriptFormatting.h"
#include "ScriptEngine/ObjectModel.h"
#include "ScriptEngine/PhysicsTypes.h"
#include "ScriptEngine/Time.h"

namespace Corvane::Speck
{
namespace SE = RevazErevav;
using SE::Vector2;

namespace
{
std::string BlockRealTime()
{
    return "{" + ScriptRuntime::FormatFloat(SE::Time::get_realtimeSinceStartup(), "") + "} ";
}

void CallKeepAway(const CvCallback& callback)
{
    static_cast<PullBlockAction*>(callback.target)->KeepAwayFromTobbin();
}

// Plays the named clip on the current form's art, or warns with the text.
void PlayBlockClip(TobbinMovementAction& action, StateWorks::StateKit::FsmString* name, const char* warning)
{
    ScriptString* clip = name != nullptr && !name->get_IsNone() ? name->get_Value() : nullptr;
    if (clip == nullptr || Framework::Utf8(clip).empty())
    {
        Framework::LogWarning(BlockRealTime() + warning);
        return;
    }
    Tobbin* hero = action.get_tobbin();
    TobbinAnimationController* form = hero != nullptr ? hero->get_animationController() : nullptr;
    if (Anim* art = form != nullptr ? form->get_characterAnimation() : nullptr)
        art->Play(clip);
}
}

bool BasePushBlockAction::Touching(PushBlock* block)
{
    SE::Collider* collider = block != nullptr ? block->get_gameObject()->GetComponent<SE::Collider>() : nullptr;
    if (collider == nullptr)
        return false;
    const SE::Bounds blockBounds = collider->get_bounds();
    const SE::Bounds hero = get_controller()->get_bounds();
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
        set_grabbedBlock(nullptr);
        Finish();
        return;
    }
    PushBlock* block = get_tobbinMovementController()->GetPushBlock();
    set_grabbedBlock(block);
    if (block == nullptr)
    {
        Framework::LogWarning(BlockRealTime() + "Could not find a PushBlock for Tobbin to grab.");
        Finish();
        return;
    }
    PlayGrabAnim();
    block->tobbinIsGrabbingMe = true;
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

bool GrabBlockAction::get_pulling()
{
    const bool right = get_facingRight();
    return (right && Held(ButtonCode::Left)) || (!right && Held(ButtonCode::Right));
}

void GrabBlockAction::DoUpdate()
{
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
    if (PushBlock* block = get_grabbedBlock())
        block->tobbinIsGrabbingMe = false;
}

// ---------------------------------------------------------------------------------------------
// Pull

void PullBlockAction::OnEnter()
{
    if (PushBlock* block = get_grabbedBlock())
    {
        PlayPullAnim();
        block->tobbinIsGrabbingMe = true;
    }
    else
    {
        Framework::LogWarning(BlockRealTime() + "Could not find a block that Tobbin is grabbing.");
        Finish();
    }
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
    PushBlock* block = get_grabbedBlock();
    if (block == nullptr)
    {
        Finish();
        return;
    }
    block->set_tobbinIsCurrentlyMoving(get_tobbinCanMoveBlock());
    if (!Held(ButtonCode::Action) || !get_playerInputOppositeFacing())
    {
        block->set_velocity(Vector2(0.0f, 0.0f));
        Finish();
    }
}

void PullBlockAction::DoFixedUpdate()
{
    BaseController* controller = get_controller();
    PushBlock* block = get_grabbedBlock();
    if (!controller->get_hitBelow() || get_tobbinMovementController()->GetPushBlock() == nullptr || block == nullptr)
    {
        Finish();
        return;
    }
    const bool right = get_facingRight();
    const bool wallBehind = right ? controller->get_hitLeft() : controller->get_hitRight();
    const float speed = get_tobbinCanMoveBlock() && !wallBehind ? get_tobbinMovementController()->get_movementSpeed() : 0.0f;
    ApplyNormalGravity(1.0f);
    set_velocity(Vector2(right ? -speed : speed, get_velocity().y));
    block->set_velocity(Vector2(get_velocity().x, block->get_velocity().y));
}

void PullBlockAction::KeepAwayFromTobbin()
{
    PushBlock* block = get_grabbedBlock();
    ICharacterController* blockBox = block != nullptr ? block->get_controller() : nullptr;
    BaseController* hero = get_controller();
    if (blockBox == nullptr || hero == nullptr)
        return;
    const SE::Bounds heroBounds = hero->get_bounds();
    const SE::Bounds blockBounds = blockBox->get_bounds();
    const Vector2 at = blockBox->get_position();
    // The block lies on the facing side; its near face stays a skin beyond the hero's.
    constexpr float kSkin = 0.001f;
    if (get_facingRight())
    {
        const float overlap = heroBounds.get_max().x + kSkin - blockBounds.get_min().x;
        if (overlap > 0.0f)
            blockBox->set_position(Vector2(at.x + overlap, at.y));
    }
    else
    {
        const float overlap = blockBounds.get_max().x - (heroBounds.get_min().x - kSkin);
        if (overlap > 0.0f)
            blockBox->set_position(Vector2(at.x - overlap, at.y));
    }
}

void PullBlockAction::OnExit()
{
    set_velocity(Vector2(0.0f, get_velocity().y));
    if (PushBlock* block = get_grabbedBlock())
    {
        block->set_velocity(Vector2(0.0f, 0.0f));
        block->set_tobbinIsCurrentlyMoving(false);
        block->tobbinIsGrabbingMe = false;
    }
    if (m_keepingAway)
    {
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

SCRIPT_MEMBERS(Corvane::Speck::PullBlockAction)
{
    SCRIPT_FIELD(m_pullAnimClipName);
    SCRIPT_FIELD(m_keepingAway).Private().NotSerialized();
}
