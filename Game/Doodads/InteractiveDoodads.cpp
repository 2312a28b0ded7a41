/*
 * Implements the objects the hero uses and the icon that marks them. InteractiveDoodad holds the
 * shared flow: DoUpdate decides whether the hero is in range and tells him, and Interact plays
 * clip and effect before calling OnInteract, where the derived doodads send an event, grant an
 * ability or toggle a panel. ButtonIconDoodad shares only the icon and the range test. Each OnInit
 * must run before the updates, since it makes the icon and, for usable doodads, sets canInteract.
 */
#include "Game/Doodads/InteractiveDoodads.h"

#include "Game/Characters/Tobbin.h"
#include "Game/Characters/TobbinStats.h"
#include "Game/DoodadBase/MessageStamps.h"
#include "Game/Doodads/DoodadParameterTypes.h"
#include "Game/Framework/CvUtils.h"
#include "Game/Level/GameplayManager.h"
#include "Game/Presentation/Anim.h"
#include "Game/Presentation/Audio/AudioManager.h"
#include "Game/Presentation/Audio/AudioSingleton.h"
#include "Game/Presentation/Audio/AudioSingletonEnum.h"
#include "Game/Presentation/CvAnim.h"
#include "Kits/StateKit/StateKitFSM.h"
#include "ScriptEngine/AnimatorTypes.h"
#include "ScriptEngine/PhysicsTypes.h"
#include "ScriptEngine/Random.h"
#include "ScriptEngine/TypedLookups.h"

