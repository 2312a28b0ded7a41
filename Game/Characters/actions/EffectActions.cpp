/*
 * Spawns effect animations on characters and lets a material's whiteness pulse with game time. The
 * two effect actions create a prefab under a transform, play it, schedule its destruction and
 * finish on entry, so the effect outlives the action's run. The hero's action picks both prefab
 * and bone by his current form. The whiteness component is independent of them and writes to its
 * own material copy each frame.
 */
#include "Game/Characters/actions/EffectActions.h"

#include <algorithm>
#include <cmath>

#include "Game/Framework/FrameworkLog.h"
#include "Game/Framework/FrameworkText.h"
#include "Game/Framework/LogPrefixes.h"
#include "Game/Presentation/Anim.h"
#include "Game/Presentation/CvAnim.h"
#include "Game/Presentation/CvAnimPauser.h"
#include "Game/Presentation/CvSMAnim.h"
#include "Game/Time/GameTime.h"
#include "Kits/StateKit/NamedVariable.h"
#include "ScriptEngine/Materials.h"
#include "ScriptEngine/ObjectModel.h"
#include "ScriptEngine/Rendering.h"
#include "ScriptEngine/Transform.h"

namespace Corvane::Speck
{
namespace SE = RevazErevav;

namespace
{
// An unset time gives 0, which asks for destruction without delay.
float DestroySeconds(StateWorks::StateKit::FsmFloat* seconds)
{
    return seconds != nullptr && !seconds->get_IsNone() ? seconds->get_Value() : 0.0f;
}

void PlayAndDestroyLater(Anim* effect, float seconds)
{
    effect->Play();
    SE::Object::Destroy(effect->get_gameObject(), seconds);
}

// Gives null when the action has no controller, and the callers pass that on as the parent.
SE::Transform* CharacterObject(CharacterAction& action)
{
    BaseController* controller = action.get_controller();
    return controller != nullptr ? controller->get_gameObject()->get_transform() : nullptr;
}
}

void CharEffectAction::OnEnter()
{
    m_instantiatedEffectAnim = CvAnim::InstantiateAnim(m_effectAnimPrefab, CharacterObject(*this));
    if (m_instantiatedEffectAnim != nullptr)
        PlayAndDestroyLater(m_instantiatedEffectAnim, DestroySeconds(m_destroyTime));
    Finish();
}

void TobbinEffectAction::Reset()
{
    m_prefabDescription = Framework::Text("The CvAnim effect prefabs should be assigned in order here. Index 0 is for Tobbin 1, index 1 "
                                          "for Agile Tobbin, and index 2 for Bruiser Tobbin.");
    m_timeDescription = Framework::Text(
        "The effect will be destroyed after this much time. Make sure this is longer than the effect animation lengths!");
    m_boneDescription = Framework::Text("If you prefer the anim be attached to a specific bone, provide that bone name here. Index 0 "
                                        "is for Tobbin 1, index 1 for Agile Tobbin, and index 2 for Bruiser Tobbin.");
}

void TobbinEffectAction::OnEnter()
{
    // An empty list has to be turned away here, because the clamp below would get an upper bound
    // of -1, less than its lower bound.
    if (m_effectAnimPrefab == nullptr || m_effectAnimPrefab->GetLength() == 0)
    {
        Framework::LogWarning(Framework::RealTimeAndBlank() + "Missing effect prefabs. Doing nothing.");
        Finish();
        return;
    }
    const int32_t level = get_form();
    const int32_t count = m_effectAnimPrefab->GetLength();
    // Forms count from 1, the list from 0. With two prefabs, form 1 takes index 0 and form 3 takes
    // the last, index 1.
    CvAnim* prefab = (*m_effectAnimPrefab)[std::clamp(level - 1, 0, count - 1)];

    SE::Transform* parent = nullptr;
    // Unlike the prefab index, the bone index is not clamped: with two names, form 3 gets no bone
    // and falls back to the character's own transform.
    if (m_optionalParentBoneName != nullptr && level >= 1 && m_optionalParentBoneName->GetLength() >= level)
    {
        StateWorks::StateKit::FsmString* name = (*m_optionalParentBoneName)[level - 1];
        ScriptString* bone = name != nullptr && !name->get_IsNone() ? name->get_Value() : nullptr;
        if (bone != nullptr && !Framework::Utf8(bone).empty())
            parent = CvSMAnim::GetBoneTransform(get_characterAnimation(), bone);
    }
    // Also catches a bone name for which no transform was found.
    if (parent == nullptr)
        parent = CharacterObject(*this);

    m_instantiatedEffectAnim = CvAnim::InstantiateAnim(prefab, parent);
    if (m_instantiatedEffectAnim == nullptr)
    {
        Finish();
        return;
    }
    // Added before playback starts, so the pausing setting is in place from the first frame of the
    // effect.
    m_instantiatedEffectAnim->get_gameObject()->AddComponent<CvAnimPauser>()->set_pausesWithTobbin(true);
    PlayAndDestroyLater(m_instantiatedEffectAnim, DestroySeconds(m_destroyTime));
    Finish();
}

void TweenMaterialWhiteness::Start()
{
    // An own copy, so that objects sharing the first material do not pulse with this one.
    SE::Renderer* renderer = get_gameObject()->GetComponent<SE::Renderer>();
    // Leaving early keeps targetMaterial null, and SetWhiteness then does nothing on each update.
    if (renderer == nullptr || renderer->get_sharedMaterial() == nullptr)
        return;
    targetMaterial = ScriptNew<SE::Material>(renderer->get_sharedMaterial());
    renderer->set_sharedMaterial(targetMaterial);
}

void TweenMaterialWhiteness::Update()
{
    constexpr float kPi = 3.14159265f;
    // Maps the sine from -1..1 to 0..1, with a full cycle every 2 units of game time: 0.5 at time
    // 0, 1 at 0.5 and 0 at 1.5.
    SetWhiteness(std::sin(GameTime::get_gameTime() * kPi) * 0.5f + 0.5f);
}

void TweenMaterialWhiteness::SetWhiteness(float colorAmount)
{
    // The values from Update are already in range; the clamp holds the limits for other callers.
    if (targetMaterial != nullptr)
        targetMaterial->SetFloat(Framework::Text(kColorPercent), std::clamp(colorAmount, 0.0f, 1.0f));
}
}

SCRIPT_MEMBERS(Corvane::Speck::CharEffectAction)
{
    SCRIPT_FIELD(m_effectAnimPrefab);
    SCRIPT_FIELD(m_destroyTime);
    SCRIPT_FIELD(m_instantiatedEffectAnim).Private().NotSerialized();
}

SCRIPT_MEMBERS(Corvane::Speck::TobbinEffectAction)
{
    SCRIPT_FIELD(m_prefabDescription);
    SCRIPT_FIELD(m_effectAnimPrefab);
    SCRIPT_FIELD(m_timeDescription);
    SCRIPT_FIELD(m_destroyTime);
    SCRIPT_FIELD(m_boneDescription);
    SCRIPT_FIELD(m_optionalParentBoneName);
    SCRIPT_FIELD(m_instantiatedEffectAnim).Private().NotSerialized();
}

SCRIPT_MEMBERS(Corvane::Speck::TweenMaterialWhiteness)
{
    // Made at run time in Start, so it is not stored with the object.
    SCRIPT_FIELD(targetMaterial).Private().NotSerialized();
    SCRIPT_METHOD(Start);
    SCRIPT_METHOD(Update);
}
