// Members of Bounds.
#include "ScriptEngine/Values/Bounds.h"

#include "Platform/ScriptRuntime/InternalCalls/BoundsCalls.h"
#include "ScriptEngine/DarevString.h"
#include "ScriptEngine/InternalCalls.h"

namespace RevazErevav
{
// The engine reads these through the shared records.
static_assert(sizeof(Bounds) == sizeof(ScriptRecords::Bounds),
              "value records keep the engine's layouts");

// Halves size on the way in, so a size of (2, 4, 6) is stored as extents (1, 2, 3).
Bounds::Bounds(Vector3 center, Vector3 size) : m_Center(center), m_Extents(size * 0.5f) {}

Vector3 Bounds::get_size() const
{
    return m_Extents * 2.0f;
}

void Bounds::set_size(Vector3 value)
{
    m_Extents = value * 0.5f;
}

Vector3 Bounds::get_min() const
{
    return m_Center - m_Extents;
}

// Moves the minimum corner and keeps the maximum one, so centre and extents both change;
// set_center and set_extents each change a single field.
void Bounds::set_min(Vector3 value)
{
    SetMinMax(value, get_max());
}

Vector3 Bounds::get_max() const
{
    return m_Center + m_Extents;
}

// The counterpart of set_min: the minimum corner stays where it is.
void Bounds::set_max(Vector3 value)
{
    SetMinMax(get_min(), value);
}

void Bounds::SetMinMax(Vector3 min, Vector3 max)
{
    // The extents come first because the centre is derived from them. Corners (0, 0, 0) and (4, 2,
    // 2) give extents (2, 1, 1) and centre (2, 1, 1). A min above max on some axis leaves a
    // negative extent there, as nothing reorders the corners.
    m_Extents = (max - min) * 0.5f;
    m_Center = min + m_Extents;
}

// Both corners are taken before either is written.
void Bounds::Encapsulate(Vector3 point)
{
    SetMinMax(Vector3::Min(get_min(), point), Vector3::Max(get_max(), point));
}

// Two opposite corners are enough, since every other corner shares each of its coordinates with
// one of them. The argument is a copy, so the first step can't alter what the second reads.
void Bounds::Encapsulate(Bounds bounds)
{
    Encapsulate(bounds.m_Center - bounds.m_Extents);
    Encapsulate(bounds.m_Center + bounds.m_Extents);
}

// The amount is added to the whole size, half on each side: Expand(2) takes an extent of 1 to 2
// and a size of 2 to 4. A negative amount shrinks the box and can push extents below zero.
void Bounds::Expand(float amount)
{
    const float half = amount * 0.5f;
    m_Extents = m_Extents + Vector3(half, half, half);
}

void Bounds::Expand(Vector3 amount)
{
    m_Extents = m_Extents + amount * 0.5f;
}

bool Bounds::Intersects(Bounds bounds) const
{
    const Vector3 min = get_min();
    const Vector3 max = get_max();
    const Vector3 otherMin = bounds.get_min();
    const Vector3 otherMax = bounds.get_max();
    // Boxes overlap only if their intervals overlap on all three axes; a gap on one is enough for
    // false. A NaN in any of the compared values fails its comparison and also gives false.
    return min.x <= otherMax.x && max.x >= otherMin.x && min.y <= otherMax.y && max.y >= otherMin.y &&
           min.z <= otherMax.z && max.z >= otherMin.z;
}

bool Bounds::Contains(Vector3 point) const
{
    // The engine call gets a local copy, so this const method doesn't hand out its own storage.
    Bounds box = *this;
    return CallEngine<InternalCalls::Bounds::INTERNAL_CALL_Internal_Contains>(box, point);
}

float Bounds::SqrDistance(Vector3 point) const
{
    Bounds box = *this;
    return CallEngine<InternalCalls::Bounds::INTERNAL_CALL_Internal_SqrDistance>(box, point);
}

bool Bounds::IntersectRay(Ray ray) const
{
    // The overload below needs somewhere to put the distance; it is dropped here.
    float distance = 0.0f;
    return IntersectRay(ray, distance);
}

bool Bounds::IntersectRay(Ray ray, float& distance) const
{
    Bounds box = *this;
    return CallEngine<InternalCalls::Bounds::INTERNAL_CALL_Internal_IntersectRay>(ray, box, distance);
}

bool operator==(Bounds lhs, Bounds rhs)
{
    return lhs.m_Center == rhs.m_Center && lhs.m_Extents == rhs.m_Extents;
}

bool operator!=(Bounds lhs, Bounds rhs)
{
    return !(lhs == rhs);
}

bool Bounds::Equals(ScriptObject* other) const
{
    // The exact class is checked before unboxing, because the cast below trusts the boxed data to
    // have the layout of Bounds.
    if (other == nullptr || ScriptRuntime::ObjectGetClass(other) != ScriptClassOf<Bounds>())
        return false;
    const Bounds& rhs = *static_cast<const Bounds*>(ScriptRuntime::ObjectUnbox(other));
    // Vector3::Equals takes an object, so the other box's fields are boxed one at a time.
    // Differing centres end the test before the extents are boxed.
    return m_Center.Equals(ScriptRuntime::BoxValue(ScriptClassOf<Vector3>(), &rhs.m_Center)) &&
           m_Extents.Equals(ScriptRuntime::BoxValue(ScriptClassOf<Vector3>(), &rhs.m_Extents));
}

int32_t Bounds::GetHashCode() const
{
    // The shift makes the two fields count differently, so swapping centre and extents normally
    // changes the hash.
    return m_Center.GetHashCode() ^ (m_Extents.GetHashCode() << 2);
}

ScriptString* Bounds::ToString() const
{
    return DarevString::FormatValues("Center: {0}, Extents: {1}", m_Center, m_Extents);
}

ScriptString* Bounds::ToString(ScriptString* format) const
{
    // The caller's format applies to each vector, not to the sentence: both are turned into
    // strings first and then placed in the fixed text.
    ScriptArrayOf<ScriptObject*>* args = ScriptNewArray<ScriptObject*>(2);
    (*args)[0] = m_Center.ToString(format);
    (*args)[1] = m_Extents.ToString(format);
    return DarevString::Format(ScriptRuntime::StringNewUTF8("Center: {0}, Extents: {1}"), args);
}

SCRIPT_MEMBERS(Bounds)
{
    SCRIPT_FIELD(m_Center).Private();
    SCRIPT_FIELD(m_Extents).Private();
    // ToString is overloaded, so the cast picks the version without parameters for registration.
    builder.Method<static_cast<ScriptString* (Bounds::*)() const>(&Bounds::ToString)>("ToString");
}
}