namespace Corvane::Speck
{
namespace
{
// A copy of the icon prefab at local position zero under the parent (the doodad when none).
RevazErevav::Animator* MakeButtonIcon(RevazErevav::Animator* prefab, RevazErevav::Transform* parent,
                                      RevazErevav::Transform* own)
{
    // A null result leaves the caller without an icon, which SetInteractable tolerates.
    auto* icon = ScriptCastTo<RevazErevav::Animator>(RevazErevav::Object::Instantiate(prefab));
    if (icon == nullptr)
        return nullptr;
    RevazErevav::Transform* transform = icon->get_transform();
    // The parent comes first because the local position is measured from it; zero then puts the
    // icon right on the parent.
    transform->set_parent(parent != nullptr ? parent : own);
    transform->set_localPosition(RevazErevav::Vector3(0.0f, 0.0f, 0.0f));
    return icon;
}

// Tests one point, the hero's position, not his own collider. With bounds from x 2 to 4 a hero at
// x 1.9 is outside even if his body reaches in. An object without a collider is never in range.
bool HeroInsideCollider(RevazErevav::GameObject* object, Tobbin* hero)
{
    RevazErevav::Collider* collider = object->GetComponent<RevazErevav::Collider>();
    return collider != nullptr && collider->get_bounds().Contains(hero->get_transform()->get_position());
}

void SetInteractable(RevazErevav::Animator* icon, bool value)
{
    if (icon != nullptr)
        icon->SetBool(Framework::Text(InteractiveDoodad::kInteractableParameter), value);
}

// Called on every update through InRange and Idle, hence the test that starts a clip only when it
// is not running.
void PlayUnlessPlaying(CvAnim* anim, const char* clip)
{
    ScriptString* name = Framework::Text(clip);
    if (anim->HasClip(name) && !anim->IsPlaying(name))
        anim->Play(name);
}
}

void InteractiveDoodad::OnInit(ScriptArrayOf<DoodadParameters*>* parameter)
{
    Doodad::OnInit(parameter);
    InstantiateButtonIcon();
    // Running OnInit again makes a spent doodad usable again, while its icon is kept.
    canInteract = true;
    // The random start keeps doodads that share an idle clip from moving in step.
    if (m_interactAnim != nullptr)
        m_interactAnim->SetNormalizedTime(Framework::Text(kIdleClip), RevazErevav::Random::get_value());
}

void InteractiveDoodad::InstantiateButtonIcon()
{
    if (m_buttonIconPrefab == nullptr || buttonAnimator != nullptr)
        return;
    RevazErevav::Animator* icon = MakeButtonIcon(m_buttonIconPrefab, m_buttonIconParent, get_transform());
    if (icon == nullptr)
        return;
    buttonAnimator = icon;
    RevazErevav::Transform* transform = icon->get_transform();
    // Scale is set after parenting so that the check below sees the parent's flip. With a parent x
    // scale of -2 the local 1 gives -2 overall, and changing it to -1 gives 2, which is
    // unmirrored.
    transform->set_localScale(RevazErevav::Vector3(1.0f, 1.0f, 1.0f));
    // Never shown mirrored under a flipped parent.
    if (transform->get_lossyScale().x < 0.0f)
        transform->set_localScale(RevazErevav::Vector3(-1.0f, 1.0f, 1.0f));
}

void InteractiveDoodad::DoUpdate()
{
    Doodad::DoUpdate();
    Tobbin* hero = get_tobbin();
    // With no hero the clip and icon stay as the last update left them.
    if (hero == nullptr)
        return;
    // canInteract is tested first, so a spent doodad goes to Idle wherever the hero stands.
    const bool inRange = canInteract && HeroInsideCollider(get_gameObject(), hero);
    if (inRange)
        InRange();
    else
        Idle();
    hero->SetCanInteract(this, inRange);
}

void InteractiveDoodad::InRange()
{
    if (m_interactAnim != nullptr)
        PlayUnlessPlaying(m_interactAnim, kInRangeClip);
    SetInteractable(buttonAnimator, true);
}

void InteractiveDoodad::Idle()
{
    SetInteractable(buttonAnimator, false);
    // The icon goes dark in either case, but a spent doodad keeps its last clip, so the interact
    // animation can play out.
    if (canInteract && m_interactAnim != nullptr)
        PlayUnlessPlaying(m_interactAnim, kIdleClip);
}

void InteractiveDoodad::Interact()
{
    // A refused use has no effect at all: no clip, no hook, and the doodad is not spent.
    if (!canInteract || GameplayManager::IsGameplayPaused())
        return;
    ScriptString* interact = Framework::Text(kInteractClip);
    if (m_interactAnim != nullptr && m_interactAnim->HasClip(interact))
        m_interactAnim->Play(interact);
    else
        Framework::LogWarning(MessageStamps::RealTimeAndBlank() + "Unable to play interact animation clip interact on " +
                              (m_interactAnim != nullptr ? Framework::Utf8(m_interactAnim->get_gameObject()->get_name())
                                                         : std::string("null")));
    if (m_interactEffect != nullptr)
        m_interactEffect->Play();
    // Spending comes after the hook, so OnInteract runs while the doodad still counts as usable.
    OnInteract();
    if (m_repeatable)
        return;
    // Withdraws the doodad from the hero now; later updates only repeat the false.
    Framework::Required(get_tobbin())->SetCanInteract(this, false);
    canInteract = false;
}

Anim* InteractiveDoodad::get_interactEffect() const
{
    return m_interactEffect;
}

Tobbin* InteractiveDoodad::get_tobbin() const
{
    return Tobbin::get_instance();
}

// Adds the art and machine parameters to the base's list, matching the two that OnInit looks up.
ScriptArrayOf<System::Type*>* InteractiveAnimationDoodad::get_doodadParameterTypes()
{
    ScriptArrayOf<System::Type*>* types = InteractiveDoodad::get_doodadParameterTypes();
    types = DoodadParameters::CombineTypes(types, ScriptSystemTypeOf<AnimPrefabParameter>());
    return DoodadParameters::CombineTypes(types, ScriptSystemTypeOf<StateKitParameter>());
}

void InteractiveAnimationDoodad::OnInit(ScriptArrayOf<DoodadParameters*>* parameter)
{
    InteractiveDoodad::OnInit(parameter);
    // Overrides whatever was set on the component, and does so after the base's OnInit.
    m_repeatable = true;
    StateKitParameter* machine = GetParameter<StateKitParameter>();
    fsm = machine != nullptr && Framework::IsAlive(machine) ? machine->stateKitFsm : nullptr;
    // Art from an earlier OnInit is kept. The machine above has been replaced by then, so the
    // order of these two steps matters.
    if (villagerAnim != nullptr)
    {
        Framework::LogWarning(MessageStamps::RealTimeInBraces() + "Error instantiating LostVillager animation.");
        return;
    }
    CvAnim* prefab = nullptr;
    RevazErevav::Transform* parent = get_transform();
    if (AnimPrefabParameter* art = GetParameter<AnimPrefabParameter>())
    {
        prefab = art->get_animPrefab();
        parent = art->get_animParent();
    }
    // Art is optional; without it the doodad still passes uses to its machine.
    if (prefab == nullptr)
        return;
    villagerAnim = Doodad::InstantiateAnim(prefab, parent);
    // Takes the layer of the doodad's parent and applies it to the whole art hierarchy, so the
    // parent must exist.
    if (villagerAnim != nullptr)
        CvUtils::SetLayerRecursively(villagerAnim->get_gameObject(),
                                     Framework::Required(get_transform()->get_parent())->get_gameObject()->get_layer(), true);
}

void InteractiveAnimationDoodad::OnInteract()
{
    // OnInit accepts a placement without a machine, so the demand for one falls here, at the use.
    Framework::Required(fsm)->SendEvent(Framework::Text("interact"));
}

// Called from Interact after the clip and effect. Unless m_repeatable is set, the doodad is spent
// afterwards and the grant is given once.
void CheatDoodad::OnInteract()
{
    Tobbin* hero = get_tobbin();
    if (hero == nullptr)
        return;
    Framework::Required(hero->get_stats())->AwardAbility(Framework::Text("evolve"));
    Framework::Required(AudioSingleton::get_instance())->PlaySound(AudioSingletonEnum::TreasureOpen, true);
}

void ButtonIconDoodad::Start()
{
    OnInit(nullptr);
}

void ButtonIconDoodad::OnInit(ScriptArrayOf<DoodadParameters*>* parameter)
{
    Doodad::OnInit(parameter);
    // Start and a placement can both lead here, and the null test keeps the icon single. No scale
    // is set, unlike in InteractiveDoodad.
    if (m_buttonIconPrefab != nullptr && buttonAnimator == nullptr)
        buttonAnimator = MakeButtonIcon(m_buttonIconPrefab, m_buttonIconParent, get_transform());
}

void ButtonIconDoodad::DoUpdate()
{
    Tobbin* hero = Tobbin::get_instance();
    if (hero == nullptr)
        return;
    if (HeroInsideCollider(get_gameObject(), hero))
        InRange();
    else
        Idle();
}

void ButtonIconDoodad::InRange()
{
    SetInteractable(buttonAnimator, true);
}

void ButtonIconDoodad::Idle()
{
    SetInteractable(buttonAnimator, false);
}
}

