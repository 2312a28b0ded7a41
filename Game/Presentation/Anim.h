// The animation facade. Game code drives every animation through `Anim`: play, queue, stop,
// pause, tint or hide it, ask about its clips, subscribe to clip completion. `CvAnim` (its own
// header) is the poolable component that forwards each member to the implementation its concrete
// facade builds over the kit component on its own game object.
#pragma once

#include "Game/Framework/CvCallback.h"
#include "ScriptEngine/EngineAssembly.h"
#include "ScriptEngine/ObjectModel.h"
#include "ScriptEngine/Rendering.h"
#include "ScriptEngine/Transform.h"
#include "ScriptEngine/Values/Bounds.h"
#include "ScriptEngine/Values/Color.h"

namespace Corvane::Speck
{
// Callbacks of ClipCompleted and LoopCycleCompleted: void(const CvCallback&).
struct Anim
{
    SCRIPT_VIRTUAL_INTERFACE(Anim, kGameAssemblyName, "Corvane.Speck", "Anim")
public:
    virtual ~Anim() = default;
    virtual void add_ClipCompleted(CvCallback* callback) = 0;
    virtual void remove_ClipCompleted(CvCallback* callback) = 0;
    virtual void add_LoopCycleCompleted(CvCallback* callback) = 0;
    virtual void remove_LoopCycleCompleted(CvCallback* callback) = 0;
    virtual RevazErevav::Transform* get_transform() = 0;
    virtual RevazErevav::GameObject* get_gameObject() = 0;
    virtual float get_alpha() = 0;
    virtual void set_alpha(float value) = 0;
    virtual RevazErevav::Color get_color() = 0;
    virtual void set_color(RevazErevav::Color value) = 0;
    virtual bool get_isHidden() = 0;
    virtual void set_isHidden(bool value) = 0;
    virtual ScriptString* get_currentClip() = 0;
    virtual ScriptArrayOf<ScriptString*>* get_clipNames() = 0;
    virtual bool get_isPlaying() = 0;
    virtual bool OnCamera(RevazErevav::Camera* c) = 0;
    virtual RevazErevav::Bounds get_bounds() = 0;
    virtual float get_speed() = 0;
    virtual void set_speed(float value) = 0;
    virtual float get_normalizedTime() = 0;
    virtual void Pause(bool tf) = 0;
    virtual void Play() = 0;
    virtual void Play(ScriptString* clipName) = 0;
    virtual void Queue(ScriptString* clipName) = 0;
    virtual void PlayIfNotPlaying(ScriptString* clipName) = 0;
    virtual void Stop() = 0;
    virtual bool HasClip(ScriptString* clipName) = 0;
    virtual bool IsPlaying(ScriptString* clipName) = 0;
    virtual float GetLength(ScriptString* clipName) = 0;
    virtual void SetNormalizedTime(ScriptString* clipName, float normalizedTime) = 0;
    virtual void PlayRandomClip(ScriptString* containedClipName) = 0;
};

namespace AnimSupport
{
// "Implement me if you want this functionality.", as the not-supported error.
[[noreturn]] void NotSupported();
// The clip names that start with the prefix (ordinal), one of them picked uniformly at random
// and handed to the animation's PlayIfNotPlaying; nothing when none matches.
void PlayRandomClip(Anim& anim, ScriptString* prefix);
// The engine's frame count as the opening of a warning.
std::string FramePrefix();

// The game object of the component behind an animation, while both are alive; else null.
RevazErevav::GameObject* LiveGameObjectOf(RevazErevav::Component* component);
}
}
