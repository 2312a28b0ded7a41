/*
 * Replaces each "navMesh" source by a NavMesh class name and fields, passing the description as
 * text through the navigation mesh parser and set builder and stopping at the first failure.
 */
#include "Tools/DemoDataBuilder/DemoNavMeshSource.h"

#include <cstdint>
#include <vector>

#include "Runtime/navmesh/NavMesh.h"
#include "Tools/NavMeshBuilder/NavMeshBuilder.h"

using SerializedTools::Json;

namespace DemoData
{
namespace
{
bool BuildNavMesh(const Json& source, Json& fields, std::string& error)
{
    if (!source.is_object())
    {
        error = "\"navMesh\" must be an object";
        return false;
    }
    if (source.contains("name") && !source["name"].is_string())
    {
        error = "\"name\" must be text";
        return false;
    }
    Json description = source;
    // The name belongs to the asset and not to the geometry, so the parser gets a copy without it.
    description.erase("name");
    NavMeshDescription parsed;
    std::vector<uint8_t> set;
    if (!ParseNavMeshDescription(description.dump(), parsed, error) || !BuildNavMeshSet(parsed, set, error))
        return false;
    // Filled only after both steps succeed; an unnamed source is called "NavMesh".
    fields = Json{{"m_Name", source.value("name", std::string("NavMesh"))}, {"m_MeshData", set}};
    return true;
}
}

bool ExpandNavMeshSources(Json& objects, std::string& error)
{
    if (!objects.is_array())
        return true;
    for (Json& object : objects)
    {
        if (!object.is_object() || !object.contains("navMesh"))
            continue;
        Json fields;
        if (!BuildNavMesh(object["navMesh"], fields, error))
        {
            error = "navMesh " + object.value("localID", Json()).dump() + ": " + error;
            return false;
        }
        // The local id stays on the object, so references to it still hold.
        object.erase("navMesh");
        object["class"] = NavMesh::kClassName;
        object["fields"] = std::move(fields);
    }
    return true;
}
}
