// LoadingDisplay: the game's one loading indicator, made once and kept across scene changes.
// What the game's button input asks of it: the live display and whether a load is showing.
#pragma once

#include "ScriptEngine/EngineAssembly.h"

namespace Corvane::Speck
{
class LoadingDisplay : public RevazErevav::ScriptBehaviour
{
    SCRIPT_CLASS(LoadingDisplay, RevazErevav::ScriptBehaviour, kGameAssemblyName, "Corvane.Speck", "LoadingDisplay")
public:
    static LoadingDisplay* get_instance() { return instance; }
    bool get_IsCurrentlyLoading() const { return m_currentlyLoading; }

    // A second display removes itself; the first becomes the instance and outlives scene loads.
    void Awake();

    static inline LoadingDisplay* instance = nullptr;

private:
    bool m_currentlyLoading = false;
};
}
