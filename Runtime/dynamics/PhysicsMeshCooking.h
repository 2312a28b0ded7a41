// Cooking engine meshes into kit meshes: the triangles of every sub-mesh (strips turned into
// lists) over the welded vertex positions, optionally transformed by a scale matrix, cooked
// into a MemoryStream and created back by the kit. Cooking touches only the mesh and its
// stream, so a loading thread may cook; creating the kit mesh is the main thread's.
#pragma once

#include <cstdint>
#include <vector>

#include "Runtime/core/math/Vector3.h"

class Matrix4x4f;
class Mesh;
class MemoryStream;
class KitStream;

// The transform flag bit of a mirroring scale: the triangles' winding is flipped.
constexpr int kTransformFlagMirrored = 4;

// The mesh's welded positions, its triangles as a list over them and each mesh vertex's
// welded index; false, with the error logged, for a mesh that cannot give them (no
// vertices quietly).
bool ExtractCollisionData(Mesh& mesh, std::vector<Vector3f>& vertices, std::vector<uint16_t>& indices,
                          std::vector<uint16_t>& remap);
// Cooks the mesh (its hull when convex) into the stream; with transform flags other than 0
// the vertices are transformed by the matrix first.
bool CookMesh(Mesh& mesh, bool convex, const Matrix4x4f& matrix, int transformFlags, KitStream& stream);
// Cooks the mesh's welded triangles into a kit cloth mesh (not tearable).
bool CookClothMesh(Mesh& mesh, const Matrix4x4f& matrix, int transformFlags, KitStream& stream);
// A kit cloth mesh (KitClothMesh) from cooked data read from the stream's start; null without
// the kit or for a stream holding none.
void* CreatePhysicsClothMeshFromStream(MemoryStream& stream);
// A new kit convex or triangle mesh (KitConvexMesh or KitTriangleMesh), or null.
void* CreatePhysicsMeshFromMesh(Mesh& mesh, bool convex, const Matrix4x4f& matrix, int transformFlags);
// A kit mesh from cooked data read from the stream's start; null without the kit.
void* CreatePhysicsMeshFromStream(bool convex, MemoryStream& stream);
// Cooked with the identity and no flags into a new stream the caller owns, cooked or not.
MemoryStream* CookMeshToNewStream(Mesh& mesh, bool convex);
