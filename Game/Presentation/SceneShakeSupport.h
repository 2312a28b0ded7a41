// Helpers the sources of CvShakePosition and CvShakeRotation share.
#pragma once

#include "Game/Framework/FrameworkText.h"
#include "Kits/Tween/TweenArguments.h"
#include "ScriptEngine/EngineAssembly.h"
#include "ScriptEngine/ObjectModel.h"

namespace Corvane::Speck
{
using RevazErevav::Vector3;
}

// Packs a shake into an iTween argument table and starts it on the target, turning or moving it
// according to the flag. The time is in seconds.
inline void LaunchShake(RevazErevav::GameObject* target, RevazErevav::Vector3 amount, float time, const char* completion,
                 bool rotation)
{
    System::Collections::Hashtable* args = TweenArguments::NewTable();
    TweenArguments::Set(args, "amount", amount);
    TweenArguments::Set(args, "time", time);
    // The shaken object also receives the completion call, so the named method must be on it.
    TweenArguments::Set(args, "oncompletetarget", target);
    TweenArguments::Set(args, "oncomplete", Framework::Text(completion));
    if (rotation)
        iTween::ShakeRotation(target, args);
    else
        iTween::ShakePosition(target, args);
}
