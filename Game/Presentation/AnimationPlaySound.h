// Plays a sound from an animation event.
#pragma once

#include "ScriptEngine/Audio.h"
#include "ScriptEngine/ObjectModel.h"

namespace Corvane::Speck
{
// Pairs one clip with a method without parameters, which an animation event can call; the clip is
// handed on as it is, null included.
class AnimationPlaySound : public RevazErevav::ScriptBehaviour
{
    SCRIPT_CLASS(AnimationPlaySound, RevazErevav::ScriptBehaviour, kGameAssemblyName, "Corvane.Speck",
                 "AnimationPlaySound")
public:
    void PlaySound();

    RevazErevav::AudioClip* clipToPlay = nullptr;
};
}
