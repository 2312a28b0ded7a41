// The kits' frame: 500 meshes of 4 to 64 vertices rebuilt every frame through the mesh
// operations (positions, uv, colours, triangles) and uploaded at the next draw, against writing
// the same bytes into plain arrays and handing them to the same buffers. And unpacking a
// million 10-bit floats against a plain shift-and-mask loop.
#include <benchmark/benchmark.h>

#include <cstring>
#include <vector>

#include "Benchmarks/Runtime/Support/BenchmarkEngine.h"
#include "Runtime/camera/mesh/Mesh.h"
#include "Runtime/core/math/PackedBitVector.h"
#include "Runtime/core/objects/ObjectMap.h"
#include "Tests/Support/RecordingGfxDevice.h"

namespace mesh_benchmark
{
// Holds two pairs of benchmarks, one for rebuilding small meshes and one for unpacking packed
// floats. In the mesh pair both sides start from the same MakeKitGeometry data: one goes through
// Mesh objects and asks for their shared buffer, the other interleaves the vertices by hand and
// updates buffers directly. In the packing pair both sides decode the vector that MakePackedFloats
// returns. The geometry and the packed data are made before the timed loops.
constexpr int kKitMeshCount = 500;

// The uvs are flat, two floats for each vertex, so vertex v reads entries v * 2 and v * 2 + 1; the
// positions and colours have one entry each.
struct KitMeshGeometry
{
    std::vector<Vector3f> positions;
    std::vector<float> uvs;
    std::vector<ColorRGBA32> colors;
    std::vector<uint32_t> triangles;
};

// Quads strips of 4 to 64 vertices, two triangles per quad.
std::vector<KitMeshGeometry> MakeKitGeometry()
{
    std::vector<KitMeshGeometry> meshes(kKitMeshCount);
    for (int m = 0; m < kKitMeshCount; ++m)
    {
        // Cycles through 1 to 16 quads: mesh 0 has 4 vertices, mesh 15 has 64, and mesh 16 starts
        // again at 4.
        const uint32_t quads = 1 + static_cast<uint32_t>(m % 16);
        KitMeshGeometry& geometry = meshes[m];
        for (uint32_t v = 0; v < quads * 4; ++v)
        {
            // Integer division puts two vertices at each x. The first quad is (0,0), (0,1), (1,0),
            // (1,1) and the next starts at x = 2, so quads share no vertices.
            geometry.positions.emplace_back(static_cast<float>(v / 2), static_cast<float>(v & 1), 0.0f);
            geometry.uvs.insert(geometry.uvs.end(), {static_cast<float>(v & 1), static_cast<float>((v >> 1) & 1)});
            geometry.colors.emplace_back(255, 255, 255, 255);
        }
        // Two triangles share the diagonal of each quad: quad 1 gives 4, 5, 6 and 6, 5, 7.
        for (uint32_t q = 0; q < quads; ++q)
            geometry.triangles.insert(geometry.triangles.end(),
                                      {q * 4, q * 4 + 1, q * 4 + 2, q * 4 + 2, q * 4 + 1, q * 4 + 3});
    }
    return meshes;
}

void BM_MeshKitsFrame500(benchmark::State& state)
{
    StartEngineForBenchmarks();
    ScopedRecordingGfxDevice device;
    const std::vector<KitMeshGeometry> geometry = MakeKitGeometry();
    std::vector<Mesh*> meshes;
    for (int m = 0; m < kKitMeshCount; ++m)
    {
        Mesh* mesh = CreateObjectOfType<Mesh>();
        mesh->AwakeFromLoad(kAwakeInstantiated);
        mesh->MarkDynamic();
        meshes.push_back(mesh);
    }
    for (auto _ : state)
    {
        for (int m = 0; m < kKitMeshCount; ++m)
        {
            const KitMeshGeometry& source = geometry[m];
            Mesh& mesh = *meshes[m];
            const uint32_t count = static_cast<uint32_t>(source.positions.size());
            // Positions, uvs and colours all use the same count, and the triangles that follow
            // index into those vertices.
            mesh.SetVertices(source.positions.data(), count);
            mesh.SetUv(0, source.uvs.data(), count);
            mesh.SetColors32(source.colors.data(), count);
            mesh.SetTriangles(source.triangles.data(), static_cast<uint32_t>(source.triangles.size()), 0);
            // Nothing is drawn here; asking for the buffer with these three channels takes the
            // draw's place and brings the upload into the timed loop.
            benchmark::DoNotOptimize(mesh.GetSharedVBO(kVertexPositionMask | kVertexColorMask | kVertexTexCoord0Mask));
        }
    }
    // The device is a local declared earlier, so it is still alive while the meshes go.
    for (Mesh* mesh : meshes)
        DestroySingleObject(mesh);
}
BENCHMARK(BM_MeshKitsFrame500);

void BM_PlainArraysToBuffers500(benchmark::State& state)
{
    StartEngineForBenchmarks();
    ScopedRecordingGfxDevice device;
    const std::vector<KitMeshGeometry> geometry = MakeKitGeometry();
    std::vector<VBO*> buffers;
    std::vector<std::vector<uint8_t>> vertexBytes(kKitMeshCount);
    std::vector<std::vector<uint16_t>> indexBytes(kKitMeshCount);
    for (int m = 0; m < kKitMeshCount; ++m)
        buffers.push_back(device->CreateVBO());
    constexpr uint32_t kStride = 24; // position, colour, uv
    for (auto _ : state)
    {
        for (int m = 0; m < kKitMeshCount; ++m)
        {
            const KitMeshGeometry& source = geometry[m];
            const uint32_t count = static_cast<uint32_t>(source.positions.size());
            std::vector<uint8_t>& bytes = vertexBytes[m];
            // The 16 spare bytes are not part of bufferSize. A mesh has the same count every
            // frame, so after the first iteration this resize allocates nothing.
            bytes.resize(count * kStride + 16);
            for (uint32_t v = 0; v < count; ++v)
            {
                uint8_t* vertex = bytes.data() + v * kStride;
                // Position at byte 0, colour at 12, uv at 16, 24 bytes in all. The channel offsets
                // given below must agree with these copies.
                std::memcpy(vertex, &source.positions[v], 12);
                std::memcpy(vertex + 12, &source.colors[v], 4);
                std::memcpy(vertex + 16, &source.uvs[v * 2], 8);
            }
            std::vector<uint16_t>& indices = indexBytes[m];
            // Narrows the indices to 16 bits, which loses nothing because the largest is 63.
            indices.assign(source.triangles.begin(), source.triangles.end());
            VertexBufferData vertices;
            vertices.channels[kShaderChannelVertex] = {0, 0, 0, 3};
            vertices.channels[kShaderChannelColor] = {0, 12, 2, 1};
            vertices.channels[kShaderChannelTexCoord0] = {0, 16, 0, 2};
            vertices.streams[0].channelMask = 0x0D;
            vertices.streams[0].stride = kStride;
            vertices.buffer = bytes.data();
            vertices.bufferSize = static_cast<int32_t>(count * kStride);
            vertices.vertexCount = static_cast<int32_t>(count);
            buffers[m]->UpdateVertexData(vertices);
            buffers[m]->UpdateIndexData({indices.data(), indices.size()});
            benchmark::DoNotOptimize(buffers[m]);
        }
    }
    // The buffers are handed back to the device before it goes out of scope.
    for (VBO* buffer : buffers)
        device->DeleteVBO(buffer);
}
BENCHMARK(BM_PlainArraysToBuffers500);

constexpr int kPackedItemCount = 1 << 20;
constexpr int kPackedBits = 10;

PackedBitVector MakePackedFloats()
{
    std::vector<float> values(kPackedItemCount);
    // The values repeat every 1000 items, from 0 to about 0.999.
    for (int i = 0; i < kPackedItemCount; ++i)
        values[i] = static_cast<float>(i % 1000) * 0.001f;
    PackedBitVector packed;
    packed.PackFloats(values.data(), 1, 4, kPackedItemCount, kPackedBits, false);
    return packed;
}

void BM_UnpackFloats1M10Bit(benchmark::State& state)
{
    const PackedBitVector packed = MakePackedFloats();
    std::vector<float> out(kPackedItemCount);
    for (auto _ : state)
    {
        packed.UnpackFloats(out.data(), 1, 4, 0, -1);
        benchmark::DoNotOptimize(out.data());
    }
}
BENCHMARK(BM_UnpackFloats1M10Bit);

void BM_PlainShiftMask1M10Bit(benchmark::State& state)
{
    const PackedBitVector packed = MakePackedFloats();
    std::vector<float> out(kPackedItemCount);
    // Padded so that the last value's three-byte read stays inside.
    std::vector<uint8_t> padded(packed.m_Data);
    // At 10 bits each the 1,048,576 values fill 1,310,720 bytes. The last one starts in byte
    // 1,310,718, so its read takes in one byte past the end.
    padded.resize(padded.size() + 4, 0);
    const uint8_t* bytes = padded.data();
    // The largest 10-bit value, 1023, maps to m_Start + m_Range, and 0 maps to m_Start.
    const float scale = packed.m_Range / 1023.0f;
    for (auto _ : state)
    {
        for (int i = 0; i < kPackedItemCount; ++i)
        {
            // Value 3 starts at bit 30, so it is read from byte 3 and shifted right by 6. Copying
            // the bytes into the low end of word relies on a little-endian host.
            const uint64_t bit = static_cast<uint64_t>(i) * kPackedBits;
            uint32_t word = 0;
            std::memcpy(&word, bytes + (bit >> 3), 3);
            out[i] = static_cast<float>((word >> (bit & 7)) & 1023u) * scale + packed.m_Start;
        }
        benchmark::DoNotOptimize(out.data());
    }
}
BENCHMARK(BM_PlainShiftMask1M10Bit);
}
