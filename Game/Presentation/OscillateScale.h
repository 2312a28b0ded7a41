// A uniform scale ping-ponging between the two sizes on the game clock.
#pragma once

#include "ScriptEngine/ObjectModel.h"

namespace Corvane::Speck
{
class OscillateScale : public RevazErevav::ScriptBehaviour
{
    SCRIPT_CLASS(OscillateScale, RevazErevav::ScriptBehaviour, kGameAssemblyName, "Corvane.Speck", "OscillateScale")
public:
    void OnEnable();
    void Update();

    float maximumScale = 0.0f;
    float minimumScale = 0.0f;
    bool m_resetOnEnable = false;

private:
    float m_timer = 0.0f;
};
}
