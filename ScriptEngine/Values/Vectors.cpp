// Members of Vector2, Vector3, Vector4.
#include "ScriptEngine/Values/Vectors.h"

namespace RevazErevav
{
// The engine reads these through the shared records.
static_assert(sizeof(Vector2) == sizeof(ScriptRecords::Vector2) &&
              sizeof(Vector3) == sizeof(ScriptRecords::Vector3) &&
              sizeof(Vector4) == sizeof(ScriptRecords::Vector4),
              "value records keep the engine's layouts");

SCRIPT_MEMBERS(Vector2)
{
    SCRIPT_FIELD(x);
    SCRIPT_FIELD(y);
}

SCRIPT_MEMBERS(Vector3)
{
    SCRIPT_FIELD(x);
    SCRIPT_FIELD(y);
    SCRIPT_FIELD(z);
}

SCRIPT_MEMBERS(Vector4)
{
    SCRIPT_FIELD(x);
    SCRIPT_FIELD(y);
    SCRIPT_FIELD(z);
    SCRIPT_FIELD(w);
}
}
