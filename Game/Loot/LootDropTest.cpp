/*
 * Removes its own object outside debug builds, checking in Awake and again in Update.
 */
#include "Game/Loot/LootDropTest.h"

#include "ScriptEngine/Debug.h"

namespace Corvane::Speck
{
void LootDropTest::RemoveOutsideDevelopment()
{
    if (RevazErevav::Debug::get_isDebugBuild())
        return;
    // Destroy takes effect later in the frame; disabling stops further updates at once.
    set_enabled(false);
    RevazErevav::Object::Destroy(get_gameObject());
}
}

SCRIPT_MEMBERS(Corvane::Speck::LootDropTest)
{
    SCRIPT_METHOD(Awake);
    SCRIPT_METHOD(Update);
}
