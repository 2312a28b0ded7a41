// A generic presenter that instantiates its view from a prefab at reset and destroys it at unbind.
#pragma once

#include "Game/Framework/MBGenericPresenter.h"
#include "Platform/ScriptRuntime/ScriptDeclaration.h"
#include "Platform/ScriptRuntime/ScriptObject.h"
#include "ScriptEngine/ObjectModel.h"

class MBGenericViewCreatorPresenter : public MBGenericPresenter
{
    SCRIPT_CLASS(MBGenericViewCreatorPresenter, MBGenericPresenter, kGameAssemblyName, "",
                 "MBGenericViewCreatorPresenter")
public:
    RevazErevav::Component* get_ViewPrefab() { return m_viewPrefab; }
    void set_ViewPrefab(RevazErevav::Component* value) { m_viewPrefab = value; }
    void Reset() override;
    void DoUnbind() override;
    ScriptObject* CreateView() override;
    virtual void DestroyView();

    RevazErevav::Component* m_viewPrefab = nullptr;
};
