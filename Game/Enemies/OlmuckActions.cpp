/*
 * Walks an enemy forward, turns it at ledges, walls and the hero, and ties it to being pushed. The
 * walk is split in two: an early callback from the fixed update service decides whether to turn,
 * and OnFixedUpdate moves along whatever facing it finds. The two halves share only that facing,
 * and m_turnedAroundLastFrame carries hero contact from one early step to the next. The other two
 * actions use the enemy's PushBlock: one waits for the hero to grab it, the other keeps it enabled
 * while its state lasts.
 */
#include "Game/Enemies/OlmuckActions.h"

#include "Game/Characters/CharacterAnimationController.h"
#include "Game/Characters/CharacterSheet.h"
#include "Game/Characters/Npc.h"
#include "Game/Characters/NpcAction.h"
#include "Game/Characters/Tobbin.h"
#include "Game/Characters/TobbinStats.h"
#include "Game/Doodads/MovingPlatform.h"
#include "Game/Doodads/PushBlock.h"
#include "Game/Framework/CvCallback.h"
#include "Game/Framework/FrameworkLog.h"
#include "Game/Framework/FrameworkObjects.h"
#include "Game/Framework/FrameworkText.h"
#include "Game/Framework/LogPrefixes.h"
#include "Game/Framework/ServiceLocator.h"
#include "Game/Level/GameplayManager.h"
#include "Game/Presentation/Anim.h"
#include "Game/Time/FixedUpdateService.h"
#include "Kits/StateKit/Fsm.h"
#include "ScriptEngine/PhysicsTypes.h"
#include "ScriptEngine/Time.h"

