// Flashes a bone-animated character white on the game clock, started and stopped by BlinkAction and
// StopBlinkAction.
#pragma once

#include "Platform/ScriptRuntime/ScriptDeclaration.h"
#include "Platform/ScriptRuntime/ScriptObject.h"
#include "Platform/ScriptRuntime/ScriptRecords.h"
#include "Platform/ScriptRuntime/ScriptRuntime.h"
#include "ScriptEngine/Materials.h"
#include "ScriptEngine/ObjectModel.h"

namespace RevazErevav
{
class Material;
}

namespace ZiruvoZedez
{
class BoneAnimation;
}

namespace Corvane::Speck
{
class Blink : public RevazErevav::ScriptBehaviour
{
    SCRIPT_CLASS(Blink, RevazErevav::ScriptBehaviour, kGameAssemblyName, "Corvane.Speck", "Blink")
public:
    void Start();
    // After every frame's update, while a flash runs.
    void LateUpdate();
    // Restarts the phase, the elapsed time and the duration, also of a flash that runs. A duration
    // that is not a number is logged and changes nothing.
    void StartBlink(float blinkDuration);
    void StopBlink();
    void Deactivate();
    bool get_isActive() const { return isActive; }
    float get_actualSpeed() const { return actualSpeed; }

    float blinkSpeed = 40.0f;
    float acceleration = 0.0f;
    float maxSpeed = 40.0f;
    RevazErevav::Color mainColor;
    float maxWhiteness = 0.5f;

private:
    ScriptArrayOf<RevazErevav::Material*>* Materials();
    // Clamped to [0, maxWhiteness], on every material of the bone animation's renderer.
    void SetWhiteness(float whiteness);
    void ApplyMainColor();
    void End();

    ZiruvoZedez::BoneAnimation* boneAnimation = nullptr;
    float distance = 0.0f;
    float elapsedTime = 0.0f;
    float duration = 0.0f;
    float actualSpeed = 0.0f;
    bool isActive = false;
};
}
