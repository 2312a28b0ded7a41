// The physics kit: the engine's one door to the rigid-body library. It owns the global
// parameters, makes and releases scenes and continuous-collision skeletons, and routes the
// library's allocations and refusals to the allocator and output stream it was made with.
// Nothing outside Runtime/dynamics/kit sees the library itself.
#pragma once

#include "Runtime/dynamics/kit/KitTypes.h"

class KitClothMesh;
class KitScene;

class PhysicsKit
{
public:
    // None when the kit cannot start. The allocator serves every kit of the process from
    // the first kit's creation on, so it must live until the process ends.
    static PhysicsKit* Create(KitAllocator& allocator, KitOutputStream& outputStream);
    static void Release(PhysicsKit* kit);

    // Stored exactly as given and read back unchanged; false (and nothing stored) for an
    // index outside 0..kKitParameterCount-1. The named parameters also take effect: skin
    // width for shapes made afterwards, the others at once.
    bool SetParameter(int parameter, float value);
    float GetParameter(int parameter) const;

    KitScene* CreateScene(const KitSceneDesc& desc);
    // Releases the scene's actors, shapes and materials with it.
    void ReleaseScene(KitScene& scene);

    // A closed triangle mesh inside a shape; a shape carrying one keeps fast bodies from
    // tunnelling through thin geometry while the continuous-collision parameter is on.
    KitSkeleton* CreateCCDSkeleton(const KitSimpleTriangleMesh& mesh);
    void ReleaseCCDSkeleton(KitSkeleton& skeleton);

    // Meshes from a stream cooked by KitCookTriangleMesh or KitCookConvexMesh, read from its
    // current position; none, reported through the output stream, for a stream that does
    // not hold a whole mesh of that kind. A mesh still used by a shape is not released.
    KitTriangleMesh* CreateTriangleMesh(KitStream& stream);
    KitConvexMesh* CreateConvexMesh(KitStream& stream);
    void ReleaseTriangleMesh(KitTriangleMesh& mesh);
    void ReleaseConvexMesh(KitConvexMesh& mesh);
    // A cloth mesh from a stream cooked by KitCookClothMesh; none, reported, otherwise. One
    // still used by a cloth is not released.
    KitClothMesh* CreateClothMesh(KitStream& stream);
    void ReleaseClothMesh(KitClothMesh& mesh);
    // None, reported, for an invalid description; one still used by a shape is not released.
    KitHeightField* CreateHeightField(const KitHeightFieldDesc& desc);
    // False, with the kit's error, for a refused description; the field is then unchanged.
    bool ReloadHeightField(KitHeightField& heightField, const KitHeightFieldDesc& desc);
    void ReleaseHeightField(KitHeightField& heightField);

    KitOutputStream& GetOutputStream() const { return m_OutputStream; }
    void ReportError(int code, const char* message, const char* file, int line) const;

private:
    explicit PhysicsKit(KitOutputStream& outputStream);
    ~PhysicsKit();

    KitOutputStream& m_OutputStream;
    float m_Parameters[kKitParameterCount];
    std::vector<KitScene*> m_Scenes;
};
