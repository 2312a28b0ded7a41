// The default loading screen: it instantiates the prefab resource "LoadingScreen" far away from the
// scene and shows it by the object's activity.
#pragma once

#include "Game/Framework/Anim/Transition.h"
#include "Game/Framework/LoadingScreenSpi.h"
#include "ScriptEngine/EngineAssembly.h"

namespace Corvane
{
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
