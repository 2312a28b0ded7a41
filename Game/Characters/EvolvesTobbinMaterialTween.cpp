/*
 * Drives a whiteness value on the bones' materials from a sine of the game clock. Start swaps in
 * the materials and sets them to 0; Play and Stop only flip m_isOn, and Update does the rest.
 * After Stop the pulse keeps running until it is near its low point.
 */
#include "Game/Characters/EvolvesTobbinMaterialTween.h"

#include <algorithm>
#include <cmath>

#include "Game/Characters/CharacterEffectSupport.h"
#include "Game/Characters/GotHitColorTween.h"
#include "Game/Framework/FrameworkLog.h"
#include "Game/Framework/LogPrefixes.h"
#include "Game/Presentation/CvSMAnim.h"
#include "Game/Time/GameTime.h"
#include "Kits/BoneAnimation/BoneAnimation.h"

namespace Corvane::Speck
{
void EvolvesTobbinMaterialTween::Start()
{
    if (m_initialized)
    {
        Framework::LogWarning(Framework::RealTimeStamp() + " Init is being called twice!");
        return;
    }
    boneAnim = get_gameObject()->GetComponent<ZiruvoZedez::BoneAnimation>();
    boneMaterials = CvSMAnim::ReplaceMaterials(boneAnim);
    SetWhiteness(0.0f);
    m_initialized = true;
}

void EvolvesTobbinMaterialTween::SetWhiteness(float colorAmount)
{
    // The clamped value is stored because Update compares it with 0 and 0.05 to decide when a
    // stopped glow has ended.
    m_whiteness = std::clamp(colorAmount, 0.0f, 1.0f);
    BoneWhiteness::Set(boneMaterials, m_whiteness);
}

void EvolvesTobbinMaterialTween::Update()
{
    if (!m_isOn)
    {
        if (m_whiteness == 0.0f)
            return;
        // Frames sample the curve at arbitrary moments and would rarely meet 0 exactly, so
        // anything up to 0.05 counts as the low point and is set to 0.
        if (m_whiteness <= 0.05f)
        {
            SetWhiteness(0.0f);
            return;
        }
    }
    // Sine values of -1, 0 and 1 give 0, 0.5 and 1. The phase comes from the clock, so Play may
    // start anywhere in the pulse.
    SetWhiteness(std::sin(GameTime::get_gameTime() * kEffectsPi) * 0.5f + 0.5f);
}
}

SCRIPT_MEMBERS(Corvane::Speck::EvolvesTobbinMaterialTween)
{
    SCRIPT_FIELD(m_isOn).Private().NotSerialized();
    SCRIPT_FIELD(m_whiteness).Private().NotSerialized();
    SCRIPT_FIELD(m_initialized).Private().NotSerialized();
    SCRIPT_FIELD(boneMaterials).Private().NotSerialized();
    SCRIPT_FIELD(boneAnim).Private().NotSerialized();
    SCRIPT_METHOD(Start);
    SCRIPT_METHOD(Play);
    SCRIPT_METHOD(Stop);
    SCRIPT_METHOD(SetWhiteness);
    SCRIPT_METHOD(Update);
}
