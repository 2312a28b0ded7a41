// An empty development aid the scenes name.
#pragma once

#include "Platform/ScriptRuntime/ScriptDeclaration.h"
#include "ScriptEngine/ObjectModel.h"

namespace Corvane::Speck::Tests
{
class ButtonInputTest : public RevazErevav::ScriptBehaviour
{
    SCRIPT_CLASS(ButtonInputTest, RevazErevav::ScriptBehaviour, kGameAssemblyName, "Corvane.Speck.Tests",
                 "ButtonInputTest")
public:
    // Empty but bound by name in the SCRIPT_MEMBERS block, so removing it means removing its
    // SCRIPT_METHOD line too.
    void Update() {}
};
}
