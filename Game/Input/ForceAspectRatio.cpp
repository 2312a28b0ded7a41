/*
 * Gives the camera on the same object a fixed aspect ratio and a centred viewport. Awake caches
 * the camera; Start, focus changes and level loads then lead to ApplyAspect, which does nothing
 * outside the gameplay scene. LetterboxRect works in fractions of the screen, from 0 to 1.
 */
#include "Game/Input/ForceAspectRatio.h"

#include "Game/Framework/FrameworkObjects.h"
#include "Game/Places/SpeckPlaces.h"
#include "ScriptEngine/Application.h"
#include "ScriptEngine/Rendering.h"
#include "ScriptEngine/Screen.h"

namespace Corvane::Speck
{
namespace
{
bool InGameplay()
{
    return RevazErevav::Application::get_loadedLevel() == SpeckPlaces::get_GAMEPLAY()->sceneIx;
}
}

void ForceAspectRatio::Awake()
{
    m_cachedCamera = get_gameObject()->GetComponent<RevazErevav::Camera>();
    // Without a camera there is nothing to fit, so the component removes itself but leaves its
    // object.
    if (m_cachedCamera == nullptr)
        Destroy(this);
}

void ForceAspectRatio::Start()
{
    ApplyAspect();
}

void ForceAspectRatio::OnApplicationFocus(bool)
{
    ApplyAspect();
}

void ForceAspectRatio::OnLevelWasLoaded(int32_t level)
{
    if (level == SpeckPlaces::get_GAMEPLAY()->sceneIx)
        ApplyAspect();
}

RevazErevav::Rect ForceAspectRatio::LetterboxRect(int32_t width, int32_t height)
{
    // A screen without pixels (a window shrunk to nothing) has no shape to keep: the ratio would
    // be 0 / 0 and the rectangle not a number.
    if (width <= 0 || height <= 0)
        return RevazErevav::Rect(0.0f, 0.0f, 1.0f, 1.0f);
    const float w = static_cast<float>(width);
    const float h = static_cast<float>(height);
    // At 1024 by 768 the ratio is 1.33, so the picture is 576 high: y is 96 / 768 = 0.125 and the
    // height 0.75.
    if (w / h < _desiredAspectRatio)
    {
        const float pictureHeight = w / _desiredAspectRatio;
        return RevazErevav::Rect(0.0f, (h - pictureHeight) * 0.5f / h, 1.0f, pictureHeight / h);
    }
    // At 2560 by 1080 the picture is 1920 wide: x is 0.125 and the width 0.75. An exact 16:9
    // screen also comes here and gets the full view.
    const float pictureWidth = h * _desiredAspectRatio;
    return RevazErevav::Rect((w - pictureWidth) * 0.5f / w, 0.0f, pictureWidth / w, 1.0f);
}

void ForceAspectRatio::ApplyAspect()
{
    if (!InGameplay())
        return;
    // The camera can be destroyed after Awake cached it.
    if (m_cachedCamera == nullptr || !Framework::IsAlive(m_cachedCamera))
    {
        Destroy(this);
        return;
    }
    m_cachedCamera->set_aspect(_desiredAspectRatio);
    m_cachedCamera->set_rect(LetterboxRect(RevazErevav::Screen::get_width(), RevazErevav::Screen::get_height()));
}
}

SCRIPT_MEMBERS(Corvane::Speck::ForceAspectRatio)
{
    SCRIPT_FIELD(m_cachedCamera).Private().NotSerialized();
    SCRIPT_METHOD(Awake);
    SCRIPT_METHOD(Start);
    SCRIPT_METHOD(OnApplicationFocus);
    SCRIPT_METHOD(OnLevelWasLoaded);
}
