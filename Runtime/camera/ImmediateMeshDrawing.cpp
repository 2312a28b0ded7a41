#include "Runtime/camera/ImmediateMeshDrawing.h"

#include <cstring>

#include "Runtime/camera/Camera.h"
#include "Runtime/camera/RenderManager.h"
#include "Runtime/camera/mesh/Mesh.h"
#include "Runtime/camera/mesh/MeshDrawing.h"
#include "Runtime/gfxdevice/GfxDevice.h"

void DrawMeshWithMatrix(const ChannelBindings& channels, Mesh& mesh, const Matrix4x4f& matrix, int subMeshIndex,
                        int transformType)
{
    GfxDevice& device = GetGfxDevice();
    float savedView[16];
    float savedWorld[16];
    std::memcpy(savedView, device.GetViewMatrix(), sizeof(savedView));
    std::memcpy(savedWorld, device.GetWorldMatrix(), sizeof(savedWorld));

    if (const Camera* camera = GetRenderManager().GetCurrentCamera())
        device.SetViewMatrix(camera->GetWorldToCameraMatrix().m_Data);
    device.SetWorldMatrixAndType(matrix.m_Data, transformType);

    if (subMeshIndex == -1)
    {
        const int count = static_cast<int>(mesh.GetSubMeshCount());
        for (int index = 0; index < count; ++index)
            DrawMeshSubMesh(channels, mesh, index);
    }
    else
    {
        DrawMeshSubMesh(channels, mesh, subMeshIndex);
    }

    device.SetViewMatrix(savedView);
    device.SetWorldMatrix(savedWorld);
}

void DrawMeshWithMatrix(const ChannelBindings& channels, Mesh& mesh, const Matrix4x4f& matrix, int subMeshIndex)
{
    DrawMeshWithMatrix(channels, mesh, matrix, subMeshIndex, 1);
}

void DrawMeshAtPosition(const ChannelBindings& channels, Mesh& mesh, const Vector3f& position,
                        const Quaternionf& rotation, int subMeshIndex)
{
    Matrix4x4f matrix;
    QuaternionToMatrix4x4(rotation, matrix);
    matrix.m_Data[12] = position.x;
    matrix.m_Data[13] = position.y;
    matrix.m_Data[14] = position.z;
    DrawMeshWithMatrix(channels, mesh, matrix, subMeshIndex, 0);
}
