// Legacy animations, animation facades and particle systems played and stopped together.
#pragma once

#include "Game/Presentation/CvAnim.h"
#include "ScriptEngine/ObjectModel.h"
#include "ScriptEngine/ParticleSystem.h"

namespace Corvane::Speck
{
class MultiAnimation : public RevazErevav::ScriptBehaviour
{
    SCRIPT_CLASS(MultiAnimation, RevazErevav::ScriptBehaviour, kGameAssemblyName, "Corvane.Speck", "MultiAnimation")
public:
    // Animations lacking the clip are passed over, but the particle systems start in any case.
    void Play(ScriptString* animationName);
    void Play();
    void Stop();

    // The three arrays are registered fields that this class never fills itself; each may stay
    // null or hold dead entries.
    ScriptArrayOf<RevazErevav::Animation*>* darevAnimations = nullptr;
    ScriptArrayOf<CvAnim*>* packedSpriteAnimations = nullptr;
    ScriptArrayOf<RevazErevav::ParticleSystem*>* particleSystems = nullptr;
};
}
