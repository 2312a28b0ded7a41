// ILedgePlatform: a platform whose ledge the hero hangs from, told while he hangs there (a weighted
// tile map counts those hung on its ledge as standing on it). The platforms stand above the hero;
// his ledge grab finds one among the ledge anchor's parents by this face alone.
#pragma once

#include "ScriptEngine/EngineAssembly.h"

namespace Corvane::Speck
{
class BaseController;

struct ILedgePlatform
{
    SCRIPT_VIRTUAL_INTERFACE(ILedgePlatform, kGameAssemblyName, "Corvane.Speck", "ILedgePlatform")
public:
    virtual ~ILedgePlatform() = default;
    virtual void AddObject(BaseController* controllerToAttach) = 0;
    virtual void RemoveObject(BaseController* controllerToDetach) = 0;
};
}
