// Members of Matrix4x4.
#include "ScriptEngine/Values/Matrix4x4.h"

namespace RevazErevav
{
// The engine reads these through the shared records.
static_assert(sizeof(Matrix4x4) == sizeof(ScriptRecords::Matrix4x4),
              "value records keep the engine's layouts");

SCRIPT_MEMBERS(Matrix4x4)
{
    SCRIPT_FIELD(m00);
    SCRIPT_FIELD(m10);
    SCRIPT_FIELD(m20);
    SCRIPT_FIELD(m30);
    SCRIPT_FIELD(m01);
    SCRIPT_FIELD(m11);
    SCRIPT_FIELD(m21);
    SCRIPT_FIELD(m31);
    SCRIPT_FIELD(m02);
    SCRIPT_FIELD(m12);
    SCRIPT_FIELD(m22);
    SCRIPT_FIELD(m32);
    SCRIPT_FIELD(m03);
    SCRIPT_FIELD(m13);
    SCRIPT_FIELD(m23);
    SCRIPT_FIELD(m33);
}
}
