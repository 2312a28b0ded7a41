/*
 * Projects its own object into the main camera's view and writes the result, with the camera's
 * aspect, into one material. Nothing is kept between frames: without a camera or a material it
 * returns early, and nothing is written or logged.
 */
#include "Game/Visuals/UpdateHolesPosition.h"

#include "Game/Framework/FrameworkLog.h"
#include "Game/Framework/FrameworkText.h"
#include "Game/Math/VectorHelper.h"
#include "ScriptEngine/Materials.h"
#include "ScriptEngine/Rendering.h"
#include "ScriptEngine/Transform.h"

namespace Corvane::Speck
{
namespace SE = RevazErevav;

void UpdateHolesPosition::LateUpdate()
{
    SE::Camera* main = SE::Camera::get_main();
    if (main == nullptr || m_materialToUpdate == nullptr)
        return;
    const SE::Vector3 at = main->WorldToViewportPoint(get_transform()->get_position());
    // Viewport y grows upwards, so an object at 0.8, near the top, is fed as 0.2.
    const SE::Vector3 fed(at.x, 1.0f - at.y, at.z);
    Framework::LogInfo("Feeding vector " + Framework::Utf8(VectorHelper::GetString3(fed)));
    m_materialToUpdate->SetVector(Framework::Text("_HolePosition"), SE::Vector4(fed.x, fed.y, fed.z, 0.0f));
    m_materialToUpdate->SetFloat(Framework::Text("_Aspect"), main->get_aspect());
}
}

SCRIPT_MEMBERS(Corvane::Speck::UpdateHolesPosition)
{
    SCRIPT_FIELD(m_materialToUpdate).Private().Attribute<RevazErevav::SerializeField>();
    SCRIPT_METHOD(LateUpdate);
}
