// Transitions that change something on screen, and the components that carry them in scene
// data: a transform moved between two points, a renderer's texture offset slid, a toolkit tween
// played; the component bases that forward the transition contract to a delegate made on first
// need; and the sound played when a transition of a name starts on the same object.
#pragma once

#include "Game/Framework/Anim/CompositeTransitions.h"
#include "Kits/InterfaceToolkit/Tweens/UITweener.h"
#include "ScriptEngine/AnimationTypes.h"
#include "ScriptEngine/Audio.h"
#include "ScriptEngine/Rendering.h"
#include "ScriptEngine/Transform.h"

namespace Corvane::Anim
{
// Plays a clip of a legacy animation, forward or backward, until it ends or stops playing.
class AnimTransition : public TransitionBase
{
    SCRIPT_CLASS_WITH_CONSTRUCTORS(AnimTransition, TransitionBase, kGameAssemblyName, "Corvane.Anim", "AnimTransition")
public:
    AnimTransition(RevazErevav::Animation* anim, RevazErevav::AnimationClip* clip, ScriptString* name,
                   bool reverse = false);
    AnimTransition() = default;

    bool m_reverse = false;
    RevazErevav::Animation* m_animation = nullptr;
    RevazErevav::AnimationClip* m_clip = nullptr;

protected:
    void DoStartTransition(float time) override;
    void DoUpdateTransition(float time, float deltaTime) override;
    void DoCompleteEarly() override;

private:
    RevazErevav::AnimationState* State();
};

class FromToTranslation : public TimedTransitionBase
{
    SCRIPT_CLASS_WITH_CONSTRUCTORS(FromToTranslation, TimedTransitionBase, kGameAssemblyName, "Corvane.Anim",
                                   "FromToTranslation")
public:
    FromToTranslation(RevazErevav::Vector3 fromPos, RevazErevav::Vector3 toPos, RevazErevav::Transform* subject,
                      RevazErevav::Space space = RevazErevav::Space::World)
        : m_space(space), m_fromPos(fromPos), m_toPos(toPos), m_subject(subject)
    {
    }
    FromToTranslation() = default;

    void set_displayPctComplete(float value) override;

    RevazErevav::Space m_space = RevazErevav::Space::World;
    RevazErevav::Vector3 m_fromPos{};
    RevazErevav::Vector3 m_toPos{};
    RevazErevav::Transform* m_subject = nullptr;
};

// Shows the renderer with its texture sliding from one offset to the other, then hides it.
class UVWipeTransition : public TimedTransitionBase
{
    SCRIPT_CLASS_WITH_CONSTRUCTORS(UVWipeTransition, TimedTransitionBase, kGameAssemblyName, "Corvane.Anim",
                                   "UVWipeTransition")
public:
    explicit UVWipeTransition(RevazErevav::Renderer* r)
        : m_wipeRenderer(r), fromOffset(1.0f, 0.0f), toOffset(0.0f, 0.0f)
    {
    }
    UVWipeTransition(RevazErevav::Renderer* r, RevazErevav::Vector3 from, RevazErevav::Vector3 to)
        : m_wipeRenderer(r), fromOffset(from.x, from.y), toOffset(to.x, to.y)
    {
    }
    UVWipeTransition() = default;

    RevazErevav::Renderer* get_wipeRenderer() const { return m_wipeRenderer; }
    RevazErevav::Vector2 get_fromOffset() const { return fromOffset; }
    void set_fromOffset(RevazErevav::Vector2 value) { fromOffset = value; }
    RevazErevav::Vector2 get_toOffset() const { return toOffset; }
    void set_toOffset(RevazErevav::Vector2 value) { toOffset = value; }
    void set_displayPctComplete(float value) override;

    RevazErevav::Renderer* m_wipeRenderer = nullptr;
    RevazErevav::Vector2 fromOffset{};
    RevazErevav::Vector2 toOffset{};

protected:
    void DoStartTransition(float time) override;
    void DoComplete() override;
};
}

