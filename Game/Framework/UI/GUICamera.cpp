/*
 * Fits an orthographic camera to the screen's aspect and maps points between its view and a world
 * camera's. Awake runs the fit unless the flag turns it off, and BecomeUICamera can be called
 * again later. The conversions go through viewport coordinates, which mean the same for both
 * cameras, and replace the depth with the caller's.
 */
#include "Game/Framework/UI/GUICamera.h"

#include <cmath>

#include "Game/Framework/CvUtils.h"
#include "Game/Framework/FrameworkErrors.h"
#include "Game/Framework/FrameworkLog.h"
#include "Game/Framework/FrameworkText.h"
#include "Game/Framework/LogPrefixes.h"
#include "Platform/ScriptRuntime/ScriptFormatting.h"

namespace SE = RevazErevav;

SE::Camera* GUICamera::OwnCamera()
{
    return Framework::Required(CvUtils::GetComponent<SE::Camera>(get_gameObject()));
}

void GUICamera::Awake()
{
    if (m_becomeUICameraOnAwake)
        BecomeUICamera();
}

void GUICamera::BecomeUICamera()
{
    SE::Camera* camera = OwnCamera();
    if (!m_hasConfiguredSize)
    {
        m_configuredSize = camera->get_orthographicSize();
        m_hasConfiguredSize = true;
    }
    // With reference 1.5, aspect 1.2 and size 10, the size becomes 10 * (1.5 / 1.2) = 12.5; the
    // width is then 2 * 12.5 * 1.2 = 30, the same as 2 * 10 * 1.5 at the reference aspect.
    const float aspect = camera->get_aspect();
    // Narrower than the layout: keep the reference width, grow in height.
    if (m_adjustUIWidth && aspect < m_referenceAspect)
    {
        // A view without width (an aspect not above 0) has no width to keep: dividing by it
        // would give an infinite or negative size, so the size stays and the error says why.
        const float size = m_configuredSize * (m_referenceAspect / aspect);
        // The finite test also catches an aspect above 0 so small that the quotient overflows.
        if (aspect > 0.0f && std::isfinite(size))
            camera->set_orthographicSize(size);
        else
            Framework::LogError(Framework::TimePrefix() + " " + Framework::Utf8(CvUtils::FullName(this)) +
                                " GUICamera::BecomeUICamera the camera's aspect " +
                                ScriptRuntime::FormatFloat(aspect, "") +
                                " gives no orthographic size for the reference aspect " +
                                ScriptRuntime::FormatFloat(m_referenceAspect, "") + ": the size stays " +
                                ScriptRuntime::FormatFloat(camera->get_orthographicSize(), ""));
    }
    // Sent even when the size was left alone; an object with no handler for it is no error.
    camera->get_gameObject()->SendMessage(Framework::Text("OnBecomeUICamera"), camera,
                                          SE::SendMessageOptions::DontRequireReceiver);
}

SE::Vector2 GUICamera::get_screenDimsWorldUnits()
{
    SE::Camera* camera = OwnCamera();
    // Orthographic size is half the view's height: size 10 and aspect 1.5 give 30 by 20.
    const float h = 2.0f * camera->get_orthographicSize();
    return SE::Vector2(h * camera->get_aspect(), h);
}

SE::Vector3 GUICamera::ViewportToGUI(SE::Vector3 vpPos, float guiDepth)
{
    return OwnCamera()->ViewportToWorldPoint(SE::Vector3(vpPos.x, vpPos.y, guiDepth));
}

SE::Vector3 GUICamera::TranslateToGUI(SE::Vector3 pos, SE::Camera* worldCam, float guiDepth)
{
    // v.z, the distance from the world camera, is dropped; guiDepth says how far in front of this
    // camera the result lies.
    const SE::Vector3 v = Framework::Required(worldCam)->WorldToViewportPoint(pos);
    return OwnCamera()->ViewportToWorldPoint(SE::Vector3(v.x, v.y, guiDepth));
}

SE::Vector3 GUICamera::TranslateToWorld(SE::Vector3 pos, SE::Camera* worldCam, float worldDepth)
{
    const SE::Vector3 v = OwnCamera()->WorldToViewportPoint(pos);
    return Framework::Required(worldCam)->ViewportToWorldPoint(SE::Vector3(v.x, v.y, worldDepth));
}

SCRIPT_MEMBERS(GUICamera)
{
    SCRIPT_FIELD(m_becomeUICameraOnAwake);
    SCRIPT_FIELD(m_referenceAspect);
    SCRIPT_FIELD(m_adjustUIWidth);
    SCRIPT_FIELD(m_hasConfiguredSize).Private();
    SCRIPT_FIELD(m_configuredSize).Private();
    SCRIPT_METHOD(Awake);
}
