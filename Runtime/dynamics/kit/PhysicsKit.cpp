/*
 * Hands out and takes back the kit's scenes, meshes, height fields and skeletons, and ties the
 * library's global hooks to the first kit created. A kit lists its scenes and deletes those left
 * over when it goes; meshes, height fields and skeletons are not listed, so the caller has to
 * release them. Objects that shapes or cloths share carry a reference count, and their release is
 * refused while it is above zero. Failures of the mesh, height field and skeleton calls go through
 * ReportError to the output stream, along with a null or false result.
 */
#include "Runtime/dynamics/kit/PhysicsKit.h"

#include <algorithm>
#include <cmath>

#include <BulletCollision/CollisionDispatch/btCompoundCollisionAlgorithm.h>

#include "Runtime/dynamics/kit/KitCloth.h"
#include "Runtime/dynamics/kit/KitHeightField.h"
#include "Runtime/dynamics/kit/KitInternals.h"
#include "Runtime/dynamics/kit/KitMesh.h"
#include "Runtime/dynamics/kit/KitScene.h"
#include "Runtime/dynamics/kit/KitSkeleton.h"

namespace
{
// The library allocates through process-wide functions: they serve the first kit's
// allocator from its creation to the end of the process, so that no block is ever freed
// by an allocator other than the one that gave it.
KitAllocator* gKitLibraryAllocator = nullptr;

// Raises small alignments to 16 bytes: a request for 4 is passed on as 16, one for 64 stays 64.
void* KitLibraryAllocate(size_t size, int alignment)
{
    return gKitLibraryAllocator->Allocate(size, static_cast<size_t>(std::max(alignment, 16)));
}

void KitLibraryFree(void* memory)
{
    // Null stops here, so the allocator's Free does not have to accept it.
    if (memory != nullptr)
        gKitLibraryAllocator->Free(memory);
}
}

PhysicsKit::PhysicsKit(KitOutputStream& outputStream) : m_OutputStream(outputStream)
{
    // Cleared first, so that a parameter without a default below reads as 0 instead of an
    // indeterminate value.
    std::fill(std::begin(m_Parameters), std::end(m_Parameters), 0.0f);
    m_Parameters[kKitParameterSkinWidth] = 0.025f;
    // The sleep thresholds are kept squared: 0.15 is stored as 0.0225, and the angular 0.14 as
    // 0.0196. A caller of SetParameter must pass the square too.
    m_Parameters[kKitParameterDefaultSleepLinearVelocitySquared] = 0.15f * 0.15f;
    m_Parameters[kKitParameterBounceThreshold] = -2.0f;
    m_Parameters[kKitParameterDefaultSleepAngularVelocitySquared] = 0.14f * 0.14f;
    m_Parameters[kKitParameterMaxAngularVelocity] = 7.0f;
    m_Parameters[kKitParameterContinuousCollisionEpsilon] = 0.01f;
}

PhysicsKit::~PhysicsKit()
{
    // ReleaseScene erases the scene from m_Scenes, which is what ends this loop. Taking the last
    // one spares the vector from shifting the rest.
    while (!m_Scenes.empty())
        ReleaseScene(*m_Scenes.back());
}

PhysicsKit* PhysicsKit::Create(KitAllocator& allocator, KitOutputStream& outputStream)
{
    // Runs for the first kit of the process. A later kit's allocator argument is ignored; only its
    // output stream is used.
    if (gKitLibraryAllocator == nullptr)
    {
        // Set before the hooks are installed, because KitLibraryAllocate dereferences it without a
        // null test.
        gKitLibraryAllocator = &allocator;
        btAlignedAllocSetCustomAligned(&KitLibraryAllocate, &KitLibraryFree);
        gCompoundChildShapePairCallback = &KitCompoundChildrenCollide;
        gContactAddedCallback = &KitContactAdded;
        // A body rests this long below its sleep velocities before it sleeps: the kit's
        // wake-up counter.
        gDeactivationTime = 0.4f;
    }
    // The kit object itself comes from plain new, matching the delete in Release. It keeps a
    // reference to the output stream, which must therefore outlive it.
    return new PhysicsKit(outputStream);
}

// Deletes the kit together with its remaining scenes. The library hooks and their allocator stay
// in place for kits created later.
void PhysicsKit::Release(PhysicsKit* kit)
{
    delete kit;
}

bool PhysicsKit::SetParameter(int parameter, float value)
{
    if (parameter < 0 || parameter >= kKitParameterCount)
        return false;
    m_Parameters[parameter] = value;
    return true;
}

float PhysicsKit::GetParameter(int parameter) const
{
    // An index out of range reads as 0, which looks the same as a parameter that holds 0.
    if (parameter < 0 || parameter >= kKitParameterCount)
        return 0.0f;
    return m_Parameters[parameter];
}

KitScene* PhysicsKit::CreateScene(const KitSceneDesc& desc)
{
    KitScene* scene = new KitScene(*this, desc);
    m_Scenes.push_back(scene);
    return scene;
}

