// The late phase of every fixed step: its fixed step runs after every other script's (its script
// asset carries the highest execution order), and it ends the span in which `inFixedUpdate` holds.
#pragma once

#include "Game/Framework/CvCallback.h"
#include "Game/Time/EarlyFixedUpdateRunner.h"

namespace Corvane::Speck
{
class LateFixedUpdateRunner : public RevazErevav::ScriptBehaviour
{
    SCRIPT_CLASS(LateFixedUpdateRunner, RevazErevav::ScriptBehaviour, kGameAssemblyName, "Corvane.Speck",
                 "LateFixedUpdateRunner")
public:
    void add_LateFixedUpdate(CvCallback* handler) { AddFixedStepHandler(LateFixedUpdate, handler); }
    void remove_LateFixedUpdate(CvCallback* handler) { RemoveLastSame(LateFixedUpdate, handler); }
    void add_EndingFixedUpdate(CvCallback* handler) { AddFixedStepHandler(EndingFixedUpdate, handler); }
    void remove_EndingFixedUpdate(CvCallback* handler) { RemoveLastSame(EndingFixedUpdate, handler); }
    bool get_isRunning() const { return isRunning; }

    void FixedUpdate();

    FixedStepHandlers LateFixedUpdate;
    FixedStepHandlers EndingFixedUpdate;
    bool isRunning = false;
};
}
