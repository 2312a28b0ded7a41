// LoadingDisplay: the game's one loading indicator, a running animation over a dark scrim, made
// once and kept across scene changes. Whoever starts a scene change shows it; the scene that has
// arrived hides it, half a second later. The game's button input asks it whether a load shows.
#pragma once

#include "Game/Presentation/Anim.h"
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

private:
    void CreateAnimation();
    void SetScrimAlpha(float alpha);

    CvAnim* m_currentInstance = nullptr;
    bool m_currentlyLoading = false;
    UIPanel* m_panel = nullptr;
};
}
