#include "Game/Doodads/InteractiveDoodad.h"

#include "Game/Characters/Tobbin.h"
#include "Game/Presentation/Anim.h"
#include "Game/Time/GameplayManager.h"
#include "ScriptEngine/AnimatorTypes.h"
#include "ScriptEngine/PhysicsTypes.h"
#include "ScriptEngine/Random.h"
#include "ScriptEngine/Transform.h"

namespace Corvane::Speck
{
namespace SE = RevazErevav;

namespace
{
void SetPrompt(SE::Animator* prompt, bool interactable)
{
    if (Framework::IsAlive(prompt))
        prompt->SetBool(Framework::Text("interactable"), interactable);
}
}

Anim* InteractiveDoodad::InteractAnim() const
{
    return Framework::IsAlive(m_interactAnim) ? static_cast<Anim*>(m_interactAnim) : nullptr;
}

void InteractiveDoodad::OnInit(ScriptArrayOf<DoodadParameters*>* doodadParams)
{
    Doodad::OnInit(doodadParams);
    if (Framework::IsAlive(m_buttonIconPrefab) && Framework::IsAlive(m_buttonIconParent) &&
        !Framework::IsAlive(buttonAnimator))
    {
        auto* icon = ScriptCastTo<SE::GameObject>(SE::Object::Instantiate(
            m_buttonIconPrefab, m_buttonIconParent->get_position(), m_buttonIconParent->get_rotation()));
        if (icon != nullptr)
        {
            icon->get_transform()->set_parent(m_buttonIconParent);
            buttonAnimator = icon->GetComponent<SE::Animator>();
        }
    }
    canInteract = true;
    ScriptString* idle = Framework::Text("idle");
    if (Anim* anim = InteractAnim(); anim != nullptr && anim->HasClip(idle))
    {
        anim->Play(idle);
        anim->SetNormalizedTime(idle, SE::Random::Range(0.0f, 1.0f));
    }
}

void InteractiveDoodad::DoUpdate()
{
    Tobbin* hero = Tobbin::get_instance();
    if (hero == nullptr)
        return;
    auto* own = static_cast<SE::Collider*>(get_collider());
    bool inside = false;
    if (own != nullptr && canInteract)
    {
        const SE::Vector3 at = hero->get_transform()->get_position();
        inside = own->get_bounds().Contains(SE::Vector3(at.x, at.y, own->get_bounds().get_center().z));
    }
    if (inside)
        InRange();
    else
        Idle();
    hero->SetCanInteract(this, inside);
}

void InteractiveDoodad::InRange()
{
    ScriptString* clip = Framework::Text("inRange");
    if (Anim* anim = InteractAnim(); anim != nullptr && anim->HasClip(clip))
        anim->PlayIfNotPlaying(clip);
    SetPrompt(buttonAnimator, true);
}

void InteractiveDoodad::Idle()
{
    SetPrompt(buttonAnimator, false);
    ScriptString* clip = Framework::Text("idle");
    if (canInteract)
        if (Anim* anim = InteractAnim(); anim != nullptr && anim->HasClip(clip))
            anim->PlayIfNotPlaying(clip);
}

void InteractiveDoodad::Interact()
{
    if (!canInteract || GameplayManager::IsGameplayPaused())
        return;
    ScriptString* clip = Framework::Text("interact");
    if (Anim* anim = InteractAnim(); anim != nullptr && anim->HasClip(clip))
        anim->Play(clip);
    else
        Framework::LogWarning(Framework::TimePrefix() + " Unable to play interact animation clip interact on " +
                              Framework::Utf8(get_gameObject()->get_name()));
    if (Framework::IsAlive(m_interactEffect))
        static_cast<Anim*>(m_interactEffect)->Play();
    OnInteract();
    if (m_repeatable)
        return;
    if (Tobbin* hero = Tobbin::get_instance())
        hero->SetCanInteract(this, false);
    canInteract = false;
}
}

SCRIPT_MEMBERS(Corvane::Speck::InteractiveDoodad)
{
    SCRIPT_FIELD(m_interactAnim);
    SCRIPT_FIELD(m_interactEffect);
    SCRIPT_FIELD(m_buttonIconPrefab);
    SCRIPT_FIELD(m_buttonIconParent);
    SCRIPT_FIELD(m_repeatable);
    SCRIPT_FIELD(canInteract).Private().NotSerialized();
    SCRIPT_FIELD(used).Private().NotSerialized();
    SCRIPT_FIELD(buttonAnimator).Private().NotSerialized();
    SCRIPT_METHOD(Interact);
}
