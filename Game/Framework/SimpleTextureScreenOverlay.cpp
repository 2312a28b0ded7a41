/*
 * Covers the view with a tinted quad and fades it in and out. StartService builds the quad once,
 * fits it to the main camera if there is one and subscribes to the top-camera notification, whose
 * handler fits it again to the camera announced. A fade is a transition object that enables the
 * quad, writes its tint as it progresses and leaves it shown or hidden at the end. Tint and
 * visibility are separate: the first lives in the material, the second in the renderer's enabled
 * flag.
 */
#include "Game/Framework/SimpleTextureScreenOverlay.h"

#include <functional>

#include "Game/Framework/Anim/TimedTransition.h"
#include "Game/Framework/Anim/Transition.h"
#include "Game/Framework/App/AppNotifications.h"
#include "Game/Framework/App/Notification.h"
#include "Game/Framework/App/NotificationBus.h"
#include "Game/Framework/CvCallback.h"
#include "Game/Framework/FrameworkLog.h"
#include "Game/Framework/FrameworkObjects.h"
#include "Game/Framework/FrameworkReflection.h"
#include "Game/Framework/FrameworkText.h"
#include "Game/Framework/LogPrefixes.h"
#include "Game/Framework/ScreenOverlay.h"

namespace SE = RevazErevav;

namespace Framework
{
SE::MeshRenderer* CreateOverlayQuadObject(SE::Transform* parent, const char* name)
{
    auto* quad = ScriptNew<SE::GameObject>(Text(name));
    SE::Transform* transform = quad->get_transform();
    transform->set_parent(parent);
    // Set after the parent, because setting a parent keeps the world position and would leave an
    // offset in the local one.
    transform->set_localPosition(SE::Vector3::get_zero());
    SE::MeshRenderer* renderer = quad->AddComponent<SE::MeshRenderer>();
    quad->AddComponent<SE::MeshFilter>()->set_mesh(OverlayQuadMesh());
    return renderer;
}

void DressOverlayQuad(SE::MeshRenderer* renderer, const ScriptObject* owner, const char* shaderName, SE::Color color,
                      const std::function<SE::Texture*()>& makeTexture)
{
    SE::Shader* shader = SE::Shader::Find(Text(shaderName));
    if (shader == nullptr)
    {
        LogError(TimePrefix() + " " + TypeNameOf(owner) + "::CreateOverlay failed to load shader for name '" +
                 shaderName + "'");
        return;
    }
    auto* material = ScriptNew<SE::Material>(shader);
    material->SetColor(Text("_Color"), color);
    material->set_mainTexture(makeTexture());
    renderer->set_material(material);
}

SE::Texture* CreateOrLoadOverlayTexture(ScriptArrayOf<ScriptString*>* names, SE::Color color)
{
    if (names != nullptr)
        for (int32_t i = 0; i < names->GetLength(); ++i)
        {
            ScriptString* name = (*names)[i];
            if (name == nullptr || ScriptRuntime::StringLength(name) == 0)
                continue;
            // The type is part of the request, so a name that leads to no texture is passed over
            // and the next one is tried.
            if (auto* texture = ScriptViewAs<SE::Texture>(SE::Resources::Load(name, ScriptSystemTypeOf<SE::Texture>())))
                return texture;
        }
    auto* texture = ScriptNew<SE::Texture2D>(4, 4, SE::TextureFormat::ARGB32, false);
    // One entry for each of the 4 x 4 pixels.
    auto* texels = ScriptNewArray<SE::Color>(16);
    for (SE::Color& texel : *texels)
        texel = color;
    texture->SetPixels(texels);
    // Has to follow SetPixels: it uploads the pixels and then gives up the readable copy, after
    // which they can no longer be changed.
    texture->Apply(false, true);
    return texture;
}

SE::Color OverlayTint(SE::MeshRenderer* renderer)
{
    // Tested through the shared material, since get_material would create an instance for this
    // renderer.
    if (!IsAlive(renderer) || renderer->get_sharedMaterial() == nullptr)
        return SE::Color::get_clear();
    return renderer->get_material()->GetColor(Text("_Color"));
}

void SetOverlayTint(SE::MeshRenderer* renderer, SE::Color color)
{
    if (!IsAlive(renderer) || renderer->get_sharedMaterial() == nullptr)
        return;
    SE::Material* material = renderer->get_material();
    material->SetColor(Text("_Color"), color);
    renderer->set_material(material);
}
}

