/*
 * Runs one form of the hero from the copying of its art to its destruction. Init makes the copy
 * and leaves the form switched off; ActivateAnimController and DeactivateAnimController then
 * switch the art, the hit box and the component itself together. The component's enabled flag
 * marks the live form, and pause events are ignored without it. The clip methods test that the
 * copy is alive before they use it, so a form whose prefab failed to copy stays silent. Hits
 * travel the other way: the copy's bone colliders call HandleTrigger, which raises the two attack
 * events for their listeners.
 */
#include "Game/Characters/TobbinAnimationController.h"

#include "Game/Characters/GotHitColorTween.h"
#include "Game/Characters/HitBox.h"
#include "Game/Characters/MovementController.h"
#include "Game/Characters/Projectile.h"
#include "Game/Characters/Tobbin.h"
#include "Game/Events/EventBus.h"
#include "Game/Framework/FrameworkCasts.h"
#include "Game/Framework/FrameworkLog.h"
#include "Game/Framework/FrameworkObjects.h"
#include "Game/Framework/FrameworkReflection.h"
#include "Game/Framework/FrameworkText.h"
#include "Game/Framework/LogPrefixes.h"
#include "Kits/BoneAnimation/AnimationBone.h"
#include "Kits/BoneAnimation/BoneAnimation.h"
#include "ScriptEngine/Time.h"
#include "ScriptEngine/Transform.h"
#include "ScriptEngine/TypedLookups.h"

