// Fills a pool ahead of need with the prefab of its game-object variable, then finishes.
#pragma once

#include "Kits/StateKit/FsmStateAction.h"
#include "Kits/StateKit/NamedVariable.h"
#include "Platform/ScriptRuntime/ScriptDeclaration.h"

namespace Corvane::Speck
{
class PrefabPoolPreloadAction : public StateWorks::StateKit::FsmStateAction
{
    SCRIPT_CLASS(PrefabPoolPreloadAction, StateWorks::StateKit::FsmStateAction, kGameAssemblyName, "Corvane.Speck",
                 "PrefabPoolPreloadAction")
public:
    void OnEnter() override;

    StateWorks::StateKit::FsmGameObject* m_prefabToPreload = nullptr;
    StateWorks::StateKit::FsmInt* m_numberToPreload = nullptr;
};
}
