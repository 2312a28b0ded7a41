#include "ScriptEngine/SystemClock.h"

namespace RevazErevav
{
SCRIPT_MEMBERS(SystemClock)
{
    builder.Abstract().Sealed();
    SCRIPT_METHOD(get_now);
}
}
