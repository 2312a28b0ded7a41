// A platform adapter of the console's second screen (its gamepad camera): empty here, so the scenes
// find its class.
#pragma once

#include "ScriptEngine/Rendering.h"

class CCameraRegister : public RevazErevav::ScriptBehaviour
{
    SCRIPT_CLASS(CCameraRegister, RevazErevav::ScriptBehaviour, kGameAssemblyName, "", "CCameraRegister")
public:
    RevazErevav::Camera* m_gamepadCamera = nullptr;
};
