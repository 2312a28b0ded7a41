/*
 * Passes one play or stop request on to three arrays in turn: legacy animations, CvAnim components
 * and particle systems. An array may be null and its entries dead; both are skipped, so a partly
 * filled component still works. It keeps no record of what is playing, so repeated calls are
 * simply passed on again.
 */
#include "Game/Presentation/MultiAnimation.h"

#include "Game/Framework/FrameworkLog.h"
#include "Game/Framework/FrameworkObjects.h"
#include "Game/Framework/FrameworkText.h"
#include "Game/Framework/LogPrefixes.h"
#include "Game/Presentation/CvAnim.h"
#include "Game/Time/GameTime.h"
#include "ScriptEngine/AnimationTypes.h"
#include "ScriptEngine/ParticleSystem.h"

namespace Corvane::Speck
{
// The name selects a clip for the two animation groups; particle systems take no name and start
// whatever it is.
void MultiAnimation::Play(ScriptString* animationName)
{
    // An animation without the named clip is left as it is: if one of two has "walk", that one
    // plays it and the other carries on with what it was doing.
    for (int32_t i = 0; darevAnimations != nullptr && i < darevAnimations->GetLength(); ++i)
        if (RevazErevav::Animation* animation = (*darevAnimations)[i];
            Framework::IsAlive(animation) && animation->GetClip(animationName) != nullptr)
            animation->Play(animationName);
    // There is no clip test here; the name goes to each live CvAnim, whose own Play deals with it.
    for (int32_t i = 0; packedSpriteAnimations != nullptr && i < packedSpriteAnimations->GetLength(); ++i)
        if (CvAnim* anim = (*packedSpriteAnimations)[i]; Framework::IsAlive(anim))
            anim->Play(animationName);
    for (int32_t i = 0; particleSystems != nullptr && i < particleSystems->GetLength(); ++i)
        if (RevazErevav::ParticleSystem* system = (*particleSystems)[i]; Framework::IsAlive(system))
            system->Play();
}

// Starts each live entry without choosing a clip, so the clip test of the named version has no
// place here.
void MultiAnimation::Play()
{
    for (int32_t i = 0; darevAnimations != nullptr && i < darevAnimations->GetLength(); ++i)
        if (RevazErevav::Animation* animation = (*darevAnimations)[i]; Framework::IsAlive(animation))
            animation->Play();
    for (int32_t i = 0; packedSpriteAnimations != nullptr && i < packedSpriteAnimations->GetLength(); ++i)
        if (CvAnim* anim = (*packedSpriteAnimations)[i]; Framework::IsAlive(anim))
            anim->Play();
    for (int32_t i = 0; particleSystems != nullptr && i < particleSystems->GetLength(); ++i)
        if (RevazErevav::ParticleSystem* system = (*particleSystems)[i]; Framework::IsAlive(system))
            system->Play();
}

// Logs the game time and the object's name first, so the message appears even when all three
// arrays are empty.
void MultiAnimation::Stop()
{
    Framework::LogInfo(Framework::GameTimePrefix(Corvane::Speck::GameTime::get_gameTime()) + " Stopping " +
                       Framework::Utf8(get_gameObject()->get_name()));
    for (int32_t i = 0; darevAnimations != nullptr && i < darevAnimations->GetLength(); ++i)
        if (RevazErevav::Animation* animation = (*darevAnimations)[i]; Framework::IsAlive(animation))
            animation->Stop();
    for (int32_t i = 0; packedSpriteAnimations != nullptr && i < packedSpriteAnimations->GetLength(); ++i)
        if (CvAnim* anim = (*packedSpriteAnimations)[i]; Framework::IsAlive(anim))
            anim->Stop();
    // Stops the systems started by either Play.
    for (int32_t i = 0; particleSystems != nullptr && i < particleSystems->GetLength(); ++i)
        if (RevazErevav::ParticleSystem* system = (*particleSystems)[i]; Framework::IsAlive(system))
            system->Stop();
}
}

SCRIPT_MEMBERS(Corvane::Speck::MultiAnimation)
{
    SCRIPT_FIELD(darevAnimations);
    SCRIPT_FIELD(packedSpriteAnimations);
    SCRIPT_FIELD(particleSystems);
    // Stop is the one method registered with the script runtime; the Play overloads are plain C++
    // calls.
    SCRIPT_METHOD_NAMED(Stop, "Stop");
}
