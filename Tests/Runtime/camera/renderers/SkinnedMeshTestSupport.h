// Shared by the skinned mesh renderer tests: two quads side by side (x 0..1 on bone 0, x 1..2
// on bone 1, y -0.25..0.25), a fixture that makes renderers with bone transforms on the
// recording device, a stand-in animator module over the real Animator component, and a
// physics stand-in that records the skinned cloth vertices it is handed.
#pragma once

#include <vector>

#include "Runtime/camera/renderers/SkinnedMeshRenderer.h"
#include "Runtime/core/gameobjects/Component.h"
#include "Runtime/core/modules/IAnimation.h"
#include "Runtime/core/modules/IPhysics.h"
#include "Tests/Runtime/core/gameobjects/GameObjectTestFixture.h"
#include "Tests/Support/RecordingGfxDevice.h"

namespace SkinnedMeshTestSupport
{
// Serves the world matrices of the listed transforms as the skeleton's bones.
class TestAnimation : public IAnimation
{
public:
    bool BuildBoneMapping(Component&, const uint32_t* hashes, int count, uint16_t* mapping) override;
    bool GetBoneWorldMatrices(Component&, const uint16_t* mapping, int count, Matrix4x4f* out) override;
    const void* GetSkeletonPose(Component&) override { return nullptr; }
    BonesJobFunction GetBonesJobFunction() override { return nullptr; }

    std::vector<Transform*> skeleton;
    int mappings = 0;
};

class TestPhysics : public IPhysics
{
public:
    void SetRigidbodyState(Component&, const RigidbodyState&) override {}
    void GetRigidbodyState(Component&, RigidbodyState&) override {}
    Vector3f GetRigidbodyVelocity(Component&) override { return {}; }
    Vector3f GetGravity() override { return {}; }
    void SetCapsuleColliderHeight(Component&, float) override {}
    ScriptObject* ConvertContactToScriptCollision(ContactEvent&) override { return nullptr; }
    int GetColliderMaterial(Component&) override { return 0; }
    void SetUpSkinnedClothBuffers(void* cloth, const void* vertices, const void* normals, const void*,
                                  int stride) override;

    struct Handed
    {
        void* cloth;
        std::vector<Vector3f> positions;
        bool normals;
        int stride;
    };
    std::vector<Handed> handed;
    int vertexCount = 0;
};

// Eight vertices with normals; bind poses identity and translation (-1, 0, 0); the bone name
// hashes 1 and 2.
Mesh* NewTwoBoneQuads();
// The quads with one blend-shape channel "smile" moving vertex 0 up by 1 at full weight 100.
void AddSmileChannel(Mesh& mesh);
// The positions of a buffer holding stride-byte vertices, position first.
std::vector<Vector3f> Positions(const uint8_t* vertices, int stride, int count);
}

class SkinnedMeshRendererTest : public GameObjectTest
{
protected:
    void SetUp() override;
    void TearDown() override;

    // A renderer on an active game object at the origin, drawing the mesh, with two bone
    // game objects: bone 0 at the origin, bone 1 at (1, 0, 0) turned 90 degrees about z.
    SkinnedMeshRenderer& MakeRenderer(Mesh& mesh, bool withBones = true);
    Mesh& Own(Mesh* mesh)
    {
        m_Meshes.push_back(mesh);
        return *mesh;
    }
    // The skinned positions in the renderer's vertex buffer.
    std::vector<Vector3f> SkinnedPositions(SkinnedMeshRenderer& renderer);

    ScopedRecordingGfxDevice m_Device;
    std::vector<Mesh*> m_Meshes;
    std::vector<Transform*> m_BoneTransforms;
    SkinnedMeshSettingsFunctions m_SavedSettings;
};
