#include "Tests/Runtime/camera/renderers/SkinnedMeshTestSupport.h"

#include <cstring>

#include "Runtime/core/gameobjects/AddComponent.h"
#include "Runtime/core/transform/Transform.h"
#include "Tests/Runtime/camera/mesh/MeshTestSupport.h"
#include "Tests/Runtime/core/gameobjects/GameObjectTestClasses.h"

namespace SkinnedMeshTestSupport
{
bool TestAnimation::BuildBoneMapping(Component&, const uint32_t* hashes, int count, uint16_t* mapping)
{
    // Counted on entry, so calls that fail below are included.
    ++mappings;
    // Hash h names skeleton bone h - 1.
    for (int i = 0; i < count; ++i)
    {
        // Hash 0 has no bone and would wrap round in the subtraction. After a failure, the entries
        // before the bad one are already written.
        if (hashes[i] == 0 || hashes[i] > skeleton.size())
            return false;
        mapping[i] = static_cast<uint16_t>(hashes[i] - 1);
    }
    return true;
}

bool TestAnimation::GetBoneWorldMatrices(Component&, const uint16_t* mapping, int count, Matrix4x4f* out)
{
    // The transforms are read on every call, so a moved bone shows at once. The indices are not
    // checked here and have to come from BuildBoneMapping.
    for (int i = 0; i < count; ++i)
        out[i] = skeleton[mapping[i]]->GetLocalToWorldMatrix();
    return true;
}

void TestPhysics::SetUpSkinnedClothBuffers(void* cloth, const void* vertices, const void* normals, const void*,
                                           int stride)
{
    // The positions are copied, so a test can look at them after the caller's buffer has changed.
    handed.push_back({cloth, Positions(static_cast<const uint8_t*>(vertices), stride, vertexCount), normals != nullptr,
                      stride});
}

Mesh* NewTwoBoneQuads()
{
    Mesh* mesh = MeshTestSupport::NewMesh();
    // The quads meet at x = 1 but share no vertices: 1 and 4 have the same position, as do 2 and
    // 7. So each quad can follow its own bone.
    const Vector3f positions[8] = {{0, -0.25f, 0}, {1, -0.25f, 0}, {1, 0.25f, 0}, {0, 0.25f, 0},
                                   {1, -0.25f, 0}, {2, -0.25f, 0}, {2, 0.25f, 0}, {1, 0.25f, 0}};
    std::vector<Vector3f> normals(8, Vector3f(0, 0, -1));
    const uint32_t triangles[12] = {0, 2, 1, 0, 3, 2, 4, 6, 5, 4, 7, 6};
    mesh->SetVertices(positions, 8);
    mesh->SetNormals(normals.data(), 8);
    mesh->SetTriangles(triangles, 12, 0);
    BoneInfluence skin[8] = {};
    for (int v = 0; v < 8; ++v)
    {
        skin[v].weight[0] = 1.0f;
        skin[v].boneIndex[0] = v < 4 ? 0 : 1;
    }
    mesh->SetBoneWeights(skin, 8);
    Matrix4x4f poses[2] = {kIdentityMatrix4x4f, kIdentityMatrix4x4f};
    // Cancels bone 1's position (1, 0, 0), so the second quad keeps its place as long as that bone
    // is not turned.
    poses[1].SetTranslate(Vector3f(-1, 0, 0));
    mesh->SetBindposes(poses, 2);
    DynamicArray<uint32_t>& hashes = mesh->GetBoneNameHashesForWriting();
    hashes.clear();
    hashes.push_back(1);
    hashes.push_back(2);
    return mesh;
}

void AddSmileChannel(Mesh& mesh)
{
    BlendShapeData& shapes = mesh.GetBlendShapeData();
    BlendShapeVertex delta;
    delta.vertex = Vector3f(0, 1, 0);
    delta.index = 0;
    shapes.vertices.push_back(delta);
    MeshBlendShape frame;
    frame.vertexCount = 1;
    shapes.shapes.push_back(frame);
    shapes.fullWeights.push_back(100.0f);
    MeshBlendShapeChannel channel;
    channel.name.Assign("smile", kMemGeometry);
    channel.nameHash = 7;
    channel.frameCount = 1;
    shapes.channels.push_back(channel);
    // Called last, when the deltas, the frame and the channel are all in place.
    mesh.UpdateVertexFormat();
}

std::vector<Vector3f> Positions(const uint8_t* vertices, int stride, int count)
{
    std::vector<Vector3f> positions(static_cast<size_t>(count));
    // Copied bytewise, since nothing promises that the raw bytes are aligned for a Vector3f. With
    // a stride of 24, vertex 2 is read from byte 48.
    for (int v = 0; v < count; ++v)
        std::memcpy(&positions[v], vertices + static_cast<size_t>(v) * stride, sizeof(Vector3f));
    return positions;
}
}

void SkinnedMeshRendererTest::SetUp()
{
    GameObjectTest::SetUp();
    m_SavedSettings = GetSkinnedMeshSettingsFunctions();
}

void SkinnedMeshRendererTest::TearDown()
{
    // The base teardown comes first, so a renderer destroyed there still has its mesh.
    GameObjectTest::TearDown();
    for (Mesh* mesh : m_Meshes)
        DestroySingleObject(mesh);
    SetSkinnedMeshSettingsFunctions(m_SavedSettings);
}

SkinnedMeshRenderer& SkinnedMeshRendererTest::MakeRenderer(Mesh& mesh, bool withBones)
{
    GameObject& gameObject = Make("skinned");
    auto* renderer = static_cast<SkinnedMeshRenderer*>(AddComponentByClassName(&gameObject, "SkinnedMeshRenderer"));
    renderer->SetMesh(&mesh);
    // The list holds the bones of the latest renderer only.
    m_BoneTransforms.clear();
    for (int i = 0; i < 2; ++i)
    {
        GameObject& bone = Make(i == 0 ? "bone0" : "bone1");
        m_BoneTransforms.push_back(&GameObjectTestClasses::TransformOf(bone));
    }
    m_BoneTransforms[1]->SetLocalPosition(Vector3f(1, 0, 0));
    m_BoneTransforms[1]->SetLocalRotation(Quaternionf(0.0f, 0.0f, 0.70710678f, 0.70710678f));
    if (withBones)
    {
        const InstanceID bones[2] = {m_BoneTransforms[0]->GetInstanceID(), m_BoneTransforms[1]->GetInstanceID()};
        renderer->SetBones(bones, 2);
    }
    // Awakened last, with the mesh and bones already set.
    renderer->AwakeFromLoad(kAwakeInstantiated);
    return *renderer;
}

std::vector<Vector3f> SkinnedMeshRendererTest::SkinnedPositions(SkinnedMeshRenderer& renderer)
{
    auto* buffer = static_cast<BufferedVBO*>(renderer.GetVertexBuffer());
    // No buffer gives an empty list, so callers check the size before indexing.
    if (buffer == nullptr)
        return {};
    const int stride = renderer.GetCachedMesh()->GetVertexData().GetStream(0).stride;
    return SkinnedMeshTestSupport::Positions(buffer->GetStreamData(0), stride,
                                             static_cast<int>(renderer.GetCachedMesh()->GetVertexCount()));
}
