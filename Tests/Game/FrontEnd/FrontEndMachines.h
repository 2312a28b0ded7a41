// State machines of the front end's tests, built from the builder's machine source (actions by
// full class name, fields by name) and put on a game object as scene data would be.
#pragma once

#include <gtest/gtest.h>

#include <string>

#include "Game/Framework/FrameworkText.h"
#include "Kits/StateKit/Fsm.h"
#include "Kits/StateKit/StateKitFSM.h"
#include "Tools/MachineWriter/MachineWriter.h"

namespace FrontEndTests
{
inline StateWorks::StateKit::StateKitFSM* AddMachine(RevazErevav::GameObject* owner, const char* source)
{
    const SerializedTools::Json description = SerializedTools::Json::parse(source, nullptr, false);
    EXPECT_FALSE(description.is_discarded()) << source;
    std::string error;
    ScriptObject* machine = MachineWriter::BuildMachine(
        description, [](int64_t, ScriptClass*, std::string& reason) -> ScriptObject* {
            reason = "the front end's machines name no objects";
            return nullptr;
        },
        error);
    EXPECT_EQ(error, "");
    if (machine == nullptr)
        return nullptr;
    // Inactive while the machine is put in, so its Awake sees loaded data.
    const bool active = owner->get_activeSelf();
    owner->SetActive(false);
    auto* component = owner->AddComponent<StateWorks::StateKit::StateKitFSM>();
    component->fsm = static_cast<StateWorks::StateKit::Fsm*>(machine);
    owner->SetActive(active);
    return component;
}

inline std::string ActiveState(StateWorks::StateKit::StateKitFSM* machine)
{
    return Framework::Utf8(machine->get_ActiveStateName());
}
}
