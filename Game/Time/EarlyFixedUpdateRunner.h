// The early phase of every fixed step: its fixed step runs before every other script's (its script
// asset carries the lowest execution order), and it starts the span in which `inFixedUpdate` holds.
#pragma once

#include "Game/Framework/CvCallback.h"
#include "ScriptEngine/EngineAssembly.h"

namespace Corvane::Speck
{
// Handlers without arguments, run in the order added. Removal takes out the most recent equal
// registration; a phase runs the list as it stood when the phase began.
using FixedStepHandlers = CvCallbackList;

// Adding no handler leaves a list as it was, as adding none to an event does; kept, it would be
// called in every fixed step.
inline void AddFixedStepHandler(FixedStepHandlers& list, CvCallback* handler)
{
    if (handler != nullptr)
        list.push_back(handler);
}

class EarlyFixedUpdateRunner : public RevazErevav::ScriptBehaviour
{
    SCRIPT_CLASS(EarlyFixedUpdateRunner, RevazErevav::ScriptBehaviour, kGameAssemblyName, "Corvane.Speck",
                 "EarlyFixedUpdateRunner")
public:
    void add_StartingFixedUpdate(CvCallback* handler) { AddFixedStepHandler(StartingFixedUpdate, handler); }
    void remove_StartingFixedUpdate(CvCallback* handler) { RemoveLastSame(StartingFixedUpdate, handler); }
    void add_EarlyFixedUpdate(CvCallback* handler) { AddFixedStepHandler(EarlyFixedUpdate, handler); }
    void remove_EarlyFixedUpdate(CvCallback* handler) { RemoveLastSame(EarlyFixedUpdate, handler); }
    bool get_isRunning() const { return isRunning; }
    int32_t get_frameCount() const { return frameCount; }

    void FixedUpdate();

    FixedStepHandlers StartingFixedUpdate;
    FixedStepHandlers EarlyFixedUpdate;
    bool isRunning = false;
    int32_t frameCount = 0;
};
}
