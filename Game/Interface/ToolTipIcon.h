// A tooltip icon: it shows its tooltip while its button is held once it has been initialised (the
// game itself never does).
#pragma once

#include "Platform/ScriptRuntime/ScriptDeclaration.h"
#include "ScriptEngine/ObjectModel.h"

class CvUIBtn;
class CvUITxt;

namespace Corvane::Speck
{
class ToolTipIcon : public RevazErevav::ScriptBehaviour
{
    SCRIPT_CLASS(ToolTipIcon, RevazErevav::ScriptBehaviour, kGameAssemblyName, "Corvane.Speck", "ToolTipIcon")
public:
    // Shows the tooltip exactly while the button is pressed; nothing until initialised.
    void Update();
    // Nothing in the game initialises the icon, so it stays inert there; this starts it.
    void Init() { m_initialized = true; }

    CvUIBtn* m_button = nullptr;
    RevazErevav::GameObject* m_toolTipParent = nullptr;
    CvUITxt* m_descriptionText = nullptr;
    CvUITxt* m_nameText = nullptr;
    bool m_initialized = false;
};
}
