/*
 * Runs the range test, the button icon and the use of an interactive object. DoUpdate tests the
 * hero's position, lets InRange or Idle switch clip and icon, and reports the result to the hero.
 * Interact plays clip and effect, calls the OnInteract hook and then spends a doodad that is not
 * repeatable. The two paths meet in canInteract: OnInit sets it, and once it is cleared the doodad
 * counts as out of range.
 */
#include "Game/Doodads/InteractiveDoodad.h"

#include "Game/Characters/Tobbin.h"
#include "Game/DoodadBase/Doodad.h"
#include "Game/DoodadBase/DoodadParameters.h"
#include "Game/Doodads/InteractiveDoodadSupport.h"
#include "Game/Framework/FrameworkErrors.h"
#include "Game/Framework/FrameworkLog.h"
#include "Game/Framework/FrameworkText.h"
#include "Game/Framework/LogPrefixes.h"
#include "Game/Level/GameplayManager.h"
#include "Game/Presentation/Anim.h"
#include "Game/Presentation/CvAnim.h"
#include "ScriptEngine/AnimatorTypes.h"
#include "ScriptEngine/Random.h"

namespace Corvane::Speck
{
namespace
{
// InRange and Idle come here on every update, so a clip that is already running must be left
// alone. A clip the animation lacks is skipped without a message.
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
    canInteract = true;
    if (m_interactAnim != nullptr)
        m_interactAnim->SetNormalizedTime(Framework::Text(kIdleClip), RevazErevav::Random::get_value());
}

void InteractiveDoodad::InstantiateButtonIcon()
{
    // A repeated OnInit keeps the first icon instead of adding another.
    if (m_buttonIconPrefab == nullptr || buttonAnimator != nullptr)
        return;
    RevazErevav::Animator* icon = MakeButtonIcon(m_buttonIconPrefab, m_buttonIconParent, get_transform());
    if (icon == nullptr)
        return;
    buttonAnimator = icon;
    RevazErevav::Transform* transform = icon->get_transform();
    // The icon already has its parent, so the lossy scale takes in the parent's flip: under an x
    // scale of -1 a local 1 gives -1, and the local -1 set below brings it back to 1.
    transform->set_localScale(RevazErevav::Vector3(1.0f, 1.0f, 1.0f));
    // Never shown mirrored under a flipped parent.
    if (transform->get_lossyScale().x < 0.0f)
        transform->set_localScale(RevazErevav::Vector3(-1.0f, 1.0f, 1.0f));
}

void InteractiveDoodad::DoUpdate()
{
    Doodad::DoUpdate();
    Tobbin* hero = get_tobbin();
    if (hero == nullptr)
        return;
    const bool inRange = canInteract && HeroInsideCollider(get_gameObject(), hero);
    if (inRange)
        InRange();
    else
        Idle();
    // Sent when false too, which is how the hero learns that he has left the range.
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
    // A spent doodad gets no idle clip, so the interact clip is not cut off by the next update.
    if (canInteract && m_interactAnim != nullptr)
        PlayUnlessPlaying(m_interactAnim, kIdleClip);
}

void InteractiveDoodad::Interact()
{
    if (!canInteract || GameplayManager::IsGameplayPaused())
        return;
    // Clip and effect are optional: without the clip a warning is logged and the use still goes
    // ahead.
    ScriptString* interact = Framework::Text(kInteractClip);
    if (m_interactAnim != nullptr && m_interactAnim->HasClip(interact))
        m_interactAnim->Play(interact);
    else
        Framework::LogWarning(Framework::RealTimeAndBlank() + "Unable to play interact animation clip interact on " +
                              (m_interactAnim != nullptr ? Framework::Utf8(m_interactAnim->get_gameObject()->get_name())
                                                         : std::string("null")));
    if (m_interactEffect != nullptr)
        m_interactEffect->Play();
    // The hook runs before the doodad is spent, so an override still finds canInteract true, and
    // m_repeatable is read only after it returns.
    OnInteract();
    if (m_repeatable)
        return;
    // The hero is told at once rather than at the next DoUpdate.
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
}

SCRIPT_MEMBERS(Corvane::Speck::InteractiveDoodad)
{
    builder.Abstract();
    SCRIPT_FIELD(m_interactAnim);
    SCRIPT_FIELD(m_interactEffect);
    SCRIPT_FIELD(m_buttonIconPrefab);
    SCRIPT_FIELD(m_buttonIconParent);
    SCRIPT_FIELD(m_repeatable);
    // OnInit sets canInteract and makes the icon at run time, so neither is stored with the
    // authored fields.
    SCRIPT_FIELD(canInteract).Private().NotSerialized();
    SCRIPT_FIELD(used).Private().NotSerialized();
    SCRIPT_FIELD(buttonAnimator).Private().NotSerialized();
    SCRIPT_METHOD(OnInteract);
    SCRIPT_METHOD(InRange);
    SCRIPT_METHOD(Idle);
    SCRIPT_METHOD(Interact);
    SCRIPT_METHOD(get_repeatable);
}
