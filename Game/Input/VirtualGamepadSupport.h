// Helpers the sources of VirtualGamepad and VirtualAnalogStick share.
#pragma once

#include "Game/Framework/FrameworkSupport.h"
#include "ScriptEngine/ObjectModel.h"

inline void SetActive(RevazErevav::GameObject* object, bool active)
{
    if (object != nullptr && Framework::IsAlive(object))
        object->SetActive(active);
}
