// FixedUpdateService: the game's fixed-step phases as a service found through the service
// locator. What the button input reads of it: whether the game's fixed-step work is running.
#pragma once

#include "ScriptEngine/EngineAssembly.h"

namespace Corvane::Speck
{
class FixedUpdateService : public RevazErevav::ScriptBehaviour
{
    SCRIPT_CLASS(FixedUpdateService, RevazErevav::ScriptBehaviour, kGameAssemblyName, "Corvane.Speck",
                 "FixedUpdateService")
public:
    bool get_inFixedUpdate() const { return inFixedUpdate; }
    void set_inFixedUpdate(bool value) { inFixedUpdate = value; }
    void MarkFixedUpdateAsRunning() { inFixedUpdate = true; }
    void MarkFixedUpdateAsDone() { inFixedUpdate = false; }

    bool inFixedUpdate = false;
};
}
