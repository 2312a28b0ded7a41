// An enemy's pulsing glow while it marks the enemy that will evolve the hero.
#pragma once

#include "ScriptEngine/Materials.h"

namespace ZiruvoZedez
{
class BoneAnimation;
}

namespace Corvane::Speck
{
class EvolvesTobbinMaterialTween : public RevazErevav::ScriptBehaviour
{
    SCRIPT_CLASS(EvolvesTobbinMaterialTween, RevazErevav::ScriptBehaviour, kGameAssemblyName, "Corvane.Speck",
                 "EvolvesTobbinMaterialTween")
public:
    void Start();
    void Play() { m_isOn = true; }
    // The glow fades out along its pulse and ends exactly at 0.
    void Stop() { m_isOn = false; }
    void SetWhiteness(float colorAmount);
    void Update();

    bool m_isOn = false;
    float m_whiteness = 0.0f;
    bool m_initialized = false;
    ScriptArrayOf<RevazErevav::Material*>* boneMaterials = nullptr;
    ZiruvoZedez::BoneAnimation* boneAnim = nullptr;
};
}
