// Members of Ray.
#include "ScriptEngine/Values/Ray.h"

#include "ScriptEngine/DarevString.h"

namespace RevazErevav
{
// The engine reads rays through the shared record (the bounds' ray test).
static_assert(sizeof(Ray) == sizeof(ScriptRecords::Ray), "value records keep the engine's layouts");

// Because the stored direction has unit length, GetPoint's argument is a true distance: a
// direction of (0, 0, 5) is kept as (0, 0, 1).
Ray::Ray(Vector3 origin, Vector3 direction) : m_Origin(origin), m_Direction(direction.get_normalized()) {}

// A negative distance gives a point behind the origin; with a zero direction, any finite distance
// gives the origin.
Vector3 Ray::GetPoint(float distance) const
{
    return Vector3(m_Origin.x + m_Direction.x * distance, m_Origin.y + m_Direction.y * distance,
                   m_Origin.z + m_Direction.z * distance);
}

ScriptString* Ray::ToString() const
{
    return DarevString::FormatValues("Origin: {0}, Dir: {1}", m_Origin, m_Direction);
}

SCRIPT_MEMBERS(Ray)
{
    SCRIPT_FIELD(m_Origin).Private();
    SCRIPT_FIELD(m_Direction).Private();
    SCRIPT_METHOD(ToString);
}
}
