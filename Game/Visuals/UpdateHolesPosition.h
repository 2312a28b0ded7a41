// A material with a single light hole, fed after every frame's updates with its object's position
// in the main camera's view (the vertical coordinate flipped, 0 at the top) and the camera's
// aspect. The darkness overlay feeds numbered holes of its own instead.
#pragma once

#include "ScriptEngine/EngineAssembly.h"

namespace RevazErevav
{
class Material;
}

namespace Corvane::Speck
{
class UpdateHolesPosition : public RevazErevav::ScriptBehaviour
{
    SCRIPT_CLASS(UpdateHolesPosition, RevazErevav::ScriptBehaviour, kGameAssemblyName, "Corvane.Speck",
                 "UpdateHolesPosition")
public:
    void LateUpdate();

    RevazErevav::Material* m_materialToUpdate = nullptr;
};
}
