// Members of Color, Color32.
#include "ScriptEngine/Values/Color.h"

namespace RevazErevav
{
// The engine reads these through the shared records.
static_assert(sizeof(Color) == sizeof(ScriptRecords::Color) &&
              sizeof(Color32) == sizeof(ScriptRecords::Color32),
              "value records keep the engine's layouts");

SCRIPT_MEMBERS(Color)
{
    SCRIPT_FIELD(r);
    SCRIPT_FIELD(g);
    SCRIPT_FIELD(b);
    SCRIPT_FIELD(a);
}

SCRIPT_MEMBERS(Color32)
{
    SCRIPT_FIELD(r);
    SCRIPT_FIELD(g);
    SCRIPT_FIELD(b);
    SCRIPT_FIELD(a);
}
}
