/*
 * Makes the vines' art, breaks it and times its removal. The caller owns the two times: it passes
 * the length from Break through UsableBreakTime, keeps the result as the total, and calls
 * CountDown each frame until that returns true. A negative total means not broken yet.
 */
#include "Game/Doodads/VinesArt.h"

#include "Game/Characters/HitBox.h"
#include "Game/Framework/FrameworkErrors.h"
#include "Game/Framework/FrameworkLog.h"
#include "Game/Framework/FrameworkText.h"
#include "Game/Framework/LogPrefixes.h"
#include "Game/Presentation/Anim.h"
#include "Game/Presentation/Audio/AudioManager.h"
#include "Game/Presentation/CvAnim.h"
#include "ScriptEngine/PhysicsTypes.h"
#include "ScriptEngine/Time.h"
#include "ScriptEngine/Transform.h"

#include <cmath>

namespace Corvane::Speck::VinesArt
{
Anim* Make(CvAnim* prefab, RevazErevav::Transform* parent)
{
    auto* art = Framework::Required(ScriptCastTo<CvAnim>(RevazErevav::Object::Instantiate(prefab)));
    RevazErevav::Transform* transform = art->get_transform();
    // Local position and scale count from the parent, so the parent is set first; attaching it
    // afterwards could change them.
    transform->set_parent(parent);
    transform->set_localPosition(RevazErevav::Vector3(0.0f, 0.0f, 0.0f));
    transform->set_localScale(RevazErevav::Vector3(1.0f, 1.0f, 1.0f));
    art->Play(Framework::Text(kIdleClip));
    return art;
}

float Break(HitBox* hitBox, RevazErevav::Collider* blocker, Anim* art, RevazErevav::AudioClip* sound)
{
    Framework::Required(hitBox)->set_enabled(false);
    Framework::Required(blocker)->set_enabled(false);
    ScriptString* breakApart = Framework::Text(kBreakApartClip);
    Framework::Required(art)->Play(breakApart);
    const float length = art->GetLength(breakApart);
    Corvane::Audio::AudioManager::PlayOneShot(sound);
    return length;
}

float UsableBreakTime(float length, const char* className, RevazErevav::GameObject* vines)
{
    // NaN needs its own test, since no elapsed time compares greater than it and CountDown would
    // never finish.
    if (!std::isnan(length) && length >= 0.0f)
        return length;
    Framework::LogWarning(Framework::RealTimeAndBlank() + className + " " + Framework::Utf8(vines->get_name()) +
                          " has no usable length of " + kBreakApartClip + "; it goes at once.");
    return 0.0f;
}

bool CountDown(float& elapsedTime, float totalTime)
{
    if (totalTime < 0.0f)
        return false;
    elapsedTime += RevazErevav::Time::get_deltaTime();
    // The comparison is strict: with a total of 0, a first frame of 0.02 seconds gives true, but a
    // frame time of 0 does not.
    return elapsedTime > totalTime;
}
}
