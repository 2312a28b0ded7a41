// Development aid: moves a controller down or up with the arrow keys and beeps on landing.
#pragma once

#include "Game/Characters/controllers/BaseController.h"
#include "Platform/ScriptRuntime/ScriptDeclaration.h"
#include "Platform/ScriptRuntime/ScriptRuntime.h"
#include "ScriptEngine/ObjectModel.h"

namespace Corvane::Speck
{
class ICharacterControllerTester : public RevazErevav::ScriptBehaviour
{
    SCRIPT_CLASS(ICharacterControllerTester, RevazErevav::ScriptBehaviour, kGameAssemblyName, "Corvane.Speck",
                 "ICharacterControllerTester")
public:
    void Start();
    void Update();

    BaseController* m_controller = nullptr;
    bool m_grounded = false;
};
}
