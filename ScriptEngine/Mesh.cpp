#include "ScriptEngine/Mesh.h"

namespace RevazErevav
{
SCRIPT_MEMBERS(Mesh) {}
}
