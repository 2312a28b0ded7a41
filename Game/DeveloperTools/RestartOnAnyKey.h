// A splash component that returns to the title at any key or touch.
#pragma once

#include "Platform/ScriptRuntime/ScriptDeclaration.h"
#include "ScriptEngine/ObjectModel.h"

namespace Corvane::Speck
{
// Any key, mouse button or touch went down this frame.
bool AnyPressThisFrame();

class RestartOnAnyKey : public RevazErevav::ScriptBehaviour
{
    SCRIPT_CLASS(RestartOnAnyKey, RevazErevav::ScriptBehaviour, kGameAssemblyName, "Corvane.Speck", "RestartOnAnyKey")
public:
    // The title returns no sooner than a second after the first press and no sooner than
    // `m_minTime` into the scene; later presses change nothing.
    void Update();

    float m_minTime = 3.0f;
    RevazErevav::GameObject* m_fadeOutEffect = nullptr;
    bool m_buttonPressed = false;
};
}
