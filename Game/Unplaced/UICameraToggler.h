// A platform adapter of the console's gamepad camera: empty here, so the scenes find its class.
#pragma once

#include "ScriptEngine/Rendering.h"

namespace Corvane::Speck
{
class UICameraToggler : public RevazErevav::ScriptBehaviour
{
    SCRIPT_CLASS(UICameraToggler, RevazErevav::ScriptBehaviour, kGameAssemblyName, "Corvane.Speck", "UICameraToggler")
public:
    void OnEnable() {}

    RevazErevav::Camera* m_gamepadCamera = nullptr;
};
}
