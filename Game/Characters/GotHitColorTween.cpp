/*
 * Flashes bone materials for a set span of game time and then switches itself off. Init must come
 * first, since it supplies the materials that SetWhiteness writes to. IndicateGotHit sets the end
 * time and enables the behaviour; Update flashes until then. BoneWhiteness does the writing here
 * and for EvolvesTobbinMaterialTween.
 */
#include "Game/Characters/GotHitColorTween.h"

#include <algorithm>
#include <cmath>

#include "Game/Characters/CharacterEffectSupport.h"
#include "Game/Framework/FrameworkErrors.h"
#include "Game/Framework/FrameworkLog.h"
#include "Game/Framework/LogPrefixes.h"
#include "Game/Presentation/CvAnim.h"
#include "Game/Presentation/CvSMAnim.h"
#include "Game/Time/GameTime.h"
#include "Kits/BoneAnimation/BoneAnimation.h"
#include "ScriptEngine/Materials.h"

namespace Corvane::Speck
{
namespace SE = RevazErevav;

void BoneWhiteness::Set(ScriptArrayOf<SE::Material*>* materials, float amount)
{
    const float clamped = std::clamp(amount, 0.0f, 1.0f);
    // The property name is made into a script string once, on the first call, and reused for each
    // later frame.
    static ScriptString* property = ScriptRuntime::StringNewUTF8("_ColorPercent");
    // A null array or a null entry is skipped, so this may be called before the materials exist.
    for (int32_t i = 0; materials != nullptr && i < static_cast<int32_t>(materials->GetLength()); ++i)
    {
        if (SE::Material* material = (*materials)[i])
            material->SetFloat(property, clamped);
    }
}

void GotHitColorTween::Init(CvAnim* tweeningAnim)
{
    if (m_initialized)
    {
        Framework::LogWarning(Framework::RealTimeStamp() + " Init is being called twice!");
        return;
    }
    boneAnim = Framework::Required(tweeningAnim)->get_gameObject()->GetComponent<ZiruvoZedez::BoneAnimation>();
    boneMaterials = CvSMAnim::ReplaceMaterials(tweeningAnim);
    SetWhiteness(0.0f);
    m_initialized = true;
}

void GotHitColorTween::IndicateGotHit(float invulnerabilityDuration)
{
    // A new hit replaces the end time instead of adding to it: 2 seconds at time 10 ends at 12,
    // but a further hit of 0.5 at time 11 ends it at 11.5.
    endTime = GameTime::get_gameTime() + invulnerabilityDuration;
    set_enabled(true);
}

void GotHitColorTween::Update()
{
    const float now = GameTime::get_gameTime();
    if (now < endTime)
    {
        // Swings between 0.1 and 0.9, so the flash reaches neither the plain look nor full white.
        SetWhiteness(std::sin(now * 20.0f * kEffectsPi) * 0.4f + 0.5f);
        return;
    }
    // The whiteness is reset along with the switch-off, as the last flash value would otherwise
    // stay on the materials.
    set_enabled(false);
    SetWhiteness(0.0f);
}
}

SCRIPT_MEMBERS(Corvane::Speck::GotHitColorTween)
{
    SCRIPT_FIELD(m_initialized).Private().NotSerialized();
    SCRIPT_FIELD(boneMaterials).Private().NotSerialized();
    SCRIPT_FIELD(boneAnim).Private().NotSerialized();
    SCRIPT_FIELD(endTime).Private().NotSerialized();
    SCRIPT_METHOD(Init);
    SCRIPT_METHOD(IndicateGotHit);
    SCRIPT_METHOD(SetWhiteness);
    SCRIPT_METHOD(Update);
}
