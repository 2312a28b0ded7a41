// The white flash of the hero's bones while he is invulnerable after a hit.
#pragma once

#include "Game/Presentation/CvAnim.h"
#include "ScriptEngine/Materials.h"

namespace ZiruvoZedez
{
class BoneAnimation;
}

namespace Corvane::Speck
{
// The bone materials' "_ColorPercent" between 0 and 1.
class BoneWhiteness
{
public:
    static void Set(ScriptArrayOf<RevazErevav::Material*>* materials, float amount);
};

class GotHitColorTween : public RevazErevav::ScriptBehaviour
{
    SCRIPT_CLASS(GotHitColorTween, RevazErevav::ScriptBehaviour, kGameAssemblyName, "Corvane.Speck",
                 "GotHitColorTween")
public:
    // Gives the animation's bones their own materials; a second call only warns.
    void Init(CvAnim* tweeningAnim);
    // Flashes until the game clock passes now + the duration.
    void IndicateGotHit(float invulnerabilityDuration);
    void SetWhiteness(float whitenessAmount) { BoneWhiteness::Set(boneMaterials, whitenessAmount); }
    void Update();

    bool m_initialized = false;
    ScriptArrayOf<RevazErevav::Material*>* boneMaterials = nullptr;
    ZiruvoZedez::BoneAnimation* boneAnim = nullptr;
    float endTime = 0.0f;
};
}
