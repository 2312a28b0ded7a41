// The loading screen (Corvane): a picture shown over everything while a scene loads, behind a
// static facade. GameObjectLoadingScreenSpiImpl, the default, instantiates the prefab resource
// "LoadingScreen" far away from the scene and shows it by the object's activity.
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

class GameObjectLoadingScreenSpiImpl : public RevazErevav::ScriptBehaviour, public virtual LoadingScreenSpi
{
    SCRIPT_CLASS(GameObjectLoadingScreenSpiImpl, RevazErevav::ScriptBehaviour, kGameAssemblyName, "Corvane",
                 "GameObjectLoadingScreenSpiImpl")
public:
    static constexpr const char* LOADING_SCREEN_RESOURCE = "LoadingScreen";
    static RevazErevav::Vector3 WORLD_POS() { return RevazErevav::Vector3(1000000.0f, 100000.0f, 100000.0f); }

    void Awake() { CreateLoadingScreen(); }
    void CreateLoadingScreen() override;
    void DestroyLoadingScreen() override;
    void FadeIn(float dur) override;
    void FadeOut(float dur) override;
    Anim::Transition* PrepareFadeIn(float dur) override;
    Anim::Transition* PrepareFadeOut(float dur) override;
    void Display(bool tf) override;

    bool created = false;
    RevazErevav::GameObject* loadingScreen = nullptr;
};
}
