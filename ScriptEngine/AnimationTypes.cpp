#include "ScriptEngine/AnimationTypes.h"

namespace RevazErevav
{
SCRIPT_MEMBERS(AnimationClip) {}
}
