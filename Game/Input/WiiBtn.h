// A round button hit-tested against the pointer in world space: it clicks when the pointer goes
// down inside its circle.
#pragma once

#include "Game/Input/BaseWiiBtn.h"
#include "ScriptEngine/Rendering.h"
#include "ScriptEngine/Transform.h"

namespace Corvane::Speck
{
class WiiBtn : public BaseWiiBtn
{
    SCRIPT_CLASS_WITH_CONSTRUCTORS(WiiBtn, BaseWiiBtn, kGameAssemblyName, "Corvane.Speck", "CvWiiBtn/WiiBtn")
public:
    WiiBtn() = default;
    WiiBtn(RevazErevav::Transform* transform, RevazErevav::Camera* camera, float radius, RevazErevav::Vector2 offset);
    // A press strictly inside the circle clicks.
    void UpdateButton() override;

    RevazErevav::Vector2 m_offset;
    float m_radius = 0.0f;
};
}
