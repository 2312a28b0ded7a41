// Drawn at depth `z` while game logic sees the object's own depth: moved there each late update,
// put back at the end of each frame.
#pragma once

#include "ScriptEngine/ObjectModel.h"

namespace Corvane::Speck
{
class ForceZRendering : public RevazErevav::ScriptBehaviour
{
    SCRIPT_CLASS(ForceZRendering, RevazErevav::ScriptBehaviour, kGameAssemblyName, "Corvane.Speck", "ForceZRendering")
public:
    void Start();
    void LateUpdate();
    void RestoreZ();

    float z = 0.0f;

private:
    float m_originalZ = 0.0f;
};
}
