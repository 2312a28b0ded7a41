/*
 * Aligns the object with the camera's rotation each frame. Only that rotation counts, not where
 * the camera stands, so objects sharing a camera and the same m_reverse end up parallel.
 */
#include "Game/Presentation/BillBoard.h"

#include "Game/Framework/FrameworkErrors.h"
#include "Game/Framework/FrameworkObjects.h"
#include "ScriptEngine/EngineAssembly.h"
#include "ScriptEngine/Rendering.h"
#include "ScriptEngine/Transform.h"

namespace Corvane::Speck
{
void BillBoard::BillboardOrient(RevazErevav::Transform* t, RevazErevav::Camera* c)
{
    BillboardOrient(t, c, false);
}

void BillBoard::BillboardOrient(RevazErevav::Transform* t, RevazErevav::Camera* c, bool reverse)
{
    const RevazErevav::Quaternion rotation = Framework::Required(c)->get_transform()->get_rotation();
    const RevazErevav::Vector3 direction =
        rotation * (reverse ? RevazErevav::Vector3::get_forward() : RevazErevav::Vector3::get_back());
    // The target is one unit from the object: with an unrotated camera, an object at (2, 0, 5)
    // looks at (2, 0, 4), or at (2, 0, 6) when reversed.
    Framework::Required(t)->LookAt(t->get_position() + direction, rotation * RevazErevav::Vector3::get_up());
}

void BillBoard::Update()
{
    // Also replaces a camera that was destroyed; if no main camera is found, the object keeps its
    // rotation and the lookup repeats next frame.
    if (!Framework::IsAlive(billboardCamera))
        billboardCamera = RevazErevav::Camera::get_main();
    if (billboardCamera != nullptr)
        BillboardOrient(get_transform(), billboardCamera, m_reverse);
}
}

SCRIPT_MEMBERS(Corvane::Speck::BillBoard)
{
    SCRIPT_FIELD(m_reverse);
    SCRIPT_FIELD(billboardCamera).NotSerialized();
    SCRIPT_METHOD(Update);
}
