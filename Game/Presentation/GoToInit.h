// Starts the application once from whichever scene runs first.
#pragma once

#include "ScriptEngine/ObjectModel.h"

namespace Corvane::Speck
{
class GoToInit : public RevazErevav::ScriptBehaviour
{
    SCRIPT_CLASS(GoToInit, RevazErevav::ScriptBehaviour, kGameAssemblyName, "Corvane.Speck", "GoToInit")
public:
    void Awake();
};
}
