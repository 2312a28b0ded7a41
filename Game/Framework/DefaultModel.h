// A model component with no data of its own.
#pragma once

#include "Game/Framework/Model.h"
#include "Platform/ScriptRuntime/ScriptDeclaration.h"
#include "ScriptEngine/ObjectModel.h"

class DefaultModel : public RevazErevav::ScriptBehaviour, public virtual Model
{
    SCRIPT_CLASS(DefaultModel, RevazErevav::ScriptBehaviour, kGameAssemblyName, "", "DefaultModel")
};
