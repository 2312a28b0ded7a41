// MouseLog: logs "<own name> <message>" for each mouse message its game object gets (down, up,
// up as a button), so a run shows which object the pointer pressed and released.
#pragma once

#include "ScriptEngine/EngineAssembly.h"

class MouseLog : public RevazErevav::ScriptBehaviour
{
    SCRIPT_CLASS(MouseLog, RevazErevav::ScriptBehaviour, kGameAssemblyName, "", "MouseLog")
public:
    void OnMouseDown();
    void OnMouseUp();
    void OnMouseUpAsButton();
};