namespace Corvane::Speck::Gameplay::Doodads
{
ScriptArrayOf<System::Type*>* SignPost::get_doodadParameterTypes()
{
    return DoodadParameters::CombineTypes(InteractiveDoodad::get_doodadParameterTypes(),
                                          ScriptSystemTypeOf<GameObjectPrefabParameter>());
}

void SignPost::OnInit(ScriptArrayOf<DoodadParameters*>* parameter)
{
    InteractiveDoodad::OnInit(parameter);
    // A parameter replaces the prefab set on the component, even when its own prefab is null,
    // which leaves the sign without a panel.
    if (GameObjectPrefabParameter* content = GetParameter<GameObjectPrefabParameter>())
        m_contentPrefab = content->get_prefab();
    if (m_contentPrefab == nullptr)
    {
        Hide();
        return;
    }
    contentInstance = ScriptCastTo<RevazErevav::GameObject>(Instantiate(m_contentPrefab));
    RevazErevav::Transform* transform = Framework::Required(contentInstance)->get_transform();
    // Parent first, then the local values: position zero, no rotation and scale 1 make the panel
    // match its placement exactly.
    transform->set_parent(m_contentPlacement);
    transform->set_localPosition(RevazErevav::Vector3(0.0f, 0.0f, 0.0f));
    transform->set_localRotation(RevazErevav::Quaternion::get_identity());
    transform->set_localScale(RevazErevav::Vector3(1.0f, 1.0f, 1.0f));
    // Hiding comes last because the animator must exist to receive "isOn" false.
    Hide();
}

// Looked up anew on each call; a sign without a panel, or a panel without an animator, gives null.
RevazErevav::Animator* SignPost::get_contentAnimator() const
{
    return contentInstance != nullptr ? contentInstance->GetComponent<RevazErevav::Animator>() : nullptr;
}

// The flag changes even when there is no animator, so OnInteract keeps alternating without a
// panel.
void SignPost::SetShowing(bool showing)
{
    isShowing = showing;
    if (RevazErevav::Animator* animator = get_contentAnimator())
        animator->SetBool(Framework::Text("isOn"), showing);
}

void SignPost::Show()
{
    SetShowing(true);
}

void SignPost::Hide()
{
    SetShowing(false);
}

// The sound belongs to showing only. From hidden, the first use sounds and shows, the second hides
// silently. That second use needs m_repeatable; a sign spent by its first use is closed by the
// hero leaving the trigger.
void SignPost::OnInteract()
{
    if (isShowing)
    {
        Hide();
        return;
    }
    PlaySfx();
    Show();
}

// A missing sound is only logged, and the panel still opens.
void SignPost::PlaySfx()
{
    if (m_activateSfx != nullptr)
        Corvane::Audio::AudioManager::PlayOneShot(m_activateSfx);
    else
        Framework::LogWarning(MessageStamps::RealTimeInBraces() + "SignPost do not have a sound effect assigned.");
}

// The hero is recognised by a Tobbin component on the collider's own object, so other objects
// passing through are ignored.
void SignPost::OnTriggerEnter(RevazErevav::Collider* c)
{
    if (c != nullptr && c->get_gameObject()->GetComponent<Tobbin>() != nullptr)
        OnTobbinTriggerEnter();
}

// Hides the panel even if the sign is spent, as this path does not look at canInteract.
void SignPost::OnTriggerExit(RevazErevav::Collider* c)
{
    if (c != nullptr && c->get_gameObject()->GetComponent<Tobbin>() != nullptr)
        OnTobbinTriggerExit();
}
}

