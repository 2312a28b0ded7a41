// Members of Quaternion.
#include "ScriptEngine/Values/Quaternion.h"

namespace RevazErevav
{
// The engine reads these through the shared records.
static_assert(sizeof(Quaternion) == sizeof(ScriptRecords::Quaternion),
              "value records keep the engine's layouts");

SCRIPT_MEMBERS(Quaternion)
{
    SCRIPT_FIELD(x);
    SCRIPT_FIELD(y);
    SCRIPT_FIELD(z);
    SCRIPT_FIELD(w);
}
}
