// LoadingDisplay: the game's one loading indicator, a running animation over a dark scrim, made
// once and kept across scene changes. Whoever starts a scene change shows it; the scene that has
// arrived hides it, half a second later. It tells the game's button input on the event bus whether
// a load shows (LoadingStateEvent): when it awakes, shows, hides and goes, and when asked.
#pragma once

#include "Game/Events/EventBus.h"
#include "Game/Presentation/CvAnim.h"
#include "ScriptEngine/EngineAssembly.h"

class UIPanel;

namespace Corvane::Speck
{
class LoadingDisplay : public RevazErevav::ScriptBehaviour
{
    SCRIPT_CLASS(LoadingDisplay, RevazErevav::ScriptBehaviour, kGameAssemblyName, "Corvane.Speck", "LoadingDisplay")
public:
    static LoadingDisplay* get_instance() { return instance; }
    bool get_IsCurrentlyLoading() const { return m_currentlyLoading; }

    // A second display removes itself; the first becomes the instance, outlives scene loads and
    // picks its animation, hidden.
    void Awake();
    // The instance going leaves no display.
    void OnDestroy();
    // Shows at once; hides 0.5 s later unless shown again before.
    void Display(bool show);
    // The delayed hide, a coroutine of the display.
    ScriptObject* Hide();

    static constexpr const char* _alphaShaderName = "CVG/Particles/Alpha Blended";
    static inline LoadingDisplay* instance = nullptr;

    ScriptArrayOf<CvAnim*>* m_loadingPrefabs = nullptr;
    RevazErevav::Transform* m_animParent = nullptr;
    RevazErevav::Renderer* m_scrimRenderer = nullptr;

    // Everything the hide turns off, at once.
    void HideNow();
    // Raises Loading or Idle, when this is the instance.
    void RaiseLoadingState();

private:
    void CreateAnimation();
    void SetScrimAlpha(float alpha);

    CvAnim* m_currentInstance = nullptr;
    bool m_currentlyLoading = false;
    UIPanel* m_panel = nullptr;
    // The bus the display answers requests on.
    EventBus* m_requestBus = nullptr;
};

// The gameplay presenter's hide once its level is in: the display in play, if any, goes.
void HideCurrentLoadingDisplay();
}
