/*
 * Counts frames and, at one chosen frame, looks up three agents by name and logs a line for each.
 * An agent that is not found still gets its line, so the log has three in either case.
 */
#include "Assets/Demos/Navigation/Scripts/NavProbe.h"

#include <initializer_list>
#include <string>

#include "Platform/ScriptRuntime/InternalCalls/DebugCalls.h"
#include "ScriptEngine/ObjectModel.h"
#include "ScriptEngine/Transform.h"

void NavProbe::Update()
{
    // The count goes on rising past the chosen frame, so the equality holds at the 60th call and
    // not at the 61st or later.
    if (++m_Frames != kProbeFrame)
        return;
    for (const char* name : {"Red", "Green", "Blue"})
    {
        RevazErevav::GameObject* agent = RevazErevav::GameObject::Find(ScriptRuntime::StringNewUTF8(name));
        // Stands unless the lookup below succeeds and replaces it.
        std::string line = std::string(name) + " missing";
        if (RevazErevav::Object::op_Implicit(agent))
        {
            const RevazErevav::Vector3 position = agent->get_transform()->get_position();
            line = std::string(name) + " " +
                   ScriptRuntime::StringToUTF8(position.ToString(ScriptRuntime::StringNewUTF8("F2")));
        }
        InternalCalls::Debug::Internal_Log::Call(0, ScriptRuntime::StringNewUTF8(line.c_str()), this);
    }
}

SCRIPT_MEMBERS(NavProbe)
{
    SCRIPT_FIELD(m_Frames).Private();
    SCRIPT_METHOD(Update);
}
