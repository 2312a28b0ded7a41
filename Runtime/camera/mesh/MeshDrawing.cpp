/*
 * Draws one sub-mesh's index range: the mesh entry point fetches the shared buffer for the
 * bindings' source channels and passes it on, and the buffer entry point limits the sub-mesh index
 * and issues the draw.
 */
#include "Runtime/camera/mesh/MeshDrawing.h"

#include <algorithm>

#include "Runtime/camera/mesh/Mesh.h"
#include "Runtime/gfxdevice/VertexBuffer.h"

void DrawMeshSubMesh(const ChannelBindings& channels, Mesh& mesh, int subMeshIndex)
{
    if (mesh.GetSubMeshCount() == 0)
        return;
    VBO* buffer = mesh.GetSharedVBO(channels.sourceMask);
    if (buffer != nullptr)
        DrawVBOSubMesh(channels, *buffer, mesh, subMeshIndex);
}

void DrawVBOSubMesh(const ChannelBindings& channels, VBO& buffer, const Mesh& mesh, int subMeshIndex)
{
    const uint32_t count = mesh.GetSubMeshCount();
    // Returning here also keeps count - 1 below from wrapping to 0xFFFFFFFF.
    if (count == 0)
        return;
    // Compared unsigned: a negative index selects the last sub-mesh as a large one does.
    const SubMesh& subMesh = mesh.GetSubMesh(std::min(static_cast<uint32_t>(subMeshIndex), count - 1));
    buffer.DrawVBO(channels, subMesh.firstByte, subMesh.indexCount, static_cast<PrimitiveTopology>(subMesh.topology),
                   subMesh.firstVertex, subMesh.vertexCount);
}
