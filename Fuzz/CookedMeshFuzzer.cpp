// libFuzzer entry over the kit's cooked mesh streams: each input is read as a triangle mesh
// and as a convex mesh, as a loading mesh's cooked stream is. A mesh the kit accepts must be
// whole: every triangle's corners name points it holds.
// Seeds: none needed; the format's tags are short.
#include <cstdint>
#include <cstdlib>
#include <memory>
#include <vector>

#include "Runtime/dynamics/MemoryStream.h"
#include "Runtime/dynamics/kit/KitMesh.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    if (size > (1u << 24))
        return 0;
    std::vector<uint8_t> bytes(data, data + size);
    {
        MemoryStream stream(bytes.data(), static_cast<uint32_t>(bytes.size()));
        std::unique_ptr<KitTriangleMesh> mesh(KitTriangleMesh::CreateFromStream(stream));
        if (mesh != nullptr)
        {
            for (uint32_t t = 0; t < mesh->GetTriangleCount(); ++t)
            {
                uint32_t corners[3];
                mesh->GetTriangle(t, corners);
                for (uint32_t corner : corners)
                {
                    if (corner >= mesh->GetPointCount())
                        std::abort();
                }
            }
        }
    }
    {
        MemoryStream stream(bytes.data(), static_cast<uint32_t>(bytes.size()));
        std::unique_ptr<KitConvexMesh> mesh(KitConvexMesh::CreateFromStream(stream));
        if (mesh != nullptr && mesh->GetPoints().empty())
            std::abort();
    }
    return 0;
}
