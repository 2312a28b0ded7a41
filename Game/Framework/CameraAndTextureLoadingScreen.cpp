/*
 * Shows a full-screen picture through its own camera and fades it by changing the picture's tint.
 * Creation builds the overlay and camera once and keeps their game object across scene loads. A
 * fade is a transition that turns both on at its start, blends between two tints as it advances,
 * and leaves them on or off at its end.
 */
#include "Game/Framework/CameraAndTextureLoadingScreen.h"

#include <limits>

#include "Game/Framework/FrameworkObjects.h"
#include "Game/Framework/FrameworkText.h"
#include "Game/Framework/SimpleTextureScreenOverlay.h"

namespace SE = RevazErevav;

CameraAndTextureLoadingScreenSpiImpl::FadeTransition::FadeTransition(CameraAndTextureLoadingScreenSpiImpl* owner,
                                                                     SE::Color fromColor, SE::Color toColor,
                                                                     float duration, bool displayOverlayWhenDone)
    : m_owner(owner), m_fromColor(fromColor), m_toColor(toColor), m_displayOverlayWhenDone(displayOverlayWhenDone)
{
    set_dur(duration);
}

// Both pieces have to be on from the first moment, for a fade out as well, or the tint changes
// would not be seen.
void CameraAndTextureLoadingScreenSpiImpl::FadeTransition::DoStartTransition(float)
{
    m_owner->Display(true);
}

void CameraAndTextureLoadingScreenSpiImpl::FadeTransition::set_displayPctComplete(float value)
{
    // A value of 0 gives the from colour, 1 the to colour, and 0.25 a quarter of the way between
    // them.
    m_owner->set_tintColor(SE::Color::Lerp(m_fromColor, m_toColor, value));
}

void CameraAndTextureLoadingScreenSpiImpl::FadeTransition::DoComplete()
{
    // A fade in leaves the picture up, while a fade out switches it and its camera off, so the
    // camera stops drawing.
    m_owner->Display(m_displayOverlayWhenDone);
}

ScriptArrayOf<ScriptString*>* CameraAndTextureLoadingScreenSpiImpl::ResourceTextures()
{
    // The default name is filled in once at most: an array assigned before the first call is kept,
    // and one set to null afterwards stays null.
    if (!s_ResourceTexturesSet)
    {
        s_ResourceTexturesSet = true;
        if (overlayResourceTextures == nullptr)
        {
            overlayResourceTextures = ScriptNewArray<ScriptString*>(1);
            (*overlayResourceTextures)[0] = Framework::Text("LoadingScreen");
        }
    }
    return overlayResourceTextures;
}

void CameraAndTextureLoadingScreenSpiImpl::CreateLoadingScreen()
{
    if (m_created)
        return;
    get_transform()->set_position(worldPos);
    // An overlay or camera that is already set is kept, so a scene can supply its own.
    if (m_screenOverlay == nullptr)
        m_screenOverlay = CreateOverlay();
    if (m_overlayCamera == nullptr)
        m_overlayCamera = CreateOverlayCamera();
    // Keeps the picture and camera alive while the scene they cover for is replaced.
    SE::Object::DontDestroyOnLoad(get_gameObject());
    // Set last: if a step above raises, the next call runs again and makes just the pieces still
    // lacking.
    m_created = true;
}

void CameraAndTextureLoadingScreenSpiImpl::DestroyLoadingScreen()
{
    SE::Object::Destroy(get_gameObject());
}

void CameraAndTextureLoadingScreenSpiImpl::Display(bool tf)
{
    // Each piece is checked on its own, so this does nothing before creation and still works when
    // one of the two has been destroyed.
    if (Framework::IsAlive(m_screenOverlay))
        m_screenOverlay->set_enabled(tf);
    if (Framework::IsAlive(m_overlayCamera))
        m_overlayCamera->set_enabled(tf);
}

Corvane::Anim::Transition* CameraAndTextureLoadingScreenSpiImpl::PrepareFadeIn(float dur)
{
    return ScriptNew<FadeTransition>(this, OVERLAY_OFF(), OVERLAY_ON(), dur, true);
}

Corvane::Anim::Transition* CameraAndTextureLoadingScreenSpiImpl::PrepareFadeOut(float dur)
{
    return ScriptNew<FadeTransition>(this, OVERLAY_ON(), OVERLAY_OFF(), dur, false);
}

// Starts the transition at once; use PrepareFadeIn to get it unstarted, for instance to combine it
// with others.
void CameraAndTextureLoadingScreenSpiImpl::FadeIn(float dur)
{
    PrepareFadeIn(dur)->StartTransition();
}

