// Moves a selected progress bar by 0.2 per press of Left or Right.
#pragma once

#include "Game/Framework/UI/CvUIProgBar.h"
#include "Game/Input/CvUIButtonKeys.h"
#include "ScriptEngine/ObjectModel.h"

namespace Corvane::Speck
{
class ProgBarButtonKeyControl : public RevazErevav::ScriptBehaviour
{
    SCRIPT_CLASS(ProgBarButtonKeyControl, RevazErevav::ScriptBehaviour, kGameAssemblyName, "Corvane.Speck",
                 "ProgBarButtonKeyControl")
public:
    void Start();
    void Update();

    CvUIButtonKeys* get_buttonKeys() { return m_buttonKeys; }
    // Start looks the component up again, so a value set before it runs is replaced.
    void set_buttonKeys(CvUIButtonKeys* value) { m_buttonKeys = value; }

    // Null when the object has no bar; that shows only at the first Left or Right press while
    // selected.
    CvUIProgBar* m_localProgBar = nullptr;
    CvUIButtonKeys* m_buttonKeys = nullptr;
};
}
