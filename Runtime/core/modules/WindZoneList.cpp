#include "Runtime/core/modules/WindZoneList.h"

namespace
{
WindZoneList gWindZoneList;
}

WindZoneList& GetWindZoneList()
{
    return gWindZoneList;
}

WindForce ComputeWindForce(const WindZoneList& list, const Vector3f& centre, const Vector3f& extents)
{
    (void)list;
    (void)centre;
    (void)extents;
    return WindForce{Vector3f(0.0f, 0.0f, 0.0f), 0.0f};
}
