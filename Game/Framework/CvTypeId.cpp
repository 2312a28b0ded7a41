#include "Game/Framework/CvTypeId.h"

#include <cctype>
#include <ifaddrs.h>
#include <linux/if_packet.h>
#include <net/if.h>
#include <sys/socket.h>

#include "Game/Framework/FrameworkErrors.h"
#include "Game/Framework/FrameworkText.h"
#include "Game/Framework/InsertionOrderedMap.h"
#include "Platform/ScriptRuntime/ScriptCasts.h"

CvTypeId::CvTypeId(ScriptString* id) : CvTypeId(id, id) {}

CvTypeId::CvTypeId(ScriptString* id, ScriptString* displayName)
{
    if (id == nullptr)
        Framework::Raise("ArgumentNullException", "id cannot be null");
    m_typeId = Framework::LowerInvariant(id);
    m_displayName = displayName;
}

bool CvTypeId::Equals(ScriptObject* other)
{
    if (other == this)
        return true;
    if (other == nullptr || !ScriptRuntime::ClassIsSubclassOf(other->GetScriptClass(), GetScriptClass(), false))
        return false;
    CvTypeId* id = ScriptViewAs<CvTypeId>(other);
    return id != nullptr && ScriptStringEqual()(m_typeId, id->m_typeId);
}

int32_t CvTypeId::GetHashCode()
{
    return Framework::StringHash(m_typeId);
}

SCRIPT_MEMBERS(CvTypeId)
{
    SCRIPT_FIELD(m_typeId);
    SCRIPT_FIELD(m_displayName);
    SCRIPT_METHOD(get_TypeId);
    SCRIPT_METHOD(get_DisplayName);
    SCRIPT_METHOD(ToString);
    SCRIPT_METHOD(Equals);
    SCRIPT_METHOD(GetHashCode);
}
