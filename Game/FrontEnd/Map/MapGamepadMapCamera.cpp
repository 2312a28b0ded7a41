/*
 * Looks up a target object when the script starts and copies its position, not its rotation or
 * scale, to the camera.
 */
#include "Game/FrontEnd/Map/MapGamepadMapCamera.h"

#include "Game/Framework/FrameworkObjects.h"
#include "ScriptEngine/EngineAssembly.h"

namespace Corvane::Speck
{
void MapGamepadMapCamera::Start()
{
    m_target = RevazErevav::Object::FindObjectOfType<MapGamepadMapCameraTarget>();
    if (Framework::IsAlive(m_target))
        get_transform()->set_position(m_target->get_transform()->get_position());
}
}

SCRIPT_MEMBERS(Corvane::Speck::MapGamepadMapCamera)
{
    // Found again by each Start, so it is not serialized.
    SCRIPT_FIELD(m_target).NotSerialized();
    SCRIPT_METHOD(Start);
}
