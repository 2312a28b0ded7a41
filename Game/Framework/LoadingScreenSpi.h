// The implementation of the loading screen (Corvane): a picture shown over everything while a scene
// loads.
#pragma once

#include "Game/Framework/Anim/Transition.h"

namespace Corvane
{
struct LoadingScreenSpi
{
    SCRIPT_VIRTUAL_INTERFACE(LoadingScreenSpi, kGameAssemblyName, "Corvane", "LoadingScreenSpi")
public:
    virtual ~LoadingScreenSpi() = default;
    virtual void CreateLoadingScreen() = 0;
    virtual void DestroyLoadingScreen() = 0;
    virtual void FadeIn(float dur) = 0;
    virtual void FadeOut(float dur) = 0;
    virtual Anim::Transition* PrepareFadeIn(float dur) = 0;
    virtual Anim::Transition* PrepareFadeOut(float dur) = 0;
    virtual void Display(bool tf) = 0;
};
}
