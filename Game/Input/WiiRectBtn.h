// A rectangular button hit-tested against the pointer in world space: it also reports hovering
// ("OnHover" to its game object).
#pragma once

#include "Game/Input/BaseWiiBtn.h"
#include "ScriptEngine/Rendering.h"
#include "ScriptEngine/Transform.h"

namespace Corvane::Speck
{
class WiiRectBtn : public BaseWiiBtn
{
    SCRIPT_CLASS_WITH_CONSTRUCTORS(WiiRectBtn, BaseWiiBtn, kGameAssemblyName, "Corvane.Speck",
                                   "CvWiiRectBtn/WiiRectBtn")
public:
    WiiRectBtn() = default;
    WiiRectBtn(RevazErevav::Transform* transform, RevazErevav::Camera* camera, RevazErevav::Vector2 size,
               RevazErevav::Vector2 offset);
    // While held inside (edges included) it hovers, and clicks on the frame the pointer went down;
    // each change of hovering is sent as "OnHover".
    void UpdateButton() override;

    bool m_hoverLastFrame = false;
    RevazErevav::Vector2 m_size;
    RevazErevav::Vector2 m_offset;
};
}
