// Completion callbacks are void(const CvCallback&).
#pragma once

#include "Game/Framework/CvCallback.h"
#include "ScriptEngine/EngineAssembly.h"
#include "ScriptEngine/ObjectModel.h"

namespace Corvane::Speck
{
// Base of the effects that cover and uncover the screen. A subclass starts each half in its own
// way and must call the matching Dispatch method when that half ends, since nothing here does it.
class ScreenTransition : public RevazErevav::ScriptBehaviour
{
    SCRIPT_CLASS(ScreenTransition, RevazErevav::ScriptBehaviour, kGameAssemblyName, "Corvane.Speck", "ScreenTransition")
public:
    virtual void TransitionIn() = 0;
    virtual void TransitionOut() = 0;
    // Duplicates are not checked, so a callback added twice is held twice.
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

    // The two lists are separate: a listener for covering hears nothing of uncovering.
    CvCallbackList TransitionInCompleteEvent;
    CvCallbackList TransitionOutCompleteEvent;
};
}
