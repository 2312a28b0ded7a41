/*
 * Pulses a character's materials between their main colour and white along a sine wave. Start
 * finds the bone animation, StartBlink resets the timers and sets isActive, and LateUpdate then
 * advances the phase and writes the materials until the duration has passed. End is the common way
 * out, clearing the flag and the whiteness.
 */
#include "Game/Enemies/Blink.h"

#include <algorithm>
#include <cmath>

#include "Game/Framework/FrameworkLog.h"
#include "Game/Framework/FrameworkObjects.h"
#include "Game/Framework/FrameworkText.h"
#include "Game/Framework/LogPrefixes.h"
#include "Game/Time/GameTime.h"
#include "Kits/BoneAnimation/BoneAnimation.h"
#include "ScriptEngine/Materials.h"

namespace Corvane::Speck
{
namespace SE = RevazErevav;

// Null before Start has found a bone animation, or once that or its renderer is gone; the loops
// over the result then do nothing.
ScriptArrayOf<SE::Material*>* Blink::Materials()
{
    if (!Framework::IsAlive(boneAnimation) || !boneAnimation->mRenderer)
        return nullptr;
    return boneAnimation->mRenderer->get_materials();
}

void Blink::SetWhiteness(float whiteness)
{
    static ScriptString* property = ScriptRuntime::StringNewUTF8("_ColorPercent");
    const float clamped = std::clamp(whiteness, 0.0f, maxWhiteness);
    ScriptArrayOf<SE::Material*>* materials = Materials();
    for (int32_t i = 0; materials != nullptr && i < materials->GetLength(); ++i)
        if (SE::Material* material = (*materials)[i])
            material->SetFloat(property, clamped);
}

void Blink::ApplyMainColor()
{
    static ScriptString* property = ScriptRuntime::StringNewUTF8("_Color");
    ScriptArrayOf<SE::Material*>* materials = Materials();
    for (int32_t i = 0; materials != nullptr && i < materials->GetLength(); ++i)
        if (SE::Material* material = (*materials)[i])
            material->SetColor(property, mainColor);
}

void Blink::Start()
{
    boneAnimation = get_gameObject()->GetComponentInChildren<ZiruvoZedez::BoneAnimation>();
    ApplyMainColor();
    actualSpeed = blinkSpeed;
}

void Blink::StartBlink(float blinkDuration)
{
    // A duration that is not a number is never passed: the flash would run for good.
    if (std::isnan(blinkDuration))
    {
        Framework::LogError(Framework::EngineTimePrefix() + "Blink on " + Framework::Utf8(get_gameObject()->get_name()) +
                            " was given a duration that is not a number; it does not flash.");
        return;
    }
    // A flash that already runs keeps its present whiteness until the next LateUpdate, so a
    // restart does not drop to zero first.
    if (!isActive)
        SetWhiteness(0.0f);
    duration = blinkDuration;
    ApplyMainColor();
    distance = 0.0f;
    elapsedTime = 0.0f;
    isActive = true;
    actualSpeed = blinkSpeed;
}

void Blink::LateUpdate()
{
    if (!isActive)
        return;
    const float dt = GameTime::get_deltaTime();
    // The cap also holds for the starting speed: a blinkSpeed of 60 with a maxSpeed of 40 advances
    // at 40 from the first frame.
    actualSpeed = std::min(maxSpeed, actualSpeed + acceleration * dt);
    distance += dt * actualSpeed;
    elapsedTime += dt;
    // The sine is moved from [-1, 1] to [0, 1]: phase 0 gives 0.5, a quarter turn 1 and three
    // quarters 0. With maxWhiteness at 0.5, the upper half of the wave is cut to a flat 0.5.
    SetWhiteness(0.5f * std::sin(distance) + 0.5f);
    ApplyMainColor();
    // Tested after the write, so End's zero is the last whiteness of the flash.
    if (elapsedTime > duration)
        End();
}

void Blink::End()
{
    isActive = false;
    SetWhiteness(0.0f);
}

void Blink::StopBlink()
{
    if (isActive)
        End();
}

void Blink::Deactivate()
{
    // Unlike StopBlink, this writes zero whiteness even when no flash runs.
    End();
}
}

SCRIPT_MEMBERS(Corvane::Speck::Blink)
{
    SCRIPT_FIELD(blinkSpeed);
    SCRIPT_FIELD(acceleration);
    SCRIPT_FIELD(maxSpeed);
    SCRIPT_FIELD(mainColor);
    SCRIPT_FIELD(maxWhiteness);
    SCRIPT_FIELD(boneAnimation).Private();
    SCRIPT_FIELD(distance).Private();
    SCRIPT_FIELD(elapsedTime).Private();
    SCRIPT_FIELD(duration).Private();
    SCRIPT_FIELD(actualSpeed).Private();
    SCRIPT_FIELD(isActive).Private();
    SCRIPT_METHOD(Start);
    SCRIPT_METHOD(LateUpdate);
    SCRIPT_METHOD(StartBlink);
    SCRIPT_METHOD(StopBlink);
    SCRIPT_METHOD(Deactivate);
}
