// A layout placement: an object placed relative to a camera's view.
#pragma once

#include "ScriptEngine/Rendering.h"

class LayoutPlacement : public RevazErevav::ScriptBehaviour
{
    SCRIPT_CLASS(LayoutPlacement, RevazErevav::ScriptBehaviour, kGameAssemblyName, "", "LayoutPlacement")
public:
    virtual void Reposition() = 0;
    virtual void Reposition(RevazErevav::Camera* c) = 0;
};