// The fields before canInteract are the authored ones; those marked NotSerialized hold run-time
// state.
SCRIPT_MEMBERS(Corvane::Speck::InteractiveDoodad)
{
    builder.Abstract();
    SCRIPT_FIELD(m_interactAnim);
    SCRIPT_FIELD(m_interactEffect);
    SCRIPT_FIELD(m_buttonIconPrefab);
    SCRIPT_FIELD(m_buttonIconParent);
    SCRIPT_FIELD(m_repeatable);
    SCRIPT_FIELD(canInteract).Private().NotSerialized();
    SCRIPT_FIELD(used).Private().NotSerialized();
    SCRIPT_FIELD(buttonAnimator).Private().NotSerialized();
    SCRIPT_METHOD(OnInteract);
    SCRIPT_METHOD(InRange);
    SCRIPT_METHOD(Idle);
    SCRIPT_METHOD(Interact);
    SCRIPT_METHOD(get_repeatable);
}

// Registers only the field this class adds; the inherited ones are listed with InteractiveDoodad.
SCRIPT_MEMBERS(Corvane::Speck::InteractiveAnimationDoodad)
{
    SCRIPT_FIELD(fsm).Private().NotSerialized();
}

SCRIPT_MEMBERS(Corvane::Speck::CheatDoodad)
{
}

SCRIPT_MEMBERS(Corvane::Speck::ButtonIconDoodad)
{
    SCRIPT_FIELD(m_buttonIconPrefab);
    SCRIPT_FIELD(m_buttonIconParent);
    SCRIPT_FIELD(buttonAnimator).Private().NotSerialized();
    SCRIPT_METHOD(Start);
    SCRIPT_METHOD(InRange);
    SCRIPT_METHOD(Idle);
}

SCRIPT_MEMBERS(Corvane::Speck::Gameplay::Doodads::SignPost)
{
    SCRIPT_FIELD(m_contentPrefab);
    SCRIPT_FIELD(m_contentPlacement);
    SCRIPT_FIELD(m_activateSfx);
    // OnInit makes the panel and sets the flag through Hide, so neither is stored.
    SCRIPT_FIELD(contentInstance).Private().NotSerialized();
    SCRIPT_FIELD(isShowing).Private().NotSerialized();
    SCRIPT_METHOD(Show);
    SCRIPT_METHOD(Hide);
    SCRIPT_METHOD(OnTriggerEnter);
    SCRIPT_METHOD(OnTriggerExit);
}
