// The base of the button components hit-tested against the pointer in world space: the camera they
// test through.
#pragma once

#include "Game/Framework/UI/CvUIBtn.h"
#include "Game/Input/BaseWiiBtn.h"
#include "ScriptEngine/Rendering.h"

namespace Corvane::Speck
{
class CvBaseWiiBtn : public CvUIBtn
{
    SCRIPT_CLASS(CvBaseWiiBtn, CvUIBtn, kGameAssemblyName, "Corvane.Speck", "CvBaseWiiBtn")
public:
    void SetCamera(RevazErevav::Camera* camera);
    virtual BaseWiiBtn* get_baseWiiBtn() = 0;

    RevazErevav::Camera* m_camera = nullptr;

protected:
    // m_camera, or the first camera on this object or its parents (kept).
    RevazErevav::Camera* FindCamera();
};
}
