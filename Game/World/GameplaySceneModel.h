// The gameplay scene's model: a place for the HUD's model.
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
    // The HUD's model. The HUD stands above the play areas, so this model cannot make it; the HUD
    // presenter makes and keeps its own, and nothing reads this one.
    Model* hudModel = nullptr;
};
}