SimpleTextureScreenOverlay::FadeTransition::FadeTransition(SimpleTextureScreenOverlay* owner, SE::Color fromColor,
                                                           SE::Color toColor, float duration,
                                                           bool displayOverlayWhenDone)
    : m_owner(owner), m_fromColor(fromColor), m_toColor(toColor), m_displayOverlayWhenDone(displayOverlayWhenDone)
{
    // The duration belongs to the base class, so it goes through the setter and not the
    // initialiser list.
    set_dur(duration);
}

void SimpleTextureScreenOverlay::FadeTransition::DoStartTransition(float)
{
    // An earlier fade-out may have left the renderer disabled, and tint changes would then not be
    // seen.
    m_owner->DisplayOverlay(true);
}

void SimpleTextureScreenOverlay::FadeTransition::set_displayPctComplete(float value)
{
    // Both ends of a prepared fade are the same grey, so just the alpha moves: at 0.25 a fade-in
    // has alpha 0.25 and a fade-out 0.75.
    m_owner->set_tintColor(SE::Color::Lerp(m_fromColor, m_toColor, value));
}

void SimpleTextureScreenOverlay::FadeTransition::DoComplete()
{
    // After a fade-out the quad is fully transparent, and disabling its renderer saves drawing it.
    m_owner->DisplayOverlay(m_displayOverlayWhenDone);
}

CvCallback* SimpleTextureScreenOverlay::TopCameraHandler()
{
    // The function captures nothing, so it converts to a plain pointer; the overlay travels as the
    // callback's target and is cast back here.
    return CvCallback::Make(
        +[](const CvCallback& callback, Corvane::App::Notification* n) {
            static_cast<SimpleTextureScreenOverlay*>(callback.target)->OnNewTopCamera(n);
        },
        this);
}

// Without a main camera (a start-up level has none) the overlay stays where it is until a
// camera announces itself.
void SimpleTextureScreenOverlay::StartService()
{
    // Awake starts the service too, so a second call is to be expected; without this test it would
    // subscribe again.
    if (m_serviceStarted)
        return;
    // A renderer already assigned to the script field is kept and not dressed again.
    if (m_screenOverlay == nullptr)
        m_screenOverlay = CreateOverlay();
    if (SE::Camera* main = SE::Camera::get_main(); Framework::IsAlive(main))
        SetupForCamera(main);
    SE::Object::DontDestroyOnLoad(get_gameObject());
    Corvane::App::NotificationBus::Add(Framework::Text(AppNotifications::BECOME_TOP_CAMERA), TopCameraHandler());
    m_serviceStarted = true;
}

// The service stays marked as started, so a later StartService does nothing.
void SimpleTextureScreenOverlay::StopService()
{
    Corvane::App::NotificationBus::Remove(Framework::Text(AppNotifications::BECOME_TOP_CAMERA), TopCameraHandler());
}

Corvane::Anim::Transition* SimpleTextureScreenOverlay::PrepareFadeIn(float dur)
{
    // Fading in means that the overlay appears: alpha goes from 0 to 1 and the scene ends up
    // covered. PrepareFadeOut is the reverse and uncovers it.
    return ScriptNew<FadeTransition>(this, OVERLAY_OFF(), OVERLAY_ON(), dur, true);
}

Corvane::Anim::Transition* SimpleTextureScreenOverlay::PrepareFadeOut(float dur)
{
    return ScriptNew<FadeTransition>(this, OVERLAY_ON(), OVERLAY_OFF(), dur, false);
}

void SimpleTextureScreenOverlay::DisplayOverlay(bool tf)
{
    if (Framework::IsAlive(m_screenOverlay))
        m_screenOverlay->set_enabled(tf);
}

