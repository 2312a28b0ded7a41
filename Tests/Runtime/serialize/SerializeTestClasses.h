// Classes the serialization tests create: a named asset with a field of each kind, and
// stand-ins for engine classes the awake queue sorts by class, registered only where the
// engine has not registered the real class.
#pragma once

#include <cstdint>
#include <vector>

#include "Runtime/core/math/Vector3.h"
#include "Runtime/core/objects/NamedObject.h"
#include "Runtime/core/objects/PPtr.h"

namespace SerializeTestClasses
{
class SerializeTestAsset : public NamedObject
{
    DECLARE_OBJECT_CLASS(SerializeTestAsset, NamedObject, 214, false)
    DECLARE_OBJECT_SERIALIZE()

public:
    using NamedObject::NamedObject;

    int32_t m_Count = 0;
    std::vector<uint8_t> m_Bytes;
    PPtr<NamedObject> m_Other;
    Vector3f m_Position;
};
}
