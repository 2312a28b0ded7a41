// LoaderPlacement: places an object a loader brings (an item icon) as the child of its own game
// object, replacing what it placed before; a placement on an object is found or added by the
// static Load. An item id is loaded through the inventory's icon loader.
#pragma once

#include "Game/Framework/FrameworkSupport.h"
#include "Game/Framework/Loaders.h"
#include "ScriptEngine/ObjectModel.h"

namespace Corvane::Speck
{
class LoaderPlacement : public RevazErevav::ScriptBehaviour
{
    SCRIPT_CLASS(LoaderPlacement, RevazErevav::ScriptBehaviour, kGameAssemblyName, "Corvane.Speck", "LoaderPlacement")
public:
    // The placement on the target (added when it has none) loads the loader.
    static void Load(RevazErevav::GameObject* target, Corvane::Loader* loader);
    // Nothing is placed without a loader.
    void Load(Corvane::Loader* loader);
    // The inventory's icon for the id; logged when there is none or no service locator.
    void Load(ScriptString* itemId);
    void Clear() { DestroyLoaded(); }
    void Start();
    void OnDestroy() { DestroyLoaded(); }
    void HandleLoadSucceeded(Corvane::Loader* loader);
    void HandleLoadFailed(Corvane::Loader* loader);
    void DestroyLoaded();

    bool m_autoload = false;
    ScriptString* m_autoloadId = nullptr;
    Corvane::Loader* m_loader = nullptr;
    RevazErevav::Transform* m_loaded = nullptr;
};
}
