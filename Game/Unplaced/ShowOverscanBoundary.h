// Outlines, in the scene editor, the middle 85% of what its orthographic camera sees.
#pragma once

#include "Platform/ScriptRuntime/ScriptDeclaration.h"
#include "ScriptEngine/ObjectModel.h"

namespace Corvane::Speck
{
class ShowOverscanBoundary : public RevazErevav::ScriptBehaviour
{
    SCRIPT_CLASS(ShowOverscanBoundary, RevazErevav::ScriptBehaviour, kGameAssemblyName, "Corvane.Speck",
                 "ShowOverscanBoundary")
public:
    void OnDrawGizmosSelected();
};
}
