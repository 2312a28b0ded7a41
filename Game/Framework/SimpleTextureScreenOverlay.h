// The screen overlay's implementation on the kept object "ScreenOverlay": a full-screen textured
// quad that follows every camera announcing itself with "becometopcamera".
#pragma once

#include <functional>

#include "Game/Framework/Anim/TimedTransitionBase.h"
#include "Game/Framework/Anim/Transition.h"
#include "Game/Framework/App/Notification.h"
#include "Game/Framework/CvCallback.h"
#include "Game/Framework/ScreenOverlaySpi.h"

namespace Framework
{
// A child game object `name` of `parent` at local position zero, with a mesh filter holding
// the overlay quad and a mesh renderer, which is returned.
RevazErevav::MeshRenderer* CreateOverlayQuadObject(RevazErevav::Transform* parent, const char* name);
// The first of `names` (empty ones skipped) that loads as a texture resource; otherwise a
// 4 x 4 ARGB32 texture without mipmaps, every texel `color`, applied and made non-readable.
RevazErevav::Texture* CreateOrLoadOverlayTexture(ScriptArrayOf<ScriptString*>* names, RevazErevav::Color color);
// Gives the overlay quad its material: the shader `shaderName`, "_Color" `color`, the texture
// `makeTexture` gives (asked only once the shader is found). Without the shader it logs
// "<time> <owner's type>::CreateOverlay failed to load shader for name '<shader>'" and the
// renderer stays without material.
void DressOverlayQuad(RevazErevav::MeshRenderer* renderer, const ScriptObject* owner, const char* shaderName,
                      RevazErevav::Color color, const std::function<RevazErevav::Texture*()>& makeTexture);
// The material of an overlay quad (the renderer's own instance): "_Color" read, or set and the
// material assigned back. A renderer left without material (its shader was missing) reads
// clear and ignores the write.
RevazErevav::Color OverlayTint(RevazErevav::MeshRenderer* renderer);
void SetOverlayTint(RevazErevav::MeshRenderer* renderer, RevazErevav::Color color);
}

class SimpleTextureScreenOverlay : public RevazErevav::ScriptBehaviour, public virtual Corvane::ScreenOverlaySpi
{
    SCRIPT_CLASS(SimpleTextureScreenOverlay, RevazErevav::ScriptBehaviour, kGameAssemblyName, "",
                 "SimpleTextureScreenOverlay")
public:
    // Moves the overlay's tint from one colour to another over its duration. It shows the
    // overlay at its start; at its end a fade-in leaves it shown and a fade-out hides it.
    class FadeTransition : public Corvane::Anim::TimedTransitionBase
    {
        SCRIPT_CLASS_WITH_CONSTRUCTORS(FadeTransition, Corvane::Anim::TimedTransitionBase, kGameAssemblyName, "",
                                       "SimpleTextureScreenOverlay/FadeTransition")
    public:
        FadeTransition(SimpleTextureScreenOverlay* owner, RevazErevav::Color fromColor, RevazErevav::Color toColor,
                       float duration, bool displayOverlayWhenDone);
        FadeTransition() = default;

        void set_displayPctComplete(float value) override;

        SimpleTextureScreenOverlay* m_owner = nullptr;
        RevazErevav::Color m_fromColor{};
        RevazErevav::Color m_toColor{};
        bool m_displayOverlayWhenDone = false;

    protected:
        void DoStartTransition(float time) override;
        void DoComplete() override;
    };

    static constexpr const char* SHADER = "Mobile/Transparent/Vertex Color";
    static RevazErevav::Color OVERLAY_ON() { return RevazErevav::Color(0.5f, 0.5f, 0.5f, 1.0f); }
    static RevazErevav::Color OVERLAY_OFF() { return RevazErevav::Color(0.5f, 0.5f, 0.5f, 0.0f); }
    static RevazErevav::Color get_overlayColor() { return m_overlayColor; }
    static void set_overlayColor(RevazErevav::Color value) { m_overlayColor = value; }

    void StartService() override;
    void StopService() override;
    Corvane::Anim::Transition* PrepareFadeIn(float dur) override;
    Corvane::Anim::Transition* PrepareFadeOut(float dur) override;
    void DisplayOverlay(bool tf) override;
    void SetupForCamera(RevazErevav::Camera* c) override;

    void Awake() { StartService(); }
    void OnNewTopCamera(Corvane::App::Notification* n);
    RevazErevav::MeshRenderer* CreateOverlay();
    RevazErevav::Texture* CreateOrLoadOverlayTexture();
    void SetOverlayColor(RevazErevav::Color c) { set_tintColor(c); }
    void Hide(bool tf) { DisplayOverlay(!tf); }
    RevazErevav::Color get_tintColor();
    void set_tintColor(RevazErevav::Color value);
    RevazErevav::Color get_TintColor() { return get_tintColor(); }
    void set_TintColor(RevazErevav::Color value) { set_tintColor(value); }
    bool get_isHidden();
    bool get_IsHidden() { return get_isHidden(); }
    // The subscription to "becometopcamera" StartService makes and StopService removes.
    CvCallback* TopCameraHandler();

    RevazErevav::MeshRenderer* m_screenOverlay = nullptr;
    bool m_serviceStarted = false;

    // Texture resources to try for the overlay; none unless the game sets them before it starts.
    static inline ScriptArrayOf<ScriptString*>* overlayResourceTextures = nullptr;
    static inline RevazErevav::Color m_overlayColor{0.0f, 0.0f, 0.0f, 1.0f};
};