bool SimpleTextureScreenOverlay::get_isHidden()
{
    // A quad that is missing or destroyed counts as hidden, in line with DisplayOverlay, which
    // ignores it.
    return !Framework::IsAlive(m_screenOverlay) || !m_screenOverlay->get_enabled();
}

// Just beyond the near plane, the rotation left as it is; an orthographic camera's view is
// covered exactly by the 2 x 2 quad scaled to its half extents.
void SimpleTextureScreenOverlay::SetupForCamera(SE::Camera* c)
{
    if (!Framework::IsAlive(c))
    {
        Framework::LogWarning(Framework::TimePrefix() + " " + Framework::TypeNameOf(this) +
                              "::SetupForCamera has no camera to cover");
        return;
    }
    SE::Transform* eye = c->get_transform();
    SE::Transform* own = get_transform();
    // The 5 percent margin keeps the quad from being clipped: with a near plane at 0.3 it sits
    // 0.315 in front of the camera.
    own->set_position(eye->get_position() + eye->get_forward() * (c->get_nearClipPlane() * 1.05f));
    if (c->get_orthographic())
    {
        const float size = c->get_orthographicSize();
        // The orthographic size is half the view's height: size 5 with aspect 1.5 gives a scale of
        // 7.5 by 5, and the quad spans 15 by 10. For a perspective camera the scale stays as it
        // was.
        own->set_localScale(SE::Vector3(size * c->get_aspect(), size, 1.0f));
    }
    // A camera draws just the layers in its culling mask, so the quad moves to the layer of the
    // camera's own object.
    if (Framework::IsAlive(m_screenOverlay))
        m_screenOverlay->get_gameObject()->set_layer(c->get_gameObject()->get_layer());
}

// A notification whose body is not a camera is reported by SetupForCamera and changes nothing.
void SimpleTextureScreenOverlay::OnNewTopCamera(Corvane::App::Notification* n)
{
    SetupForCamera(ScriptViewAs<SE::Camera>(n->get_body()));
}

SE::MeshRenderer* SimpleTextureScreenOverlay::CreateOverlay()
{
    // The new quad has the covering tint and an enabled renderer, so once it has a material it
    // shows until a fade-out or DisplayOverlay(false) hides it.
    SE::MeshRenderer* renderer = Framework::CreateOverlayQuadObject(get_transform(), "ScreenOverlay");
    Framework::DressOverlayQuad(renderer, this, SHADER, OVERLAY_ON(), [this] { return CreateOrLoadOverlayTexture(); });
    return renderer;
}

SE::Texture* SimpleTextureScreenOverlay::CreateOrLoadOverlayTexture()
{
    // The names and the colour are read when the texture is made; changing these static values
    // later does not alter an overlay that already exists.
    return Framework::CreateOrLoadOverlayTexture(overlayResourceTextures, m_overlayColor);
}

SE::Color SimpleTextureScreenOverlay::get_tintColor()
{
    return Framework::OverlayTint(m_screenOverlay);
}

void SimpleTextureScreenOverlay::set_tintColor(SE::Color value)
{
    Framework::SetOverlayTint(m_screenOverlay, value);
}

SCRIPT_MEMBERS(SimpleTextureScreenOverlay)
{
    builder.Interface<Corvane::ScreenOverlaySpi>();
    SCRIPT_FIELD(m_screenOverlay);
    // Not serialized, so a freshly loaded overlay counts as not started and its Awake does the
    // set-up.
    SCRIPT_FIELD(m_serviceStarted).Private().NotSerialized();
    SCRIPT_STATIC_FIELD(overlayResourceTextures);
    SCRIPT_STATIC_FIELD(m_overlayColor).Private();
    SCRIPT_METHOD(Awake);
}

SCRIPT_MEMBERS(SimpleTextureScreenOverlay::FadeTransition)
{
    builder.Interface<Corvane::Anim::Transition>();
    builder.Interface<Corvane::Anim::TimedTransition>();
    SCRIPT_FIELD(m_owner).NotSerialized();
    SCRIPT_FIELD(m_fromColor).NotSerialized();
    SCRIPT_FIELD(m_toColor).NotSerialized();
    SCRIPT_FIELD(m_displayOverlayWhenDone).NotSerialized();
}
