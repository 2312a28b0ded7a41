// Screen effects. BlackBarManager shows the cut-scene bars through its animator's "barsVisible".
// ScreenTransition covers the screen (TransitionIn) and uncovers it (TransitionOut), reporting each
// half's end: SquareIrisTransition grows a square frame in front of the gameplay HUD (or the main
// camera without one) from nothing to the screen's size and shrinks it away again, each half one
// second of real time (pausing does not slow it); StubTransition reports both halves within the
// call. A cover started while a frame is on screen destroys that frame first, so one frame is ever
// shown.
#pragma once

#include "Game/Framework/FrameworkSupport.h"
#include "Game/Presentation/AutoScaleUtility.h"
#include "ScriptEngine/AnimatorTypes.h"
#include "ScriptEngine/ObjectModel.h"

namespace Corvane::Speck
{
class BlackBarManager : public RevazErevav::ScriptBehaviour
{
    SCRIPT_CLASS(BlackBarManager, RevazErevav::ScriptBehaviour, kGameAssemblyName, "Corvane.Speck", "BlackBarManager")
public:
    void Awake() { m_barsAnimator = GetComponent<RevazErevav::Animator>(); }
    bool get_barsVisible();
    void set_barsVisible(bool value);

    static constexpr const char* kBarsVisible = "barsVisible";

    RevazErevav::Animator* m_barsAnimator = nullptr;
};

// Completion callbacks are void(const CvCallback&).
class ScreenTransition : public RevazErevav::ScriptBehaviour
{
    SCRIPT_CLASS(ScreenTransition, RevazErevav::ScriptBehaviour, kGameAssemblyName, "Corvane.Speck", "ScreenTransition")
public:
    virtual void TransitionIn() = 0;
    virtual void TransitionOut() = 0;
    void add_TransitionInCompleteEvent(CvCallback* callback) { TransitionInCompleteEvent.push_back(callback); }
    void remove_TransitionInCompleteEvent(CvCallback* callback) { RemoveLastSame(TransitionInCompleteEvent, callback); }
    void add_TransitionOutCompleteEvent(CvCallback* callback) { TransitionOutCompleteEvent.push_back(callback); }
    void remove_TransitionOutCompleteEvent(CvCallback* callback)
    {
        RemoveLastSame(TransitionOutCompleteEvent, callback);
    }
    void DispatchTransitionInCompleteEvent() { RaiseEvent(TransitionInCompleteEvent); }
    // Logs "[t<type>] Dispatching transition out complete event." when someone listens.
    void DispatchTransitionOutCompleteEvent();

    CvCallbackList TransitionInCompleteEvent;
    CvCallbackList TransitionOutCompleteEvent;
};

class SquareIrisTransition : public ScreenTransition
{
    SCRIPT_CLASS(SquareIrisTransition, ScreenTransition, kGameAssemblyName, "Corvane.Speck", "SquareIrisTransition")
public:
    void TransitionIn() override;
    void TransitionOut() override;
    void Update();

    // The frame's full size is this many units high, as wide as the main camera's aspect makes it.
    static constexpr float kFrameHeight = 1536.0f;
    static constexpr float kHalfSeconds = 1.0f;

    AutoScaleUtility* spiralBoxPrefab = nullptr;
    bool m_in = false;
    float m_realTimelLastFrame = 0.0f;
    float m_elapsedTime = 0.0f;
    AutoScaleUtility* m_createdBox = nullptr;

private:
    void CreateBox(RevazErevav::Transform* parent);
    void StartHalf(bool covering);
};

class StubTransition : public ScreenTransition
{
    SCRIPT_CLASS(StubTransition, ScreenTransition, kGameAssemblyName, "Corvane.Speck", "StubTransition")
public:
    void TransitionIn() override { DispatchTransitionInCompleteEvent(); }
    void TransitionOut() override { DispatchTransitionOutCompleteEvent(); }
};
}
