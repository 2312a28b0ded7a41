/*
 * Checks that the script vertex matches the shared engine record, defines the default vertex and
 * registers the fields with the script runtime.
 */
#include "ScriptEngine/UIVertex.h"

namespace RevazErevav
{
// Position and normal take 24 bytes; the 4-byte colour and two 8-byte texture coordinates bring
// the tangent to 44.
static_assert(sizeof(UIVertex) == sizeof(ScriptRecords::UIVertex) && offsetof(UIVertex, color) == 24 &&
                  offsetof(UIVertex, tangent) == 44,
              "a script vertex is the shared vertex record");

UIVertex UIVertex::simpleVert = {Vector3(0.0f, 0.0f, 0.0f), Vector3(0.0f, 0.0f, -1.0f), UIVertex::s_DefaultColor,
                                 Vector2(0.0f, 0.0f),       Vector2(0.0f, 0.0f),        UIVertex::s_DefaultTangent};

SCRIPT_MEMBERS(UIVertex)
{
    SCRIPT_FIELD(position);
    SCRIPT_FIELD(normal);
    SCRIPT_FIELD(color);
    SCRIPT_FIELD(uv0);
    SCRIPT_FIELD(uv1);
    SCRIPT_FIELD(tangent);
    SCRIPT_STATIC_FIELD(s_DefaultColor).Private();
    SCRIPT_STATIC_FIELD(s_DefaultTangent).Private();
    SCRIPT_STATIC_FIELD(simpleVert);
}
}
