/*
 * Shows and hides a panel made from a prefab. OnInit makes the panel under its placement, and from
 * then on Show and Hide both go through SetShowing, which keeps isShowing and the animator's
 * "isOn" flag in step. OnInteract flips that state, and the hero leaving the trigger hides the
 * panel again.
 */
#include "Game/Doodads/SignPost.h"

#include "Game/Characters/Tobbin.h"
#include "Game/DoodadBase/DoodadParameters.h"
#include "Game/Doodads/DoodadParameterTypes.h"
#include "Game/Framework/FrameworkErrors.h"
#include "Game/Framework/FrameworkLog.h"
#include "Game/Framework/FrameworkText.h"
#include "Game/Framework/LogPrefixes.h"
#include "Game/Presentation/Audio/AudioManager.h"
#include "ScriptEngine/AnimatorTypes.h"
#include "ScriptEngine/PhysicsTypes.h"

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
    // A prefab given by the placement replaces the serialized one, even when the parameter's
    // prefab is null, in which case no panel is made.
    if (GameObjectPrefabParameter* content = GetParameter<GameObjectPrefabParameter>())
        m_contentPrefab = content->get_prefab();
    if (m_contentPrefab == nullptr)
    {
        Hide();
        return;
    }
    contentInstance = ScriptCastTo<RevazErevav::GameObject>(Instantiate(m_contentPrefab));
    RevazErevav::Transform* transform = Framework::Required(contentInstance)->get_transform();
    // The parent comes first because the three values below are relative to it; together they put
    // the panel exactly on its placement at normal size.
    transform->set_parent(m_contentPlacement);
    transform->set_localPosition(RevazErevav::Vector3(0.0f, 0.0f, 0.0f));
    transform->set_localRotation(RevazErevav::Quaternion::get_identity());
    transform->set_localScale(RevazErevav::Vector3(1.0f, 1.0f, 1.0f));
    Hide();
}

RevazErevav::Animator* SignPost::get_contentAnimator() const
{
    return contentInstance != nullptr ? contentInstance->GetComponent<RevazErevav::Animator>() : nullptr;
}

void SignPost::SetShowing(bool showing)
{
    // The state is stored before the animator is looked up, so OnInteract toggles correctly even
    // when there is no panel or animator.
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

void SignPost::OnInteract()
{
    // Only showing makes a sound; a second press closes the panel silently.
    if (isShowing)
    {
        Hide();
        return;
    }
    PlaySfx();
    Show();
}

void SignPost::PlaySfx()
{
    if (m_activateSfx != nullptr)
        Corvane::Audio::AudioManager::PlayOneShot(m_activateSfx);
    else
        Framework::LogWarning(Framework::RealTimeInBraces() + "SignPost do not have a sound effect assigned.");
}

void SignPost::OnTriggerEnter(RevazErevav::Collider* c)
{
    // Colliders of anything but the hero are ignored, and the component must sit on the collider's
    // own object.
    if (c != nullptr && c->get_gameObject()->GetComponent<Tobbin>() != nullptr)
        OnTobbinTriggerEnter();
}

void SignPost::OnTriggerExit(RevazErevav::Collider* c)
{
    if (c != nullptr && c->get_gameObject()->GetComponent<Tobbin>() != nullptr)
        OnTobbinTriggerExit();
}
}

SCRIPT_MEMBERS(Corvane::Speck::Gameplay::Doodads::SignPost)
{
    SCRIPT_FIELD(m_contentPrefab);
    SCRIPT_FIELD(m_contentPlacement);
    SCRIPT_FIELD(m_activateSfx);
    SCRIPT_FIELD(contentInstance).Private().NotSerialized();
    SCRIPT_FIELD(isShowing).Private().NotSerialized();
    SCRIPT_METHOD(Show);
    SCRIPT_METHOD(Hide);
    SCRIPT_METHOD(OnTriggerEnter);
    SCRIPT_METHOD(OnTriggerExit);
}