namespace Corvane::Speck
{
namespace SE = RevazErevav;

namespace
{
void OlmuckEarlyStep(const CvCallback& callback)
{
    static_cast<OlmuckWalkAction*>(callback.target)->EarlyFixedUpdate();
}

// Looks for the hero on the collider's own object only, not on its parents.
bool IsHeroCollider(SE::Collider* collider)
{
    return collider != nullptr && collider->get_gameObject()->GetComponent<Tobbin>() != nullptr;
}
}

void OlmuckWalkAction::Awake()
{
    NpcAction::Awake();
    // OnFixedUpdate does all the moving, so the machine has to be asked for fixed updates.
    get_Fsm()->set_HandleFixedUpdate(true);
}

void OlmuckWalkAction::OnEnter()
{
    Npc* npc = get_parent();
    if (npc == nullptr)
    {
        Framework::LogError(Framework::RealTimeInBraces() + "OlmuckWalkAction has no Npc parent.");
        return;
    }
    // Neither problem stops the walk. Without a sheet the speed is 0: the enemy stays in place but
    // still falls and turns.
    if (!Framework::IsAlive(npc->animationController))
        Framework::LogError(Framework::RealTimeInBraces() + "OlmuckWalkAction cannot find the AnimationController of " +
                            Framework::Utf8(npc->get_gameObject()->get_name()) + ".");
    else if (npc->get_characterSheet() == nullptr)
        Framework::LogWarning(Framework::RealTimeInBraces() + "Missing a character sheet for " +
                              Framework::Utf8(npc->get_gameObject()->get_name()));
    // Otherwise the vertical speed left by an earlier state would go into the first Move.
    if (get_controller() != nullptr)
        set_velocity(SE::Vector2::get_zero());
    m_movingPlatform = npc->GetComponentInChildren<MovingPlatform>();
    m_turnedAroundLastFrame = false;
    if (ServiceLocator::get_Get() != nullptr)
        if (FixedUpdateService* service = get_fixedUpdateService())
        {
            service->add_EarlyFixedUpdate(CvCallback::Make(&OlmuckEarlyStep, this));
            m_subscribed = true;
        }
}

void OlmuckWalkAction::OnExit()
{
    NpcAction::OnExit();
    // The locator or the service may already be gone when the state ends; the flag is cleared in
    // either case, ready for the next entry.
    if (m_subscribed && ServiceLocator::get_Get() != nullptr)
        if (FixedUpdateService* service = get_fixedUpdateService())
            service->remove_EarlyFixedUpdate(CvCallback::Make(&OlmuckEarlyStep, this));
    m_subscribed = false;
}

void OlmuckWalkAction::DoUpdate()
{
    Anim* art = ArtOrNull();
    if (art != nullptr && !IsUnset(m_clipName))
        art->PlayIfNotPlaying(m_clipName->get_Value());
}

// Both halves of the step ask this first. It also vouches for the controller, which they then use
// without a null test.
bool OlmuckWalkAction::Skipped()
{
    return GameplayManager::get_instance() == nullptr || GameplayManager::IsGameplayPaused() ||
           get_controller() == nullptr;
}

void OlmuckWalkAction::OnFixedUpdate()
{
    if (Skipped())
        return;
    BaseController* controller = get_controller();
    // Comes before Move, which takes its vertical part from the velocity that gravity works on.
    ApplyNormalGravity(1.0f);
    Npc* npc = get_parent();
    CharacterSheet* sheet = npc != nullptr ? npc->get_characterSheet() : nullptr;
    float speed = sheet != nullptr ? sheet->speed : 0.0f;
    // The sign comes from the facing, and an x of exactly 0 counts as left. With speed 2 and a
    // step of 0.02 seconds the enemy moves 0.04 to the right or -0.04 to the left.
    if (controller->get_right().x <= 0.0f)
        speed = -speed;
    const float step = SE::Time::get_fixedDeltaTime();
    controller->Move(SE::Vector2(speed * step, controller->get_velocity().y * step));
    // Riders get the horizontal part only; the enemy's fall is not passed on.
    if (Framework::IsAlive(m_movingPlatform))
        m_movingPlatform->MoveCharacters(SE::Vector2(speed * step, 0.0f));
}

bool OlmuckWalkAction::HitBoundary()
{
    BaseController* controller = get_controller();
    // In the air nothing is a boundary. Without this the missing floor would read as a ledge and
    // turn the enemy on each step of a fall.
    if (controller == nullptr || !controller->get_hitBelow())
        return false;
    // No floor under the leading side is a ledge; only with floor there does a wall decide.
    if (!controller->HitBelowRight(controller->get_collisionLayerMask()))
        return true;
    return controller->get_hitRight();
}

bool OlmuckWalkAction::TobbinIsOnTop()
{
    BaseController* controller = get_controller();
    RaycastHitArray* hits = controller != nullptr ? controller->GetTopHits() : nullptr;
    for (int32_t i = 0; hits != nullptr && i < hits->GetLength(); ++i)
        if (IsHeroCollider((*hits)[i].get_collider()))
            return true;
    return false;
}

void OlmuckWalkAction::TurnAround()
{
    // Negating right, say from (1, 0, 0) to (-1, 0, 0), is the whole turn, since the walk takes
    // its direction from there.
    if (Npc* npc = get_parent())
        npc->get_transform()->set_right(npc->get_transform()->get_right() * -1.0f);
}

void OlmuckWalkAction::EarlyFixedUpdate()
{
    if (Skipped())
        return;
    // Done before the hero test, so the hits below are gathered after any turn at a boundary.
    if (HitBoundary())
        TurnAround();
    RaycastHitArray* hits = get_controller()->GetRightHits(kFrontReach, kHeroBodyMask);
    if (hits == nullptr || hits->GetLength() == 0)
    {
        m_turnedAroundLastFrame = false;
        return;
    }
    Tobbin* hero = get_tobbin();
    const bool big = hero != nullptr && hero->get_stats() != nullptr && hero->get_stats()->get_level() > 1;
    for (int32_t i = 0; i < hits->GetLength(); ++i)
    {
        // A hero of level 1 standing on top is ignored even if the front hits include him; from
        // level 2 on he counts there too.
        if (!IsHeroCollider((*hits)[i].get_collider()) || (!big && TobbinIsOnTop()))
            continue;
        // The first step with contact turns the enemy and sets the flag. If the hero is still hit
        // on the next step, turning didn't help and the event goes out; a step without contact
        // clears the flag, and the next contact turns again.
        if (m_turnedAroundLastFrame)
            get_Fsm()->Event(Framework::Text("tobbinOn"));
        else
        {
            m_turnedAroundLastFrame = true;
            TurnAround();
        }
        // One counted hit settles the step, so several colliders of the hero can't turn the enemy
        // twice.
        return;
    }
    m_turnedAroundLastFrame = false;
}

void OnOlmuckPushedAction::OnEnter()
{
    NpcAction::OnEnter();
    Npc* npc = get_parent();
    pushBlock = npc != nullptr ? npc->GetComponent<PushBlock>() : nullptr;
}

void OnOlmuckPushedAction::DoUpdate()
{
    // The grab is polled, so an enemy without a PushBlock just stays in the state.
    if (Framework::IsAlive(pushBlock) && pushBlock->tobbinIsGrabbingMe)
        EndWith(this, onOlmuckPushedEvent);
}

void SpikeyStunnablePushOn::OnEnter()
{
    Npc* npc = get_parent();
    m_attachedBlock = npc != nullptr ? npc->GetComponent<PushBlock>() : nullptr;
    if (Framework::IsAlive(m_attachedBlock))
        m_attachedBlock->set_enabled(true);
    // Finishing doesn't switch the block off again; it stays enabled until OnExit.
    Finish();
}

void SpikeyStunnablePushOn::OnExit()
{
    // The block ends up disabled even if it was enabled before the state began, as its earlier
    // setting isn't kept.
    if (Framework::IsAlive(m_attachedBlock))
        m_attachedBlock->set_enabled(false);
}
}

SCRIPT_MEMBERS(Corvane::Speck::OlmuckWalkAction)
{
    SCRIPT_FIELD(m_clipName);
    SCRIPT_FIELD(m_movingPlatform).Private().NotSerialized();
    SCRIPT_FIELD(m_turnedAroundLastFrame).Private().NotSerialized();
}
SCRIPT_MEMBERS(Corvane::Speck::OnOlmuckPushedAction)
{
    SCRIPT_FIELD(onOlmuckPushedEvent);
    SCRIPT_FIELD(pushBlock).Private().NotSerialized();
}
SCRIPT_MEMBERS(Corvane::Speck::SpikeyStunnablePushOn)
{
    SCRIPT_FIELD(m_attachedBlock).Private().NotSerialized();
    SCRIPT_FIELD(m_originalLayer).Private().NotSerialized();
}
