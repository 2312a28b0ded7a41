// ProceduralPackage (class 184): the package of generator graphs procedural materials are
// linked from, and the linked binaries it keeps per prototype for materials that share them.
// Uses the object model and the transfer; its bytes are the kit's package format.
#pragma once

#include <cstdint>
#include <map>
#include <set>
#include <string>
#include <vector>

#include "Runtime/core/objects/NamedObject.h"
#include "Runtime/procedural/ProceduralTypes.h"

class ProceduralPackage : public NamedObject
{
    DECLARE_OBJECT_CLASS(ProceduralPackage, NamedObject, 184, false)
    DECLARE_OBJECT_SERIALIZE()

public:
    ProceduralPackage(MemLabel label, ObjectCreationMode mode);
    ~ProceduralPackage() override;

    const uint8_t* GetPackageData() const { return m_PackageData.data(); }
    uint32_t GetPackageSize() const { return static_cast<uint32_t>(m_PackageData.size()); }
    void SetPackageData(std::vector<uint8_t> data) { m_PackageData = std::move(data); }

    bool HasLinkedData(const std::string& prototype) const { return m_LinkedData.count(prototype) != 0; }
    // The stored binary and its size, or null.
    const uint8_t* GetLinkedData(const std::string& prototype, size_t* size = nullptr) const;
    // Stores a copy (32-byte aligned); fails, with its warning, when one is stored already.
    bool StoreLinkedData(const std::string& prototype, const uint8_t* binary, size_t size);

    // Valid during one linking call only.
    bool m_Pushed = false;
    std::set<std::string> m_PushedPrototypes;

private:
    struct StoredBinary
    {
        uint8_t* data;
        size_t size;
    };
    std::vector<uint8_t> m_PackageData;
    std::map<std::string, StoredBinary> m_LinkedData;
};