namespace Corvane::RIRI
{
// Plays a toolkit tween; completes when the tweener reports it finished (or from outside).
class UITweenerTransition : public Anim::TransitionBase
{
    SCRIPT_CLASS_WITH_CONSTRUCTORS(UITweenerTransition, Anim::TransitionBase, kGameAssemblyName, "Corvane.RIRI",
                                   "UITweenerTransition")
public:
    UITweenerTransition(UITweener* tweener, bool forward);
    UITweenerTransition() = default;

    float get_endSample() const { return m_forward ? 1.0f : 0.0f; }
    // The tweener's completion report: the reporting tween is UITweener.current.
    void OnFinished();

    UITweener* m_tweener = nullptr;
    bool m_forward = false;

protected:
    void DoStartTransition(float time) override;
    void DoComplete() override;
    void DoCompleteEarly() override;

private:
    EventDelegate::Callback* FinishedCallback();
};
}

// A transition component: every operation goes to the delegate a subclass makes on first need.
class CvTransitionBase : public RevazErevav::ScriptBehaviour, public virtual Corvane::Anim::Transition
{
    SCRIPT_CLASS(CvTransitionBase, RevazErevav::ScriptBehaviour, kGameAssemblyName, "", "CvTransitionBase")
public:
    void add_Completed(CvCallback* callback) override { get_transitionDelegate()->add_Completed(callback); }
    void remove_Completed(CvCallback* callback) override { get_transitionDelegate()->remove_Completed(callback); }
    // m_transitionName when set, else the delegate's name.
    ScriptString* get_transitionName() override;
    void set_transitionName(ScriptString* value) override;
    void StartTransition() override;
    void StartTransition(float time) override;
    // Sends "OnTransitionStart" (the name) to the object's components when the delegate is not
    // running yet: composites and panels start their steps this way.
    void StartTransition(float time, bool andRun) override;
    void UpdateTransition(float time, float deltaTime) override
    {
        get_transitionDelegate()->UpdateTransition(time, deltaTime);
    }
    void Complete() override { get_transitionDelegate()->Complete(); }
    void CompleteEarly() override { get_transitionDelegate()->CompleteEarly(); }
    bool get_isTransitionComplete() override { return get_transitionDelegate()->get_isTransitionComplete(); }
    bool get_isTransitionRunning() override { return get_transitionDelegate()->get_isTransitionRunning(); }
    Corvane::Anim::Transition* WithCompletedAction(CvCallback* callback) override;
    Corvane::Anim::Transition* WithName(ScriptString* name) override;
    using Transition::WithName;

    ScriptString* m_transitionName = nullptr;

protected:
    virtual Corvane::Anim::Transition* get_transitionDelegate() = 0;
};

class CvTimedTransition : public RevazErevav::ScriptBehaviour, public virtual Corvane::Anim::TimedTransition
{
    SCRIPT_CLASS(CvTimedTransition, RevazErevav::ScriptBehaviour, kGameAssemblyName, "", "CvTimedTransition")
public:
    float get_timeIn() override { return Delegate()->get_timeIn(); }
    float get_pctComplete() override { return Delegate()->get_pctComplete(); }
    float get_dur() override { return Delegate()->get_dur(); }
    void set_dur(float value) override { Delegate()->set_dur(value); }
    float get_delay() override { return Delegate()->get_delay(); }
    void set_delay(float value) override { Delegate()->set_delay(value); }
    Corvane::Anim::TimedTransition* WithDelay(float delay) override;
    Corvane::Anim::TimedTransition* WithEasingFunction(CvCallback* easing) override;
    Corvane::Anim::TimedTransition* WithDur(float duration) override;
    void add_Completed(CvCallback* callback) override { Delegate()->add_Completed(callback); }
    void remove_Completed(CvCallback* callback) override { Delegate()->remove_Completed(callback); }
    ScriptString* get_transitionName() override;
    void set_transitionName(ScriptString* value) override;
    void StartTransition() override { Delegate()->StartTransition(); }
    void StartTransition(float time) override { Delegate()->StartTransition(time); }
    void StartTransition(float time, bool andRun) override { Delegate()->StartTransition(time, andRun); }
    void UpdateTransition(float time, float deltaTime) override { Delegate()->UpdateTransition(time, deltaTime); }
    void Complete() override { Delegate()->Complete(); }
    void CompleteEarly() override { Delegate()->Complete(); }
    bool get_isTransitionComplete() override { return Delegate()->get_isTransitionComplete(); }
    bool get_isTransitionRunning() override { return Delegate()->get_isTransitionRunning(); }
    Corvane::Anim::Transition* WithCompletedAction(CvCallback* callback) override;
    Corvane::Anim::Transition* WithName(ScriptString* name) override;
    using Transition::WithName;