void PhysicsKit::ReleaseScene(KitScene& scene)
{
    // Looked up by address: a scene that belongs to another kit is not found here and is left
    // alone.
    auto found = std::find(m_Scenes.begin(), m_Scenes.end(), &scene);
    if (found == m_Scenes.end())
        return;
    // Unlisted before it is deleted, so m_Scenes holds no dangling pointer while the scene's
    // destructor runs.
    m_Scenes.erase(found);
    delete &scene;
}

KitSkeleton* PhysicsKit::CreateCCDSkeleton(const KitSimpleTriangleMesh& mesh)
{
    if (mesh.points == nullptr || mesh.pointCount == 0)
    {
        ReportError(kKitErrorInvalidParameter, "Skeleton mesh has no points", __FILE__, __LINE__);
        return nullptr;
    }
    // A point that is not finite would give the skeleton an inner radius of no meaning, and the
    // body's continuous collision a sweep of that radius.
    for (uint32_t i = 0; i < mesh.pointCount; ++i)
    {
        const Vector3f& point = mesh.points[i];
        if (!std::isfinite(point.x) || !std::isfinite(point.y) || !std::isfinite(point.z))
        {
            ReportError(kKitErrorInvalidParameter, "Skeleton mesh has a point that is not finite", __FILE__, __LINE__);
            return nullptr;
        }
    }
    // The points are copied into the skeleton's own vector, so the caller may free the mesh arrays
    // after the call. Its triangles are not read here.
    return new KitSkeleton(std::vector<Vector3f>(mesh.points, mesh.points + mesh.pointCount));
}

// Deletes at once without consulting a use count, unlike the mesh releases; the caller decides
// when the skeleton is no longer needed.
void PhysicsKit::ReleaseCCDSkeleton(KitSkeleton& skeleton)
{
    delete &skeleton;
}

void PhysicsKit::ReportError(int code, const char* message, const char* file, int line) const
{
    m_OutputStream.ReportError(code, message, file, line);
}

KitTriangleMesh* PhysicsKit::CreateTriangleMesh(KitStream& stream)
{
    KitTriangleMesh* mesh = KitTriangleMesh::CreateFromStream(stream);
    if (mesh == nullptr)
        ReportError(kKitErrorInvalidParameter, "Stream holds no valid triangle mesh", __FILE__, __LINE__);
    return mesh;
}

KitConvexMesh* PhysicsKit::CreateConvexMesh(KitStream& stream)
{
    KitConvexMesh* mesh = KitConvexMesh::CreateFromStream(stream);
    if (mesh == nullptr)
        ReportError(kKitErrorInvalidParameter, "Stream holds no valid convex mesh", __FILE__, __LINE__);
    return mesh;
}

void PhysicsKit::ReleaseTriangleMesh(KitTriangleMesh& mesh)
{
    // A refused release leaves the mesh intact and still the caller's to release, once the shapes
    // using it are gone.
    if (mesh.GetReferenceCount() > 0)
    {
        ReportError(kKitErrorInvalidOperation, "Triangle mesh is still used by shapes", __FILE__, __LINE__);
        return;
    }
    delete &mesh;
}

KitHeightField* PhysicsKit::CreateHeightField(const KitHeightFieldDesc& desc)
{
    KitHeightField* field = KitHeightField::Create(desc);
    if (field == nullptr)
        ReportError(kKitErrorInvalidParameter, "Height field description is invalid", __FILE__, __LINE__);
    return field;
}

bool PhysicsKit::ReloadHeightField(KitHeightField& heightField, const KitHeightFieldDesc& desc)
{
    if (heightField.Reload(desc))
        return true;
    ReportError(kKitErrorInvalidParameter, "Height field description is invalid", __FILE__, __LINE__);
    return false;
}

void PhysicsKit::ReleaseHeightField(KitHeightField& heightField)
{
    if (heightField.GetReferenceCount() > 0)
    {
        ReportError(kKitErrorInvalidOperation, "Height field is still used by shapes", __FILE__, __LINE__);
        return;
    }
    delete &heightField;
}

KitClothMesh* PhysicsKit::CreateClothMesh(KitStream& stream)
{
    KitClothMesh* mesh = KitClothMesh::CreateFromStream(stream);
    if (mesh == nullptr)
        ReportError(kKitErrorInvalidParameter, "Stream holds no valid cloth mesh", __FILE__, __LINE__);
    return mesh;
}

void PhysicsKit::ReleaseClothMesh(KitClothMesh& mesh)
{
    if (mesh.GetReferenceCount() > 0)
    {
        ReportError(kKitErrorInvalidOperation, "Cloth mesh is still used by cloths", __FILE__, __LINE__);
        return;
    }
    delete &mesh;
}

void PhysicsKit::ReleaseConvexMesh(KitConvexMesh& mesh)
{
    if (mesh.GetReferenceCount() > 0)
    {
        ReportError(kKitErrorInvalidOperation, "Convex mesh is still used by shapes", __FILE__, __LINE__);
        return;
    }
    delete &mesh;
}
