// The animation facade. Game code drives every animation through `Anim`: play, queue, stop,
// pause, tint or hide it, ask about its clips, subscribe to clip completion. `CvAnim` is the
// poolable component that forwards each member to the implementation its concrete facade builds
// over the kit component on its own game object; it pauses with the game's pause events.
// `CvAnimPauser` pauses a facade on pause events that leave the hero running; `AnimPlacer`
// places an animation prefab under itself; `AnimTrigger` is a placeable marker.
#pragma once

#include "Game/Events/EventRecords.h"
#include "Game/Framework/FrameworkSupport.h"
#include "Game/Presentation/PrefabPool.h"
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
// The engine's real time since start-up in seconds.
std::string RealTime();
// The game object of the component behind an animation, while both are alive; else null.
RevazErevav::GameObject* LiveGameObjectOf(RevazErevav::Component* component);
}

class CvAnim : public PrefabPoolable, public virtual Anim
{
    SCRIPT_CLASS(CvAnim, PrefabPoolable, kGameAssemblyName, "Corvane.Speck", "CvAnim")
public:
    void OnEnable();
    void OnDisable();
    void OnGamePaused(PauseEvent* pauseEvent);

    // The prefab's clone under `parent`, at its world placement with local scale 1; none (with a
    // warning) when either is missing or the clone is no animation.
    static Anim* InstantiateAnim(CvAnim* animPrefab, RevazErevav::Transform* parent);

    void add_ClipCompleted(CvCallback* callback) override;
    void remove_ClipCompleted(CvCallback* callback) override;
    void add_LoopCycleCompleted(CvCallback* callback) override;
    void remove_LoopCycleCompleted(CvCallback* callback) override;
    // The facade's own transform and game object, never the implementation's.
    RevazErevav::Transform* get_transform() override { return PrefabPoolable::get_transform(); }
    RevazErevav::GameObject* get_gameObject() override { return PrefabPoolable::get_gameObject(); }
    float get_alpha() override;
    void set_alpha(float value) override;
    RevazErevav::Color get_color() override;
    void set_color(RevazErevav::Color value) override;
    bool get_isHidden() override;
    void set_isHidden(bool value) override;
    ScriptString* get_currentClip() override;
    ScriptArrayOf<ScriptString*>* get_clipNames() override;
    bool get_isPlaying() override;
    bool OnCamera(RevazErevav::Camera* c) override;
    RevazErevav::Bounds get_bounds() override;
    float get_speed() override;
    void set_speed(float value) override;
    float get_normalizedTime() override;
    // Skipped when there is no implementation.
    void Pause(bool tf) override;
    void Play() override;
    void Play(ScriptString* clipName) override;
    void Queue(ScriptString* clipName) override;
    void PlayIfNotPlaying(ScriptString* clipName) override;
    void Stop() override;
    bool HasClip(ScriptString* clipName) override;
    bool IsPlaying(ScriptString* clipName) override;
    float GetLength(ScriptString* clipName) override;
    void SetNormalizedTime(ScriptString* clipName, float normalizedTime) override;
    void PlayRandomClip(ScriptString* containedClipName) override;

protected:
    // The implementation to forward to, or none.
    virtual Anim* get_anim() = 0;

private:
    // The implementation; the null-reference error when there is none.
    Anim& Forward();
};

class CvAnimPauser : public RevazErevav::ScriptBehaviour
{
    SCRIPT_CLASS(CvAnimPauser, RevazErevav::ScriptBehaviour, kGameAssemblyName, "Corvane.Speck", "CvAnimPauser")
public:
    void Awake();
    void OnEnable();
    void OnDisable();
    void HandlePauseEvent(PauseEvent* pauseEvent);
    // Puts the pauser's handler after every handler already on the bus (the facade's among
    // them), so that its decision is the last for each pause event.
    void Subscribe();

    bool get_pausesWithTobbin() const { return pausesWithTobbin; }
    void set_pausesWithTobbin(bool value) { pausesWithTobbin = value; }

    bool m_pausesWithTobbin = false;

private:
    CvAnim* m_anim = nullptr;
    bool pausesWithTobbin = false;
};

class AnimPlacer : public CvAnim
{
    SCRIPT_CLASS(AnimPlacer, CvAnim, kGameAssemblyName, "Corvane.Speck", "AnimPlacer")
public:
    void Awake();

    CvAnim* m_animPrefab = nullptr;

protected:
    Anim* get_anim() override { return m_anim; }

private:
    Anim* m_anim = nullptr;
};
}

class AnimTrigger : public RevazErevav::ScriptBehaviour
{
    SCRIPT_CLASS(AnimTrigger, RevazErevav::ScriptBehaviour, kGameAssemblyName, "", "AnimTrigger")
public:
    void Start() {}
    void Update() {}
};
