// The model of a presenter that has none: one shared instance.
#pragma once

#include "Game/Framework/Model.h"
#include "Platform/ScriptRuntime/ScriptDeclaration.h"
#include "Platform/ScriptRuntime/ScriptObject.h"

class NoModel : public ScriptObject, public virtual Model
{
    SCRIPT_CLASS(NoModel, ScriptObject, kGameAssemblyName, "", "NoModel")
public:
    static NoModel* get_INSTANCE();
    static inline NoModel* INSTANCE = nullptr;
};
