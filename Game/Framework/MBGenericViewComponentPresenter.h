// A generic presenter whose view is a component on its own game object (or a child), found through
// a view placement when it has one.
#pragma once

#include "Game/Framework/MBGenericPresenter.h"
#include "Game/Framework/ViewPlacement.h"
#include "Platform/ScriptRuntime/ScriptDeclaration.h"
#include "Platform/ScriptRuntime/ScriptObject.h"

namespace Corvane::App
{
enum class LayerSource : int32_t
{
    NONE = 0,
    SELF = 1,
    PARENT = 2
};
}
SCRIPT_ENUM(Corvane::App::LayerSource, kGameAssemblyName, "Corvane.App", "LayerSource");

class MBGenericViewComponentPresenter : public MBGenericPresenter
{
    SCRIPT_CLASS(MBGenericViewComponentPresenter, MBGenericPresenter, kGameAssemblyName, "",
                 "MBGenericViewComponentPresenter")
public:
    Corvane::App::LayerSource get_forceLayerTo() const { return m_forceLayerTo; }
    void set_forceLayerTo(Corvane::App::LayerSource value) { m_forceLayerTo = value; }
    ScriptObject* CreateView() override;
    void ReleaseView() override;
    virtual bool get_ViewIsChildComponent() { return false; }

    Corvane::App::LayerSource m_forceLayerTo = Corvane::App::LayerSource::NONE;
    ViewPlacement* m_viewPlacement = nullptr;
};
