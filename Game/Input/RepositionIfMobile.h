// Moves its object to the mobile position (when there is one), then removes itself.
#pragma once

#include "ScriptEngine/Transform.h"

class RepositionIfMobile : public RevazErevav::ScriptBehaviour
{
    SCRIPT_CLASS(RepositionIfMobile, RevazErevav::ScriptBehaviour, kGameAssemblyName, "", "RepositionIfMobile")
public:
    void Awake();

    RevazErevav::Transform* m_mobilePosition = nullptr;
};
