// CompressedMesh: a mesh's geometry packed lossily into bit vectors at a compression level
// (1 to 3), the stored form of meshes written with m_MeshCompression; decompressed into the
// mesh when read. Stored counts are checked before anything is unpacked.
#pragma once

#include "Runtime/core/math/PackedBitVector.h"

class Mesh;

class CompressedMesh
{
public:
    void Compress(Mesh& mesh, int level);
    void Decompress(Mesh& mesh);

    template <class TransferFunction>
    void Transfer(TransferFunction& transfer);
    static const char* GetTypeString() { return "CompressedMesh"; }

    PackedBitVector m_Vertices;
    PackedBitVector m_UV;
    PackedBitVector m_BindPoses;
    PackedBitVector m_Normals;
    PackedBitVector m_Tangents;
    PackedBitVector m_Weights;
    PackedBitVector m_NormalSigns;
    PackedBitVector m_TangentSigns;
    PackedBitVector m_BoneIndices;
    PackedBitVector m_Triangles;
    PackedBitVector m_Colors;
};
