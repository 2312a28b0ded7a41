// The screen overlay (Corvane): a full-screen textured quad just in front of the top camera,
// covering the scene while a new one loads and fading in and out through the transition
// library. Corvane.ScreenOverlay is the static facade over a ScreenOverlaySpi; the
// implementation, SimpleTextureScreenOverlay (its own header), is made on first use on the kept
// object "ScreenOverlay". Also the overlay quad the camera loading screen builds its picture from.
#pragma once

#include "Game/Framework/Anim/Transition.h"
#include "Game/Framework/ScreenOverlaySpi.h"

namespace Corvane
{
class ScreenOverlay : public ScriptObject
{
    SCRIPT_CLASS(ScreenOverlay, ScriptObject, kGameAssemblyName, "Corvane", "ScreenOverlay")
public:
    // Made on first use: a kept "ScreenOverlay" object holding a SimpleTextureScreenOverlay.
    static ScreenOverlaySpi* get_impl();
    static void set_impl(ScreenOverlaySpi* value) { m_impl = value; }
    static void StartService() { get_impl()->StartService(); }
    static void StopService() { get_impl()->StopService(); }
    static Anim::Transition* PrepareFadeIn(float dur) { return get_impl()->PrepareFadeIn(dur); }
    static Anim::Transition* PrepareFadeOut(float dur) { return get_impl()->PrepareFadeOut(dur); }
    static void DisplayOverlay(bool tf) { get_impl()->DisplayOverlay(tf); }
    static void SetupForCamera(RevazErevav::Camera* c) { get_impl()->SetupForCamera(c); }

    static inline ScreenOverlaySpi* m_impl = nullptr;
};
}

namespace Framework
{
// The overlay quad: (-1, 1), (-1, -1), (1, -1), (1, 1) at z 0, uv from the bottom left, white,
// triangles (0, 3, 1) and (3, 2, 1).
RevazErevav::Mesh* OverlayQuadMesh();
}
