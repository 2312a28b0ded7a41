/*
 * Counts its own Updates and, on one of them, casts a ray and logs the result as a single line.
 */
#include "Assets/Demos/Physics2D/Scripts/RayProbe.h"

#include <cstdio>
#include <limits>
#include <string>

#include "Platform/ScriptRuntime/InternalCalls/DebugCalls.h"
#include "ScriptEngine/Physics2D.h"

void RayProbe::Update()
{
    // Counting before the test makes the first Update number 1. Testing for equality with
    // kProbeFrame, not for reaching it, keeps the Updates after the probe from logging again.
    if (++m_Frames != kProbeFrame)
        return;
    const RevazErevav::Vector3 position = get_transform()->get_position();
    // The ray has no length limit, and the mask -1 has every layer bit set.
    const RevazErevav::RaycastHit2D hit =
        RevazErevav::Physics2D::Raycast(RevazErevav::Vector2(position.x, position.y), RevazErevav::Vector2(0.0f, -1.0f),
                                        std::numeric_limits<float>::infinity(), -1);
    std::string line = "ray none";
    // A miss leaves no collider to name, so the line stays "ray none".
    if (RevazErevav::Object::op_Implicit(hit.get_collider()))
    {
        char distance[32];
        std::snprintf(distance, sizeof(distance), "%.2f", hit.m_Distance);
        line = "ray " + ScriptRuntime::StringToUTF8(hit.get_collider()->get_name()) + " " + distance;
    }
    InternalCalls::Debug::Internal_Log::Call(0, ScriptRuntime::StringNewUTF8(line.c_str()), this);
}

SCRIPT_MEMBERS(RayProbe)
{
    SCRIPT_FIELD(m_Frames).Private();
    SCRIPT_METHOD(Update);
}
