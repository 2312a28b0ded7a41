/*
 * Fits scene objects to this build as they start: some remove their game object, one moves its
 * object and drops itself, one resizes a sprite, and ForceAspectRatio holds a camera to a fixed
 * ratio in the gameplay scene. That class finds its camera in Awake; Start, focus changes and
 * level loads then lead to ApplyAspect, which takes the viewport from LetterboxRect. The member
 * blocks at the end declare fields and methods to the script runtime.
 */
#include "Game/Input/PlatformAdapters.h"

#include <cmath>

#include "Game/Framework/FrameworkSupport.h"
#include "Game/Places/SpeckPlaces.h"
#include "Kits/InterfaceToolkit/UI/UISprite.h"
#include "ScriptEngine/Application.h"
#include "ScriptEngine/Screen.h"

void DestroyIfMobile::Awake()
{
    // There is no platform test at run time: being in this build is the condition.
    Destroy(get_gameObject());
}

void DestroyIfNotWiiU::Awake()
{
    Destroy(get_gameObject());
}

void RepositionIfMobile::Awake()
{
    // With no live target the object stays where it is, but the component still goes.
    if (m_mobilePosition != nullptr && Framework::IsAlive(m_mobilePosition))
        get_transform()->set_position(m_mobilePosition->get_position());
    Destroy(this);
}

namespace Corvane::Speck
{
namespace
{
bool InGameplay()
{
    return RevazErevav::Application::get_loadedLevel() == SpeckPlaces::get_GAMEPLAY()->sceneIx;
}
}

void ResizeWidgetIfMobile::Start()
{
    // Rounding comes before the cast because the cast alone cuts the fraction off: 99.6 gives 100,
    // not 99.
    if (auto* sprite = get_gameObject()->GetComponent<UISprite>())
        sprite->SetDimensions(static_cast<int32_t>(std::round(m_newSize.x)), static_cast<int32_t>(std::round(m_newSize.y)));
}

void ForceAspectRatio::Awake()
{
    m_cachedCamera = get_gameObject()->GetComponent<RevazErevav::Camera>();
    if (m_cachedCamera == nullptr)
        Destroy(this);
}

void ForceAspectRatio::Start()
{
    ApplyAspect();
}

// The flag is ignored, so gaining and losing focus both apply the ratio again.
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
    const float w = static_cast<float>(width);
    const float h = static_cast<float>(height);
    // The result is in fractions of the screen, not pixels. A taller screen keeps its full width:
    // 1024 by 768 gives a picture 576 high, so y is 0.125 and the height 0.75.
    if (w / h < _desiredAspectRatio)
    {
        const float pictureHeight = w / _desiredAspectRatio;
        return RevazErevav::Rect(0.0f, (h - pictureHeight) * 0.5f / h, 1.0f, pictureHeight / h);
    }
    // A wider screen keeps its full height: 2400 by 1080 gives a picture 1920 wide, so x is 0.1
    // and the width 0.8. An exact match also comes here, with bars of practically no width.
    const float pictureWidth = h * _desiredAspectRatio;
    return RevazErevav::Rect((w - pictureWidth) * 0.5f / w, 0.0f, pictureWidth / w, 1.0f);
}

void ForceAspectRatio::ApplyAspect()
{
    if (!InGameplay())
        return;
    if (m_cachedCamera == nullptr || !Framework::IsAlive(m_cachedCamera))
    {
        Destroy(this);
        return;
    }
    // Projection and viewport get the same ratio, so the picture is not stretched.
    m_cachedCamera->set_aspect(_desiredAspectRatio);
    m_cachedCamera->set_rect(LetterboxRect(RevazErevav::Screen::get_width(), RevazErevav::Screen::get_height()));
}
}

SCRIPT_MEMBERS(DestroyIfMobile)
{
    SCRIPT_METHOD(Awake);
}

SCRIPT_MEMBERS(DestroyIfNotWiiU)
{
    SCRIPT_METHOD(Awake);
}

SCRIPT_MEMBERS(DestroyIfWiiU)
{
}

SCRIPT_MEMBERS(DestroyIfNotDroidOrIos)
{
}

SCRIPT_MEMBERS(RepositionIfMobile)
{
    SCRIPT_FIELD(m_mobilePosition);
    SCRIPT_METHOD(Awake);
}

SCRIPT_MEMBERS(CCameraRegister)
{
    SCRIPT_FIELD(m_gamepadCamera);
}

SCRIPT_MEMBERS(CDisplayController)
{
    SCRIPT_FIELD(m_TVOutput);
    SCRIPT_FIELD(m_DRCOutput);
    SCRIPT_FIELD(m_DisplayPrefab);
    SCRIPT_FIELD(m_DisplayPrefabDRC);
    SCRIPT_FIELD(m_DisplayTVOnly);
    SCRIPT_FIELD(m_Cams);
}

SCRIPT_MEMBERS(CShowWithSpecificCamMode)
{
    SCRIPT_FIELD(m_DisplayChildObj);
}

SCRIPT_MEMBERS(CDRCToggleButton)
{
}

SCRIPT_MEMBERS(CHomeButton)
{
}

SCRIPT_MEMBERS(Corvane::Speck::ResizeWidgetIfMobile)
{
    SCRIPT_FIELD(m_newSize);
    SCRIPT_METHOD(Start);
}

SCRIPT_MEMBERS(Corvane::Speck::ResizeWidgetIfWiiU)
{
    SCRIPT_FIELD(m_newSize);
}

SCRIPT_MEMBERS(Corvane::Speck::CDisplayButton)
{
}

SCRIPT_MEMBERS(Corvane::Speck::GameplayGamepadController)
{
    SCRIPT_FIELD(m_hudPresenter);
    SCRIPT_FIELD(m_itemPresenter);
    SCRIPT_FIELD(m_logo);
}

SCRIPT_MEMBERS(Corvane::Speck::ForceAspectRatio)
{
    // Awake looks the camera up on the same object, so it is not saved with the scene.
    SCRIPT_FIELD(m_cachedCamera).Private().NotSerialized();
    SCRIPT_METHOD(Awake);
    SCRIPT_METHOD(Start);
    SCRIPT_METHOD(OnApplicationFocus);
    SCRIPT_METHOD(OnLevelWasLoaded);
}
