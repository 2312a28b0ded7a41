#include "Game/Characters/Tobbin.h"

#include "ScriptEngine/TypedLookups.h"

namespace Corvane::Speck
{
Tobbin* Tobbin::get_instance()
{
    if (!RevazErevav::ObjectRef<Tobbin>(m_instance).IsAlive())
        m_instance = FindObjectOfType<Tobbin>();
    return m_instance;
}
}

SCRIPT_MEMBERS(Corvane::Speck::Tobbin)
{
    SCRIPT_STATIC_FIELD(m_instance).Private();
    SCRIPT_FIELD(m_isDying).Private().NotSerialized();
    SCRIPT_METHOD(get_instance);
    SCRIPT_METHOD(get_isDying);
}
