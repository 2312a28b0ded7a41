// Listeners take the statistic's text (ScriptString*).
#pragma once

#include "Game/Framework/CvCallback.h"

namespace Corvane::Speck
{
// An implementer counts between Start and Stop, and after each change hands its StatChanged
// listeners the same text that get_statString returns.
struct GameStatInterface
{
    SCRIPT_VIRTUAL_INTERFACE(GameStatInterface, kGameAssemblyName, "Corvane.Speck", "GameStatInterface")
public:
    virtual ~GameStatInterface() = default;
    virtual void add_StatChanged(CvCallback* listener) = 0;
    virtual void remove_StatChanged(CvCallback* listener) = 0;
    virtual ScriptString* get_statString() = 0;
    virtual void Start() = 0;
    virtual void Stop() = 0;
};
}
