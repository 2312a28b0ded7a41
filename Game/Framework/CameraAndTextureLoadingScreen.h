// The camera loading screen: a LoadingScreenSpi that builds its own picture, a textured quad
// (the screen overlay's) on its own layer, and its own camera drawing only that layer after
// every other camera, far away from the scene. It shows and hides by enabling the picture and
// the camera, and fades the picture's alpha through the transition library.
#pragma once

#include "Game/Framework/Anim/TimedTransitionBase.h"
#include "Game/Framework/LoadingScreenSpi.h"
#include "ScriptEngine/EngineAssembly.h"

class CameraAndTextureLoadingScreenSpiImpl : public RevazErevav::ScriptBehaviour, public virtual Corvane::LoadingScreenSpi
{
    SCRIPT_CLASS(CameraAndTextureLoadingScreenSpiImpl, RevazErevav::ScriptBehaviour, kGameAssemblyName, "",
                 "CameraAndTextureLoadingScreenSpiImpl")
public:
    // Moves the picture's tint from one colour to another; shows the screen at its start and,
    // at its end, leaves it shown or hidden as asked.
    class FadeTransition : public Corvane::Anim::TimedTransitionBase
    {
        SCRIPT_CLASS_WITH_CONSTRUCTORS(FadeTransition, Corvane::Anim::TimedTransitionBase, kGameAssemblyName, "",
                                       "CameraAndTextureLoadingScreenSpiImpl/FadeTransition")
    public:
        FadeTransition(CameraAndTextureLoadingScreenSpiImpl* owner, RevazErevav::Color fromColor,
                       RevazErevav::Color toColor, float duration, bool displayOverlayWhenDone);
        FadeTransition() = default;

        void set_displayPctComplete(float value) override;

        CameraAndTextureLoadingScreenSpiImpl* m_owner = nullptr;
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

    void Awake() { CreateLoadingScreen(); }
    void CreateLoadingScreen() override;
    void DestroyLoadingScreen() override;
    void FadeIn(float dur) override;
    void FadeOut(float dur) override;
    Corvane::Anim::Transition* PrepareFadeIn(float dur) override;
    Corvane::Anim::Transition* PrepareFadeOut(float dur) override;
    void Display(bool tf) override;

    RevazErevav::MeshRenderer* CreateOverlay();
    RevazErevav::Camera* CreateOverlayCamera();
    RevazErevav::Texture* CreateOrLoadOverlayTexture();
    RevazErevav::Color get_tintColor();
    void set_tintColor(RevazErevav::Color value);
    RevazErevav::Color get_TintColor() { return get_tintColor(); }
    void set_TintColor(RevazErevav::Color value) { set_tintColor(value); }
    void SetOverlayColor(RevazErevav::Color c) { set_tintColor(c); }

    RevazErevav::MeshRenderer* m_screenOverlay = nullptr;
    RevazErevav::Camera* m_overlayCamera = nullptr;
    bool m_created = false;

    // Width of the picture relative to its height.
    static inline float aspectRatio = 1.0f;
    // Texture resources to try for the picture; the first that loads is used. Unset until first
    // needed, when it becomes { "LoadingScreen" } (script arrays cannot be made before the
    // runtime starts).
    static inline ScriptArrayOf<ScriptString*>* overlayResourceTextures = nullptr;
    // The layer of the picture and the loading camera; 0 leaves the camera's culling mask alone.
    static inline int32_t overlayLayer = 31;
    static inline RevazErevav::Vector3 worldPos{1000000.0f, 100000.0f, 100000.0f};
    static inline RevazErevav::Color m_overlayColor{0.0f, 0.0f, 0.0f, 1.0f};

    // overlayResourceTextures, given its starting value on first need.
    static ScriptArrayOf<ScriptString*>* ResourceTextures();
    static inline bool s_ResourceTexturesSet = false;
};
