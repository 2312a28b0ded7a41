// Helpers the sources of VirtualGamepad and VirtualAnalogStick share.
#pragma once

#include "Game/Framework/FrameworkObjects.h"
#include "ScriptEngine/EngineAssembly.h"
#include "ScriptEngine/ObjectModel.h"

inline void SetActive(RevazErevav::GameObject* object, bool active)
{
    if (object != nullptr && Framework::IsAlive(object))
        object->SetActive(active);
}
