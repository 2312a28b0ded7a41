// Animators for the HUD tests: an engine animator controller with the bool and int parameters asked for
// and one empty state, put on a game object, so a display's animator booleans can be read back.
#pragma once

#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

#include "Runtime/animator/Animator.h"
#include "Runtime/animator/AnimatorController.h"
#include "Runtime/core/objects/ObjectMap.h"
#include "Runtime/scripting/ScriptingWrapper.h"
#include "ScriptEngine/AnimatorTypes.h"
#include "ScriptEngine/ObjectModel.h"
#include "Tools/AnimatorDataBuilder/AnimatorDataBuilder.h"

namespace hud_animators
{
// Owns the controllers it made; they go when it does.
class BoolAnimators
{
public:
    BoolAnimators() = default;
    BoolAnimators(const BoolAnimators&) = delete;
    BoolAnimators& operator=(const BoolAnimators&) = delete;
    ~BoolAnimators()
    {
        for (InstanceID id : m_Controllers)
            if (Object* controller = FindObjectInMap(id))
                DestroySingleObject(controller);
    }

    RevazErevav::Animator* Add(RevazErevav::GameObject* object, const std::vector<std::string>& bools,
                               const std::vector<std::string>& ints = {})
    {
        std::string parameters;
        auto add = [&](const std::string& name, const char* type) {
            parameters += (parameters.empty() ? "" : ", ") + std::string(R"({"name": ")") + name +
                          R"(", "type": ")" + type + R"("})";
        };
        for (const std::string& name : bools)
            add(name, "bool");
        for (const std::string& name : ints)
            add(name, "int");
        const std::string json = R"({"parameters": [)" + parameters + R"(],
            "layers": [{"name": "Base", "stateMachine": 0}],
            "stateMachines": [{"name": "Base", "defaultState": "Idle", "states": [{"name": "Idle"}]}]})";
        AnimatorController* controller = CreateObjectOfType<AnimatorController>();
        m_Controllers.push_back(controller->GetInstanceID());
        std::vector<std::string> clips;
        std::string error;
        EXPECT_TRUE(animator_data::BuildControllerConstant(json, controller->GetConstantOwner(), clips, error)) << error;
        controller->AwakeFromLoad(kAwakeDefault);
        auto* animator = object->AddComponent<RevazErevav::Animator>();
        static_cast<Animator*>(ScriptingObjectToEngineObject(animator))->SetRuntimeAnimatorController(controller);
        return animator;
    }

    // The animator's int parameter, or -1 when it cannot be read.
    static int32_t Integer(RevazErevav::Animator* animator, const char* name)
    {
        int32_t value = -1;
        const auto* engine = static_cast<Animator*>(ScriptingObjectToEngineObject(animator));
        if (engine->GetInteger(AnimatorStringToHash(name, std::strlen(name)), value) != kParameterOK)
            return -1;
        return value;
    }

private:
    std::vector<InstanceID> m_Controllers;
};
}
