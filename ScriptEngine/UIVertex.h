// The vertex of generated UI geometry as scripts see it: position, normal, colour, two texture
// coordinates and tangent, crossing to the engine field for field; and the default vertex every
// generated mesh starts from.
#pragma once

#include "ScriptEngine/EngineAssembly.h"
#include "ScriptEngine/ValueRecord.h"
#include "ScriptEngine/Values/Color.h"
#include "ScriptEngine/Values/Vectors.h"

namespace RevazErevav
{
struct UIVertex
{
    SCRIPT_STRUCT(UIVertex, kEngineAssemblyName, "RevazErevav", "UIVertex")
public:
    Vector3 position;
    Vector3 normal;
    Color32 color;
    Vector2 uv0;
    Vector2 uv1;
    Vector4 tangent;

    static inline Color32 s_DefaultColor{255, 255, 255, 255};
    static inline Vector4 s_DefaultTangent{1.0f, 0.0f, 0.0f, -1.0f};
    // Position (0, 0, 0), normal (0, 0, -1), the default colour and tangent, no texture coordinates.
    static UIVertex simpleVert;
};
SCRIPT_VALUE_RECORD(UIVertex, ScriptRecords::UIVertex);
}
