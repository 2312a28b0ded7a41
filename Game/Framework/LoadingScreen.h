// The loading screen (Corvane): a picture shown over everything while a scene loads, behind a
// static facade. The default, GameObjectLoadingScreenSpiImpl (its own header), is made on first
// use and kept across scene loads.
#pragma once

#include "Game/Framework/Anim/Transition.h"
#include "Game/Framework/LoadingScreenSpi.h"

namespace Corvane
{
class LoadingScreen : public ScriptObject
{
    SCRIPT_CLASS(LoadingScreen, ScriptObject, kGameAssemblyName, "Corvane", "LoadingScreen")
public:
    static LoadingScreenSpi* get_impl();
    static void set_impl(LoadingScreenSpi* value) { m_impl = value; }
    static void CreateLoadingScreen() { get_impl()->CreateLoadingScreen(); }
    static void DestroyLoadingScreen() { get_impl()->DestroyLoadingScreen(); }
    static void FadeIn(float dur) { get_impl()->FadeIn(dur); }
    static void FadeOut(float dur) { get_impl()->FadeOut(dur); }
    static Anim::Transition* PrepareFadeIn(float dur) { return get_impl()->PrepareFadeIn(dur); }
    static Anim::Transition* PrepareFadeOut(float dur) { return get_impl()->PrepareFadeOut(dur); }
    static void Display(bool display) { get_impl()->Display(display); }

    static inline LoadingScreenSpi* m_impl = nullptr;
};
}