namespace Corvane::Speck
{
namespace
{
// Both casts are unchecked, so this function may only be registered for PauseEvent and with a
// TobbinAnimationController as its target.
void CallHandlePauseEvent(ScriptObject* target, ScriptObject* record)
{
    static_cast<TobbinAnimationController*>(target)->HandlePauseEvent(static_cast<PauseEvent*>(record));
}

// The method is looked up by its name on the first call and kept for all forms. Renaming
// HandleTrigger means changing this text and its SCRIPT_METHOD entry as well.
const ScriptMethod* HandleTriggerMethod()
{
    static const ScriptMethod* method = Framework::OwnMethodNamed(ScriptClassOf<TobbinAnimationController>(), "HandleTrigger");
    return method;
}

}

void TobbinAnimationController::Awake()
{
    EventBus::get_instance()->AddListener<PauseEvent>(EventBusHandler::Make(&CallHandlePauseEvent, this));
}

// Builds its handler from the same function and target as Awake, so that the two describe the same
// listener. Change one and the other has to follow.
void TobbinAnimationController::OnDestroy()
{
    EventBus::get_instance()->RemoveListener<PauseEvent>(EventBusHandler::Make(&CallHandlePauseEvent, this));
}

// The order matters: the copy has to exist before DeactivateAnimController can pause it and switch
// it off. A second call reuses the living copy, so its triggers are not registered twice, but it
// also switches off a form that was live. The hero and the materials passed in are not used.
void TobbinAnimationController::Init(Tobbin*, MovementController* movementController,
                                     ScriptArrayOf<RevazErevav::Material*>*)
{
    if (m_initialized)
        Framework::LogWarning(Framework::RealTimeInBraces() + "TobbinAnimationController " + Framework::Utf8(get_name()) +
                              " has already been initialized. Why is it getting initialized again?");
    m_movementController = movementController;
    InstantiateAnim();
    DeactivateAnimController();
    m_initialized = true;
}

// A living copy is only made visible again. When the prefab is missing or the copy is not a
// CvAnim, characterAnimation stays without a living object, and the other methods skip their work
// on the art.
void TobbinAnimationController::InstantiateAnim()
{
    if (Framework::IsAlive(characterAnimation))
    {
        characterAnimation->set_isHidden(false);
        return;
    }
    auto* copy = Framework::IsAlive(m_characterAnimationPrefab)
                     ? FrameworkViewAs<CvAnim>(RevazErevav::Object::Instantiate(m_characterAnimationPrefab))
                     : nullptr;
    if (copy == nullptr)
    {
        Framework::LogWarning(Framework::RealTimeAndBlank() + "Error instantiating animation prefab for " +
                              Framework::Utf8(get_name()));
        return;
    }
    characterAnimation = copy;
    RevazErevav::Transform* art = copy->PrefabPoolable::get_transform();
    // Position and scale are reset under the form's own transform, whatever the prefab holds; the
    // rotation is not touched here. Mirroring happens one level higher, on the parent of the form,
    // so it does not disturb these values.
    art->SetParent(PrefabPoolable::get_transform(), false);
    art->set_localPosition(RevazErevav::Vector3(0.0f, 0.0f, 0.0f));
    art->set_localScale(RevazErevav::Vector3(1.0f, 1.0f, 1.0f));
    // Only one BoneAnimation of the copy gets the trigger delegate, while TurnOffBoneColliders
    // goes through all of them.
    if (auto* bones = copy->PrefabPoolable::get_gameObject()->GetComponentInChildren<ZiruvoZedez::BoneAnimation>())
        bones->RegisterColliderTriggerDelegate(
            ScriptDelegateCreate<ZiruvoZedez::ColliderTriggerDelegate>(this, HandleTriggerMethod()));
    if (Framework::IsAlive(m_gotHitColorTween))
        m_gotHitColorTween->Init(copy);
}

// A form that was not initialized is reported, but the method goes on. The early return for a
// missing controller comes before any change, so the form then keeps its earlier state, enabled
// flag included.
void TobbinAnimationController::ActivateAnimController()
{
    if (!m_initialized)
        Framework::LogError(Framework::RealTimeInBraces() + "TobbinAnimationController should be initialized before activating.");
    // A form is sized to the hero's controller, so without the whole chain nothing is switched: the
    // warning names the first missing link.
    Tobbin* hero = Tobbin::get_instance();
    MovementController* movement = Framework::IsAlive(hero) ? hero->get_tobbinMovementController() : nullptr;
    BaseController* controller = Framework::IsAlive(movement) ? movement->get_controller() : nullptr;
    if (!Framework::IsAlive(controller))
    {
        const char* missing = !Framework::IsAlive(hero)       ? "Tobbin.instance is null"
                              : !Framework::IsAlive(movement) ? "Tobbin.instance.tobbinMovementController is null."
                                                              : "Tobbin.instance.tobbinMovementController.controller is null.";
        Framework::LogWarning(Framework::RealTimeAndBlank() + "TobbinAnimationController cannot find Tobbin." + missing);
        return;
    }
    const float height = m_controllerHeight;
    // The form stores a radius and the controller takes a full width: a radius of 0.5 gives a
    // width of 1.
    controller->set_width(2.0f * m_controllerRadius);
    controller->set_height(height);
    // Called once both sizes are set, so that it works on the controller in its new shape.
    controller->Unstick();
    if (Framework::IsAlive(m_feetCollider))
    {
        // The feet box covers the lowest 33 percent of the body, and its centre lies half of that
        // (0.165) above the bottom. For a height of 2 the box is 0.66 high with its centre at
        // -0.67, so it reaches from -1 up to -0.34. Size and centre have to change together, or
        // the box leaves the feet.
        m_feetCollider->set_size(RevazErevav::Vector3(2.0f * m_controllerRadius, 0.33f * height, 100.0f));
        m_feetCollider->set_center(RevazErevav::Vector3(0.0f, -0.5f * height + 0.165f * height, 0.0f));
    }
    if (Framework::IsAlive(hero->offset))
    {
        RevazErevav::Vector3 local = hero->offset->get_localPosition();
        // Moves the offset to the bottom of the body, -1 for a height of 2, and keeps its x and z.
        local.y = -0.5f * height;
        hero->offset->set_localPosition(local);
    }
    if (Framework::IsAlive(characterAnimation))
    {
        characterAnimation->Pause(false);
        characterAnimation->PrefabPoolable::get_gameObject()->SetActive(true);
    }
    if (Framework::IsAlive(m_hitBox))
        m_hitBox->Disable(false);
    set_enabled(true);
}

// Also runs from Init, when the copy may have failed or no hit box is set, hence the checks. The
// art is both paused and switched off, and ActivateAnimController undoes both.
void TobbinAnimationController::DeactivateAnimController()
{
    set_enabled(false);
    if (Framework::IsAlive(characterAnimation))
    {
        characterAnimation->Pause(true);
        characterAnimation->PrefabPoolable::get_gameObject()->SetActive(false);
    }
    if (Framework::IsAlive(m_hitBox))
        m_hitBox->Disable(true);
}

// Destroys the whole object of the copy, not just its animation component. Clearing the pointer
// lets a later InstantiateAnim make a new copy.
void TobbinAnimationController::Exit()
{
    if (Framework::IsAlive(characterAnimation))
        RevazErevav::Object::Destroy(characterAnimation->PrefabPoolable::get_gameObject());
    characterAnimation = nullptr;
}

// A clip that is already playing returns at once, whatever playIfNotPlaying says, and leaves the
// recorded name and length alone. A missing clip is only warned about, so both values still
// describe the last movement clip that was started.
void TobbinAnimationController::PlayMovementAnimation(ScriptString* clipName, bool playIfNotPlaying)
{
    if (!Framework::IsAlive(characterAnimation) || characterAnimation->IsPlaying(clipName))
        return;
    if (!characterAnimation->HasClip(clipName))
    {
        Framework::LogWarning(Framework::EngineTimePrefix() + "Cannot find clip " + Framework::Utf8(clipName) + " on " +
                              Framework::Utf8(characterAnimation->PrefabPoolable::get_gameObject()->get_name()));
        return;
    }
    currentMovementClipName = clipName;
    totalMovementAnimationTime = characterAnimation->GetLength(clipName);
    if (playIfNotPlaying)
        characterAnimation->PlayIfNotPlaying(clipName);
    else
        characterAnimation->Play(clipName);
}

// Leaves currentMovementClipName and totalMovementAnimationTime as they are, since those follow
// movement clips only. The warning also appears when there is no living copy, not only when the
// clip is missing.
void TobbinAnimationController::PlayCinemaAnimation(ScriptString* clipName)
{
    if (Framework::IsAlive(characterAnimation) && characterAnimation->HasClip(clipName))
    {
        Framework::LogInfo(Framework::RealTimeInBraces() + "playing animation " + Framework::Utf8(clipName));
        characterAnimation->Play(clipName);
        return;
    }
    Framework::LogWarning(Framework::RealTimeInBraces() + "Could not play animation clip " +
                          Framework::Utf8(clipName) + " because the clip does not exist.");
}

// Writes the scale only when its sign disagrees with the facing. At x = 1 and facing left it
// becomes (-1, 1, 1); at x = 2 and facing right it stays as it is. A zero x passes either test, so
// it is always replaced by a real facing.
void TobbinAnimationController::FaceRightOrLeft()
{
    if (!Framework::IsAlive(m_movementController))
        return;
    RevazErevav::Transform* mirror = PrefabPoolable::get_transform()->get_parent();
    if (mirror == nullptr)
        return;
    const float x = mirror->get_localScale().x;
    if (m_movementController->get_facingRight() && x <= 0.0f)
        mirror->set_localScale(RevazErevav::Vector3(1.0f, 1.0f, 1.0f));
    else if (!m_movementController->get_facingRight() && x >= 0.0f)
        mirror->set_localScale(RevazErevav::Vector3(-1.0f, 1.0f, 1.0f));
}

// Clip and flash are independent: art without a "getHit" clip still flashes, and a form without
// the tween still plays the clip.
void TobbinAnimationController::GetHit()
{
    ScriptString* clip = Framework::Text("getHit");
    if (Framework::IsAlive(characterAnimation) && characterAnimation->HasClip(clip))
        characterAnimation->Play(clip);
    Tobbin* hero = Tobbin::get_instance();
    if (Framework::IsAlive(m_gotHitColorTween) && hero != nullptr)
        m_gotHitColorTween->IndicateGotHit(hero->get_totalInvulnerabilityTime());
}

// Goes straight to the copy, so the recorded movement clip and its length do not change.
void TobbinAnimationController::Walk()
{
    if (Framework::IsAlive(characterAnimation))
        characterAnimation->PlayIfNotPlaying(Framework::Text("walk"));
}

// Listens only to bone colliders tagged "attack"; other tags and events without another collider
// are dropped.
void TobbinAnimationController::HandleTrigger(ZiruvoZedez::ColliderTriggerEvent* colliderEvent)
{
    if (colliderEvent == nullptr || Framework::Utf8(colliderEvent->tag) != _attackTriggerTag ||
        !colliderEvent->otherCollider)
        return;
    // The two lookups are separate, so a collider carrying both a HitBox and a Projectile raises
    // both events, the hit box first.
    if (auto* hit = colliderEvent->otherCollider->GetComponent<HitBox>())
        DispatchAnimationAttackHasHit(hit);
    if (auto* projectile = colliderEvent->otherCollider->GetComponent<Projectile>())
        DispatchAnimationAttackHasHitProjectile(projectile);
}

void TobbinAnimationController::TurnOffBoneColliders()
{
    if (!Framework::IsAlive(characterAnimation))
        return;
    // Inactive parts too: a form switched off mid-swing must not come back with its box on.
    auto* characters =
        characterAnimation->PrefabPoolable::get_gameObject()->GetComponentsInChildren<ZiruvoZedez::BoneAnimation>(true);
    for (ZiruvoZedez::BoneAnimation* character : *characters)
    {
        // A part without a bone source has no bones to go through, and single entries of the list
        // may be null too.
        if (character->mBoneSource == nullptr)
            continue;
        for (ZiruvoZedez::AnimationBone* bone : *character->mBoneSource)
            if (bone != nullptr)
            {
                // Both kinds are switched off without asking which of them the bone uses.
                bone->TurnOffBoxCollider();
                bone->TurnOffSphereCollider();
            }
    }
}

// The two directions differ: the end of a pause always resumes the live form, while its start
// stops the art only when the event asks for the hero to be paused too. Forms that are switched
// off ignore both, so the end of a pause does not set their art running.
void TobbinAnimationController::HandlePauseEvent(PauseEvent* e)
{
    if (!get_enabled() || !Framework::IsAlive(characterAnimation))
        return;
    if (!e->get_paused())
        characterAnimation->Pause(false);
    else if (e->get_pauseTobbin())
        characterAnimation->Pause(true);
}
}

