// A generic presenter whose view comes from the placement component on its own game object.
#pragma once

#include "Game/Framework/GenericObjectPlacement.h"
#include "Game/Framework/MBGenericPresenter.h"
#include "Platform/ScriptRuntime/ScriptDeclaration.h"
#include "Platform/ScriptRuntime/ScriptMetadata.h"
#include "Platform/ScriptRuntime/ScriptObject.h"
#include "ScriptEngine/ObjectModel.h"

class MBGenericViewPlacementPresenter : public MBGenericPresenter
{
    SCRIPT_CLASS(MBGenericViewPlacementPresenter, MBGenericPresenter, kGameAssemblyName, "",
                 "MBGenericViewPlacementPresenter")
public:
    // The class of the placement component looked for on the presenter's game object.
    virtual const ScriptClass* ViewPlacementType() const { return ScriptClassOf<GenericObjectPlacement>(); }
    GenericObjectPlacement* get_viewPlacement();
    ScriptObject* CreateView() override;
    void DoUnbind() override;
    void ReleaseView() override;

    RevazErevav::Component* m_viewPlacement = nullptr;
};
