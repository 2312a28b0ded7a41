/*
 * Keeps the camera a button is tested through, looking it up on first need and handing
 * replacements on to the button.
 */
#include "Game/Input/CvBaseWiiBtn.h"

#include "Game/Input/PointerButtonSupport.h"
#include "ScriptEngine/Rendering.h"

namespace Corvane::Speck
{
void CvBaseWiiBtn::SetCamera(RevazErevav::Camera* camera)
{
    m_camera = camera;
    // Before the button exists only m_camera changes.
    if (BaseWiiBtn* button = get_baseWiiBtn())
        button->SetCamera(camera);
}

RevazErevav::Camera* CvBaseWiiBtn::FindCamera()
{
    if (!Present(m_camera))
        m_camera = CameraOnOrAbove(get_transform());
    return m_camera;
}
}

SCRIPT_MEMBERS(Corvane::Speck::CvBaseWiiBtn)
{
    SCRIPT_FIELD(m_camera);
    SCRIPT_METHOD(SetCamera);
}
