// LoaderPlacement: places an asynchronously loaded object (an item icon) as the child of its
// game object, replacing what it placed before. Only the current loader is heard: a new load
// or a clear stops listening to the old one, and a late success of a replaced loader is
// destroyed instead of placed, so two icons never stand in one place.
#pragma once

#include "Game/Framework/Loader.h"
#include "ScriptEngine/EngineAssembly.h"
#include "ScriptEngine/ObjectModel.h"

namespace Corvane::Speck
{
class LoaderPlacement : public RevazErevav::ScriptBehaviour
{
    SCRIPT_CLASS(LoaderPlacement, RevazErevav::ScriptBehaviour, kGameAssemblyName, "Corvane.Speck", "LoaderPlacement")
public:
    // Finds or adds the placement on the target and loads into it.
    static LoaderPlacement* Load(RevazErevav::GameObject* target, Corvane::Loader* loader);

    void Start();
    void OnDestroy() { DestroyLoaded(); }

    void Load(Corvane::Loader* loader);
    // The item's icon from the inventory service.
    void Load(ScriptString* itemId);
    void Clear() { DestroyLoaded(); }

    void HandleLoadSucceeded(Corvane::Loader* loader);
    void HandleLoadFailed(Corvane::Loader* loader);
    void DestroyLoaded();

    bool m_autoload = false;
    ScriptString* m_autoloadId = nullptr;

private:
    void StopListening();

    Corvane::Loader* m_loader = nullptr;
    RevazErevav::Transform* m_loaded = nullptr;
};
}
