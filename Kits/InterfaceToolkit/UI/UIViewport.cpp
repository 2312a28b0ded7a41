/*
 * Fits camera views to the screen, recomputing them every frame so that moved markers or a resized
 * window are followed. Start caches the camera on the same object; the frame methods then read the
 * current state, derive the view from it and write a camera property only when its value differs.
 * UIViewport works in LateUpdate, after the frame's Update calls have moved things.
 */
#include "Kits/InterfaceToolkit/UI/UIViewport.h"

#include "ScriptEngine/Mathf.h"
#include "ScriptEngine/Screen.h"
#include "ScriptEngine/TypedLookups.h"

using RevazErevav::Camera;
using RevazErevav::Rect;
using RevazErevav::Screen;
using RevazErevav::Vector3;

void UIViewport::Start()
{
    mCam = GetComponent<Camera>();
    if (!sourceCamera)
        sourceCamera = Camera::get_main();
}

void UIViewport::LateUpdate()
{
    if (!topLeft || !bottomRight || !sourceCamera || !mCam)
        return;
    const Vector3 tl = sourceCamera->WorldToScreenPoint(topLeft->get_position());
    const Vector3 br = sourceCamera->WorldToScreenPoint(bottomRight->get_position());
    const float width = static_cast<float>(Screen::get_width());
    const float height = static_cast<float>(Screen::get_height());
    // Screen y grows upward, so the bottom marker gives the origin. On an 800x600 screen, markers
    // at (200, 450) and (600, 150) give x 0.25, y 0.25, width 0.5, height 0.5; with fullSize 2 the
    // size is then 1.
    const Rect rect(tl.x / width, br.y / height, (br.x - tl.x) / width, (tl.y - br.y) / height);
    const float size = fullSize * rect.get_height();
    if (rect != mCam->get_rect())
        mCam->set_rect(rect);
    if (mCam->get_orthographicSize() != size)
        mCam->set_orthographicSize(size);
}

void UIOrthoCamera::Start()
{
    mCam = GetComponent<Camera>();
    mTrans = get_transform();
    mCam->set_orthographic(true);
}

void UIOrthoCamera::Update()
{
    const Rect rect = mCam->get_rect();
    const float screenHeight = static_cast<float>(Screen::get_height());
    const float y0 = rect.get_yMin() * screenHeight;
    const float y1 = rect.get_yMax() * screenHeight;
    // Orthographic size is half the visible height, hence the 0.5: 600 rows at a y scale of 0.01
    // give 3.
    const float size = (y1 - y0) * 0.5f * mTrans->get_lossyScale().y;
    if (!RevazErevav::Mathf::Approximately(mCam->get_orthographicSize(), size))
        mCam->set_orthographicSize(size);
}

SCRIPT_MEMBERS(UIViewport)
{
    SCRIPT_FIELD(sourceCamera);
    SCRIPT_FIELD(topLeft);
    SCRIPT_FIELD(bottomRight);
    SCRIPT_FIELD(fullSize);
    SCRIPT_FIELD(mCam).Private().NotSerialized();
    SCRIPT_METHOD(Start);
    SCRIPT_METHOD(LateUpdate);
}

SCRIPT_MEMBERS(UIOrthoCamera)
{
    SCRIPT_FIELD(mCam).Private().NotSerialized();
    SCRIPT_FIELD(mTrans).Private().NotSerialized();
    SCRIPT_METHOD(Start);
    SCRIPT_METHOD(Update);
}
