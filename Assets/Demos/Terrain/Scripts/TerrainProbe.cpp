/*
 * Takes three separate readings of the terrain and logs each: the height from its data, the height
 * from its collider and the count of active terrains.
 */
#include "Assets/Demos/Terrain/Scripts/TerrainProbe.h"

#include <cstdio>
#include <string>

#include "ScriptEngine/Debug.h"
#include "ScriptEngine/PhysicsTypes.h"
#include "ScriptEngine/Terrain.h"

namespace
{
void LogLine(const std::string& line, RevazErevav::Object* context)
{
    RevazErevav::Debug::Internal_Log(0, ScriptRuntime::StringNewUTF8(line.c_str()), context);
}
}

void TerrainProbe::Start()
{
    namespace SE = RevazErevav;
    const SE::Vector3 point(64.5f, 0.0f, 10.0f);
    char text[96];
    // With no active terrain the height line is left out, but the ray and the count below are
    // still logged.
    if (SE::Terrain* terrain = SE::Terrain::get_activeTerrain())
    {
        std::snprintf(text, sizeof(text), "Terrain height %.2f", terrain->SampleHeight(point));
        LogLine(text, this);
    }
    SE::RaycastHit hit;
    // The ray starts at y 100 and runs 200 down, so it reaches surfaces between y 100 and -100;
    // the mask -1 admits every layer.
    if (SE::Physics::Raycast(SE::Vector3(point.x, 100.0f, point.z), SE::Vector3(0.0f, -1.0f, 0.0f), hit, 200.0f, -1))
    {
        const SE::Vector2 uv = hit.get_textureCoord();
        std::snprintf(text, sizeof(text), "Terrain hit %.2f uv (%.2f, %.2f)", hit.get_point().y, uv.x, uv.y);
        LogLine(text, this);
    }
    else
    {
        LogLine("Terrain hit none", this);
    }
    std::snprintf(text, sizeof(text), "Active terrains %d", SE::Terrain::get_activeTerrains()->GetLength());
    LogLine(text, this);
}

SCRIPT_MEMBERS(TerrainProbe)
{
    SCRIPT_METHOD(Start);
}
