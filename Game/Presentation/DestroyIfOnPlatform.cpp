/*
 * Compares the running platform with the configured one in Awake and, on a match, destroys the
 * whole game object.
 */
#include "Game/Presentation/DestroyIfOnPlatform.h"

#include "ScriptEngine/Application.h"

namespace Corvane::Speck
{
void DestroyIfOnPlatform::Awake()
{
    if (RevazErevav::Application::get_platform() == destroyIfOnPlatform)
        Destroy(get_gameObject());
}
}

SCRIPT_MEMBERS(Corvane::Speck::DestroyIfOnPlatform)
{
    SCRIPT_FIELD(destroyIfOnPlatform);
    SCRIPT_METHOD(Awake);
}
