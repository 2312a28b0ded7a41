// The gameplay scene's model: the HUD's model, which the HUD gives it.
#pragma once

#include "Game/Framework/Model.h"
#include "Platform/ScriptRuntime/ScriptDeclaration.h"
#include "Platform/ScriptRuntime/ScriptObject.h"

namespace Corvane::Speck
{
class GameplaySceneModel : public ScriptObject, public virtual Model
{
    SCRIPT_CLASS(GameplaySceneModel, ScriptObject, kGameAssemblyName, "Corvane.Speck", "GameplaySceneModel")
public:
    // The HUD's model; the HUD stands above the play areas and gives it when it binds.
    Model* hudModel = nullptr;
};
}