    ScriptString* m_transitionName = nullptr;

protected:
    virtual Corvane::Anim::TimedTransition* get_timedTransitionDelegate() = 0;

private:
    Corvane::Anim::TimedTransition* Delegate() { return get_timedTransitionDelegate(); }
};

namespace Corvane::Anim
{
class FromToTranslationComp : public CvTimedTransition
{
    SCRIPT_CLASS(FromToTranslationComp, CvTimedTransition, kGameAssemblyName, "Corvane.Anim", "FromToTranslationComp")
public:
    RevazErevav::Vector3 m_fromPos{};
    RevazErevav::Vector3 m_toPos{};
    RevazErevav::Space m_space = RevazErevav::Space::Self;
    FromToTranslation* m_transition = nullptr;

protected:
    TimedTransition* get_timedTransitionDelegate() override;
};
}

class CvAnimTransition : public CvTransitionBase
{
    SCRIPT_CLASS(CvAnimTransition, CvTransitionBase, kGameAssemblyName, "", "CvAnimTransition")
public:
    bool get_reverse() const { return m_reverse; }
    void set_reverse(bool value) { m_reverse = value; }
    RevazErevav::Animation* get_anim();
    ScriptString* get_clipName();
    void set_clipName(ScriptString* value) { m_clipName = value; }
    RevazErevav::AnimationClip* get_clip();

    RevazErevav::Animation* m_animation = nullptr;
    bool m_reverse = false;
    ScriptString* m_clipName = nullptr;
    Corvane::Anim::Transition* m_transition = nullptr;

protected:
    // The clip's transition, or (logged once) one that completes at once when there is no clip.
    Corvane::Anim::Transition* get_transitionDelegate() override;

private:
    RevazErevav::AnimationClip* ClipNamed(ScriptString* name);
};

class CvUVWipeTransition : public CvTimedTransition
{
    SCRIPT_CLASS(CvUVWipeTransition, CvTimedTransition, kGameAssemblyName, "", "CvUVWipeTransition")
public:
    RevazErevav::Renderer* m_wipeRenderer = nullptr;
    RevazErevav::Vector2 m_fromOffset{1.0f, 0.0f};
    RevazErevav::Vector2 m_toOffset{0.0f, 0.0f};
    Corvane::Anim::UVWipeTransition* m_transition = nullptr;

protected:
    Corvane::Anim::TimedTransition* get_timedTransitionDelegate() override;
};

class CvUITweenerTransition : public CvTransitionBase
{
    SCRIPT_CLASS(CvUITweenerTransition, CvTransitionBase, kGameAssemblyName, "", "CvUITweenerTransition")
public:
    RevazErevav::Component* get_tweener() const { return m_tweener; }

    RevazErevav::Component* m_tweener = nullptr;
    bool m_forward = true;
    Corvane::RIRI::UITweenerTransition* m_transition = nullptr;

protected:
    Corvane::Anim::Transition* get_transitionDelegate() override;
};

// Plays its sound when a transition of its name starts on the same object.
class CvTransitionSound : public RevazErevav::ScriptBehaviour
{
    SCRIPT_CLASS(CvTransitionSound, RevazErevav::ScriptBehaviour, kGameAssemblyName, "", "CvTransitionSound")
public:
    void OnTransitionStart(ScriptString* nameOfStartedTransition);

    ScriptString* m_playOnTransitionName = nullptr;
    RevazErevav::AudioClip* m_audioToPlay = nullptr;
};
