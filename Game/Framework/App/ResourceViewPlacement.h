// The placement that makes its view from a resource loaded by path ("Panels/" and its game
// object's name unless a path is set): a copy of the resource's game object parented under
// the placement, kept until deleted. Over the presenter contracts (Presenters.h) and the
// script side's resources.
#pragma once

#include "Game/Framework/View.h"
#include "Game/Framework/ViewPlacement.h"
#include "ScriptEngine/EngineAssembly.h"

namespace Corvane::App
{
class ResourceViewPlacement : public RevazErevav::ScriptBehaviour, public virtual ViewPlacement
{
    SCRIPT_CLASS(ResourceViewPlacement, RevazErevav::ScriptBehaviour, kGameAssemblyName, "Corvane.App",
                 "ResourceViewPlacement")
public:
    ScriptString* get_resourcePath();
    // Made first when none is held; null when making it failed.
    View* get_view() override;
    // Loads, copies and parents the view; a failure is logged, leaves nothing behind and is
    // tried again at the next request.
    void EnsureCreated() override;
    void Delete() override;
    // The view goes with the scene; only the reference is dropped.
    void OnDestroy() { m_view = nullptr; }

    bool m_triggerResourcesUnloadUnusedAssetsOnDelete = false;
    bool m_applyPlacementPlayerToView = false;
    ScriptString* m_resourcePath = nullptr;
    View* m_view = nullptr;
};
}