void CameraAndTextureLoadingScreenSpiImpl::FadeOut(float dur)
{
    PrepareFadeOut(dur)->StartTransition();
}

// The picture: the overlay quad on the loading layer, scaled to the picture's aspect whether
// or not its material could be made.
SE::MeshRenderer* CameraAndTextureLoadingScreenSpiImpl::CreateOverlay()
{
    SE::MeshRenderer* renderer = Framework::CreateOverlayQuadObject(get_transform(), "LoadingScreenImg");
    SE::GameObject* picture = renderer->get_gameObject();
    picture->set_layer(overlayLayer);
    // The texture is handed over as a callback, so choosing or loading it is left to
    // DressOverlayQuad. The callback holds this component and must run while it is alive.
    Framework::DressOverlayQuad(renderer, this, SHADER, OVERLAY_ON(), [this] { return CreateOrLoadOverlayTexture(); });
    picture->get_transform()->set_localScale(SE::Vector3(aspectRatio, 1.0f, 1.0f));
    return renderer;
}

// Size 1 makes the view 2 units high, the picture's height; the picture lies at the camera's
// own position, and the camera draws it alone, over everything drawn before it.
SE::Camera* CameraAndTextureLoadingScreenSpiImpl::CreateOverlayCamera()
{
    SE::Camera* camera = get_gameObject()->AddComponent<SE::Camera>();
    // The near plane has to be 0 because the picture lies at distance 0 from the camera; a larger
    // value would clip it away.
    camera->set_nearClipPlane(0.0f);
    camera->set_farClipPlane(0.1f);
    camera->set_orthographic(true);
    camera->set_orthographicSize(1.0f);
    // The highest depth makes this camera draw after those with a lower one, and clearing depth
    // alone keeps their image behind a half-faded picture.
    camera->set_depth(std::numeric_limits<float>::max());
    camera->set_clearFlags(SE::CameraClearFlags::Depth);
    get_gameObject()->set_layer(overlayLayer);
    // One bit per layer: layer 8 gives the mask 256, so the camera sees that layer only. The
    // remainder keeps the shift below 32, and the unsigned 1 lets layer 31 use the top bit. Layer
    // 0 leaves the camera's mask as it was.
    if (overlayLayer != 0)
        camera->set_cullingMask(static_cast<int32_t>(1u << (static_cast<uint32_t>(overlayLayer) % 32u)));
    return camera;
}

SE::Texture* CameraAndTextureLoadingScreenSpiImpl::CreateOrLoadOverlayTexture()
{
    return Framework::CreateOrLoadOverlayTexture(ResourceTextures(), m_overlayColor);
}

SE::Color CameraAndTextureLoadingScreenSpiImpl::get_tintColor()
{
    return Framework::OverlayTint(m_screenOverlay);
}

// The tint lives on the overlay itself, so a fade changes the picture directly and get_tintColor
// reads the same place.
void CameraAndTextureLoadingScreenSpiImpl::set_tintColor(SE::Color value)
{
    Framework::SetOverlayTint(m_screenOverlay, value);
}

SCRIPT_MEMBERS(CameraAndTextureLoadingScreenSpiImpl)
{
    builder.Interface<Corvane::LoadingScreenSpi>();
    SCRIPT_FIELD(m_screenOverlay);
    SCRIPT_FIELD(m_overlayCamera);
    // Not serialised, unlike the overlay and camera above, so a component with both assigned still
    // goes through CreateLoadingScreen.
    SCRIPT_FIELD(m_created).Private().NotSerialized();
    SCRIPT_STATIC_FIELD(aspectRatio);
    SCRIPT_STATIC_FIELD(overlayResourceTextures);
    SCRIPT_STATIC_FIELD(overlayLayer);
    SCRIPT_STATIC_FIELD(worldPos);
    SCRIPT_STATIC_FIELD(m_overlayColor).Private();
    SCRIPT_METHOD(Awake);
}

SCRIPT_MEMBERS(CameraAndTextureLoadingScreenSpiImpl::FadeTransition)
{
    builder.Interface<Corvane::Anim::Transition>();
    builder.Interface<Corvane::Anim::TimedTransition>();
    SCRIPT_FIELD(m_owner).NotSerialized();
    SCRIPT_FIELD(m_fromColor).NotSerialized();
    SCRIPT_FIELD(m_toColor).NotSerialized();
    SCRIPT_FIELD(m_displayOverlayWhenDone).NotSerialized();
}
