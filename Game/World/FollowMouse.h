// A development aid that drags its object with the mouse.
#pragma once

#include "ScriptEngine/ObjectModel.h"

namespace Corvane::Speck
{
class FollowMouse : public RevazErevav::ScriptBehaviour
{
    SCRIPT_CLASS(FollowMouse, RevazErevav::ScriptBehaviour, kGameAssemblyName, "Corvane.Speck", "FollowMouse")
public:
    // While the left button is held: under the pointer, at its own depth from the main camera.
    void Update();
};
}