SCRIPT_MEMBERS(Corvane::Speck::TobbinAnimationController)
{
    SCRIPT_FIELD(m_characterAnimationPrefab);
    SCRIPT_FIELD(m_controllerHeight);
    SCRIPT_FIELD(m_controllerRadius);
    SCRIPT_FIELD(m_hitBox);
    SCRIPT_FIELD(m_gotHitColorTween);
    SCRIPT_FIELD(m_feetCollider);
    // State built up while running, by Init, InstantiateAnim and PlayMovementAnimation; it is kept
    // out of the serialized data, unlike the six fields above.
    SCRIPT_FIELD(m_movementController).Private().NotSerialized();
    SCRIPT_FIELD(m_initialized).Private().NotSerialized();
    SCRIPT_FIELD(characterAnimation).Private().NotSerialized();
    SCRIPT_FIELD(currentMovementClipName).Private().NotSerialized();
    SCRIPT_FIELD(totalMovementAnimationTime).Private().NotSerialized();
    SCRIPT_METHOD(Awake);
    SCRIPT_METHOD(OnDestroy);
    SCRIPT_METHOD(InstantiateAnim);
    SCRIPT_METHOD(ActivateAnimController);
    SCRIPT_METHOD(DeactivateAnimController);
    SCRIPT_METHOD(Exit);
    SCRIPT_METHOD(PlayMovementAnimation);
    SCRIPT_METHOD(PlayCinemaAnimation);
    SCRIPT_METHOD(Update);
    SCRIPT_METHOD(FaceRightOrLeft);
    SCRIPT_METHOD(Walk);
    SCRIPT_METHOD(GetHit);
    SCRIPT_METHOD(HandleTrigger);
    SCRIPT_METHOD(TurnOffBoneColliders);
    SCRIPT_METHOD(HandlePauseEvent);
    SCRIPT_METHOD(get_hitBox);
    SCRIPT_METHOD(get_currentMovementClipName);
    SCRIPT_METHOD(get_totalMovementAnimationTime);
}
