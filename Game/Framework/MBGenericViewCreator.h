// Instantiates a view from a prefab under its own transform.
#pragma once

#include "Game/Framework/View.h"
#include "Platform/ScriptRuntime/ScriptDeclaration.h"
#include "Platform/ScriptRuntime/ScriptMetadata.h"
#include "ScriptEngine/EngineAssembly.h"
#include "ScriptEngine/ObjectModel.h"

class MBGenericViewCreator : public RevazErevav::ScriptBehaviour
{
    SCRIPT_CLASS(MBGenericViewCreator, RevazErevav::ScriptBehaviour, kGameAssemblyName, "", "MBGenericViewCreator")
public:
    // Subclasses override this to name the view class that CreateView asks for; the default is the
    // general View interface.
    virtual const ScriptClass* ViewType() const { return ScriptClassOf<View>(); }
    RevazErevav::Component* CreateView();

    // A serialized field, read at each CreateView, so a change affects only views made later.
    RevazErevav::Component* m_viewPrefab = nullptr;
};
