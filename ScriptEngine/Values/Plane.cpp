// Members of Plane.
#include "ScriptEngine/Values/Plane.h"

#include "ScriptEngine/Mathf.h"

namespace RevazErevav
{
// Builds planes from a normal and a point, a normal and a distance, or three points, storing each
// as a normalised normal and a distance that Raycast then solves against a ray.
Plane::Plane(Vector3 inNormal, Vector3 inPoint)
    : m_Normal(Vector3::Normalize(inNormal)),
      m_Distance(-(inNormal.x * inPoint.x + inNormal.y * inPoint.y + inNormal.z * inPoint.z))
{
}

Plane::Plane(Vector3 inNormal, float d) : m_Normal(Vector3::Normalize(inNormal)), m_Distance(d) {}

Plane::Plane(Vector3 a, Vector3 b, Vector3 c)
    : m_Normal(Vector3::Normalize(Vector3::Cross(b - a, c - a)))
{
    // Needs m_Normal already set. The other two points would give the same distance, apart from
    // rounding.
    m_Distance = -Vector3::Dot(m_Normal, a);
}

bool Plane::Raycast(Ray ray, float& enter) const
{
    const Vector3 direction = ray.get_direction();
    const Vector3 origin = ray.get_origin();
    const float along = direction.x * m_Normal.x + direction.y * m_Normal.y + direction.z * m_Normal.z;
    // A ray almost parallel to the plane is ruled out here, before the division below.
    if (Mathf::Approximately(along, 0.0f))
    {
        enter = 0.0f;
        return false;
    }
    // With normal (0, 1, 0), distance 0, origin height 5 and direction (0, -1, 0), this is -5 and
    // along is -1, so enter is 5.
    const float toPlane = -(m_Normal.y * origin.y + m_Normal.x * origin.x + m_Normal.z * origin.z) - m_Distance;
    enter = toPlane / along;
    return enter > 0.0f;
}

SCRIPT_MEMBERS(Plane)
{
    SCRIPT_FIELD(m_Normal).Private();
    SCRIPT_FIELD(m_Distance).Private();
}
}
