// ScrollProbe: the title demo's log of the scroll view on its object coming to rest: "UI <object>
// stopped (<x>, <y>)" with the panel's clip offset, once per rest.
#pragma once

#include "ScriptEngine/EngineAssembly.h"

class ScrollProbe : public RevazErevav::ScriptBehaviour
{
    SCRIPT_CLASS(ScrollProbe, RevazErevav::ScriptBehaviour, kGameAssemblyName, "", "ScrollProbe")
public:
    void Start();
    void Stopped();
};
