// Members of the object model's classes without bodies of their own.
#include "ScriptEngine/ObjectModel.h"

namespace RevazErevav
{
// The engine reads this through the shared record: same size and field offsets.
static_assert(offsetof(RuntimeReferenceData, instanceID) == offsetof(ScriptRecords::ReferenceData, instanceID) &&
                  offsetof(RuntimeReferenceData, cachedPtr) == offsetof(ScriptRecords::ReferenceData, cachedPtr) &&
                  sizeof(RuntimeReferenceData) == sizeof(ScriptRecords::ReferenceData),
              "instance id, then the cached pointer");

SCRIPT_MEMBERS(RuntimeReferenceData)
{
    SCRIPT_FIELD(instanceID);
    SCRIPT_FIELD(cachedPtr);
}

SCRIPT_MEMBERS(DarevException) {}
SCRIPT_MEMBERS(Camera) {}
SCRIPT_MEMBERS(Texture) {}
SCRIPT_MEMBERS(RenderTexture) {}
}
