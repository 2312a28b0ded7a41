// Cloth: one fixed step of a 32 x 32 cloth through the physics manager's FixedUpdate (the kit's
// soft body with its receive buffers written) against the same soft body stepped in the
// library's own soft-rigid world with stepSimulation(dt, 0); and the cloth renderer's upload
// of 1,024 vertices against a plain loop interleaving them into a mapped buffer.
#include <benchmark/benchmark.h>

#include <BulletSoftBody/btSoftBodyRigidBodyCollisionConfiguration.h>
#include <BulletSoftBody/btSoftRigidDynamicsWorld.h>
#include <btBulletDynamicsCommon.h>

#include <cstring>
#include <vector>

#include "Benchmarks/Runtime/Support/BenchmarkEngine.h"
#include "Benchmarks/Runtime/dynamics/PhysicsBenchManagers.h"
#include "Runtime/camera/mesh/Mesh.h"
#include "Runtime/core/gameobjects/AddComponent.h"
#include "Runtime/core/gameobjects/DestroyObject.h"
#include "Runtime/core/gameobjects/GameObject.h"
#include "Runtime/dynamics/ClothRenderer.h"
#include "Runtime/dynamics/InteractiveCloth.h"
#include "Runtime/dynamics/MemoryStream.h"
#include "Runtime/dynamics/kit/KitCloth.h"
#include "Runtime/dynamics/kit/KitScene.h"
#include "Runtime/dynamics/kit/PhysicsKit.h"
#include "Runtime/gfxdevice/VertexBuffer.h"
#include "Tests/Support/RecordingGfxDevice.h"

namespace
{
// Builds one flat cloth grid and feeds it to two pairs of timings, each an engine path beside a
// bare equivalent. The step pair turns the grid into a cooked kit cloth and into a library soft
// body, then runs both for the same fixed number of steps. The upload pair turns it into a mesh
// with a cloth component and into plain arrays, and times only the copy to a vertex buffer, with
// no simulation step in the loop. A change to size, damping or vertex layout has to reach both
// halves of a pair, or their times stop being comparable.
constexpr int kClothBenchSide = 32;
// Fixed rather than left to the benchmark library, because each step starts from the state the
// last one left: with different counts the two runs would cover different stretches of the motion.
// At 0.02 a step, 300 steps are 6 simulated seconds.
constexpr int kClothBenchSteps = 300;
// Passed only to the raw world. FixedUpdate takes no argument, so this has to equal the step the
// managers use.
constexpr float kClothBenchStep = 0.02f;
constexpr float kClothBenchDamping = 0.2f;

struct ClothBenchGrid
{
    // Row by row, so a vertex is at row * 32 + column. The masses run parallel to the points, and
    // the triangles hold three indices per face into both: 1,024 points, 1,922 faces, 5,766
    // indices.
    std::vector<Vector3f> points;
    std::vector<uint16_t> triangles;
    std::vector<float> masses;  // by face area, density 1
};

ClothBenchGrid MakeClothBenchGrid()
{
    ClothBenchGrid grid;
    // 32 points have 31 gaps between them, so the spacing is 2 / 31, about 0.0645, and the last
    // column lands on x = 1.
    const float spacing = 2.0f / static_cast<float>(kClothBenchSide - 1);
    for (int row = 0; row < kClothBenchSide; ++row)
    {
        for (int column = 0; column < kClothBenchSide; ++column)
            grid.points.emplace_back(-1.0f + spacing * column, 1.0f, -1.0f + spacing * row);
    }
    for (int row = 0; row + 1 < kClothBenchSide; ++row)
    {
        for (int column = 0; column + 1 < kClothBenchSide; ++column)
        {
            // The corners of one cell: a and b on this row, c and d on the next. The first cell
            // gives 0, 1, 32 and 33. The highest index is 1,023; 16 bits would hold a side of up
            // to 256.
            const auto a = static_cast<uint16_t>(row * kClothBenchSide + column);
            const auto b = static_cast<uint16_t>(a + 1);
            const auto c = static_cast<uint16_t>(a + kClothBenchSide);
            const auto d = static_cast<uint16_t>(c + 1);
            // Two faces sharing the diagonal b to c. Both wind so that their normal is +y, which
            // agrees with the up normals the upload benchmarks supply.
            grid.triangles.insert(grid.triangles.end(), {a, c, b, b, c, d});
        }
    }
    grid.masses.assign(grid.points.size(), 0.0f);
    // A third of one face's area, about 0.00069, given to each of its corners. An inner vertex
    // belongs to six faces and so weighs spacing squared, about 0.0042; the whole cloth weighs 4,
    // its area. Every vertex lies on some face, so none keeps the zero it starts with.
    const float share = 0.5f * spacing * spacing / 3.0f;
    for (uint16_t index : grid.triangles)
        grid.masses[index] += share;
    return grid;
}

void BM_PhysicsManagerFixedUpdateCloth32(benchmark::State& state)
{
    StartEngineForBenchmarks();
    PhysicsBenchManagers managers;
    const ClothBenchGrid grid = MakeClothBenchGrid();
    MemoryStream stream(nullptr, 0);
    KitClothMeshDesc meshDesc;
    // The description only points into the grid, which therefore has to stay alive and unresized
    // while the mesh is cooked.
    meshDesc.points = grid.points.data();
    meshDesc.pointCount = static_cast<uint32_t>(grid.points.size());
    meshDesc.triangles = grid.triangles.data();
    meshDesc.triangleCount = static_cast<uint32_t>(grid.triangles.size() / 3);
    KitCookClothMesh(meshDesc, stream);
    // Cooking leaves the stream positioned after what it wrote; the mesh is read back from the
    // start.
    stream.SetReadPosition(0);
    KitClothMesh* mesh = GetPhysicsKit()->CreateClothMesh(stream);

    // Receive buffers for the cloth, sized for every vertex and index of the uncut grid. The cloth
    // is given their raw addresses and those of the two counters, so none of them may be resized
    // or go out of scope before the cloth is released.
    std::vector<Vector3f> positions(grid.points.size()), normals(grid.points.size());
    std::vector<uint16_t> indices(grid.triangles.size());
    uint32_t vertexCount = 0, indexCount = 0;
    KitClothDesc desc;
    desc.clothMesh = mesh;
    desc.dampingCoefficient = kClothBenchDamping;
    desc.flags = kKitClothGravity | kKitClothDamping;
    desc.receiveBuffers = {positions.data(), normals.data(), static_cast<uint32_t>(positions.size()), &vertexCount,
                           indices.data(), static_cast<uint32_t>(indices.size()), &indexCount};
    KitScene& scene = *GetActiveScene();
    KitCloth* cloth = scene.CreateCloth(desc);

    for (auto _ : state)
        managers.Physics().FixedUpdate();
    benchmark::DoNotOptimize(positions.data());

    // The cloth goes before the mesh it was made from, and both go before the managers are
    // destroyed at the end of the scope.
    scene.ReleaseCloth(*cloth);
    GetPhysicsKit()->ReleaseClothMesh(*mesh);
}
BENCHMARK(BM_PhysicsManagerFixedUpdateCloth32)->Iterations(kClothBenchSteps)->Unit(benchmark::kMicrosecond);

// The baseline: the library's soft-rigid world and the same soft body (nodes, faces, one link
// per face edge, the same masses, damping and iterations), stepped by the same time.
void BM_RawBulletSoftBodyStep32(benchmark::State& state)
{
    StartEngineForBenchmarks();
    const ClothBenchGrid grid = MakeClothBenchGrid();
    btSoftBodyRigidBodyCollisionConfiguration configuration;
    btCollisionDispatcher dispatcher(&configuration);
    btDbvtBroadphase broadphase;
    btSequentialImpulseConstraintSolver solver;
    // The world keeps pointers to the four objects above, so they are declared first and destroyed
    // after it.
    btSoftRigidDynamicsWorld world(&dispatcher, &broadphase, &solver, &configuration);
    world.setGravity(btVector3(0.0f, -9.81f, 0.0f));
    // Soft bodies take gravity from the world info they were built with, not from the world's own
    // setting, so without this line the cloth would not fall.
    world.getWorldInfo().m_gravity = btVector3(0.0f, -9.81f, 0.0f);

    std::vector<btVector3> points;
    for (const Vector3f& p : grid.points)
        points.emplace_back(p.x, p.y, p.z);
    // The constructor copies positions and masses into its nodes, while the world info is kept by
    // pointer. A mass of zero would pin its node in place.
    auto* body = new btSoftBody(&world.getWorldInfo(), static_cast<int>(points.size()), points.data(),
                                grid.masses.data());
    for (size_t t = 0; t + 2 < grid.triangles.size(); t += 3)
    {
        const int corners[3] = {grid.triangles[t], grid.triangles[t + 1], grid.triangles[t + 2]};
        body->appendFace(corners[0], corners[1], corners[2]);
        // The last argument skips an edge that is already linked, in either direction. The faces
        // name 5,766 edges, but inner ones are shared by two, which leaves 2,945 links; doubled
        // links would add solver work. Rest lengths come from the current node positions, so the
        // cloth starts unstretched.
        for (int e = 0; e < 3; ++e)
            body->appendLink(corners[e], corners[(e + 1) % 3], nullptr, true);
    }
    body->m_cfg.piterations = 5;
    body->m_cfg.kDP = kClothBenchDamping;
    body->m_cfg.kDF = 0.5f;
    body->getCollisionShape()->setMargin(0.01f);
    world.addSoftBody(body);

    // With zero substeps the library advances by exactly one step of the given length, without
    // accumulating or interpolating time.
    for (auto _ : state)
        world.stepSimulation(kClothBenchStep, 0);
    benchmark::DoNotOptimize(body->m_nodes[0].m_x);

    // The world does not own the body, and the body points at the world's info, so it is taken out
    // and deleted while the world still exists.
    world.removeSoftBody(body);
    delete body;
}
BENCHMARK(BM_RawBulletSoftBodyStep32)->Iterations(kClothBenchSteps)->Unit(benchmark::kMicrosecond);

// 1,024 vertices with normals, colours and uv, as the renderer's shader asks for them.
constexpr uint32_t kClothBenchChannels = kVertexPositionMask | kVertexNormalMask | kVertexColorMask | kVertexTexCoord0Mask;

Mesh* MakeClothBenchMesh(const ClothBenchGrid& grid)
{
    // The caller owns the mesh and has to destroy it.
    Mesh* mesh = CreateObjectOfType<Mesh>();
    mesh->Reset();
    mesh->AwakeFromLoad(kAwakeInstantiated);
    const auto count = static_cast<uint32_t>(grid.points.size());
    std::vector<Vector3f> ups(count, Vector3f(0.0f, 1.0f, 0.0f));
    std::vector<float> uv;
    std::vector<ColorRGBA32> colors(count, ColorRGBA32(255, 0, 0, 255));
    for (const Vector3f& p : grid.points)
    {
        // Maps -1..1 to 0..1, so opposite edges of the cloth get 0 and 1. Two floats are stored
        // per vertex, yet SetUv below is given the vertex count, not the float count.
        uv.push_back(p.x * 0.5f + 0.5f);
        uv.push_back(p.z * 0.5f + 0.5f);
    }
    mesh->SetVertices(grid.points.data(), count);
    mesh->SetNormals(ups.data(), count);
    mesh->SetUv(0, uv.data(), count);
    mesh->SetColors32(colors.data(), count);
    mesh->SetIndices(grid.triangles.data(), static_cast<uint32_t>(grid.triangles.size()), 0, kPrimitiveTriangles,
                     kIndices16Bit);
    return mesh;
}

void BM_ClothRendererUpload1024(benchmark::State& state)
{
    StartEngineForBenchmarks();
    PhysicsBenchManagers managers;
    ScopedRecordingGfxDevice device;
    const ClothBenchGrid grid = MakeClothBenchGrid();
    Mesh* mesh = MakeClothBenchMesh(grid);
    GameObject* gameObject = CreateGameObjectWithTransform("cloth");
    auto* cloth = static_cast<Darev::InteractiveCloth*>(AddComponentByClassName(gameObject, "InteractiveCloth"));
    // The cloth refers to the mesh by instance ID, so the mesh has to be destroyed separately,
    // after the game object.
    cloth->SetMesh(PPtr<Mesh>(mesh->GetInstanceID()));
    cloth->AwakeFromLoad(kAwakeDefault);
    auto* renderer = static_cast<ClothRenderer*>(AddComponentByClassName(gameObject, "ClothRenderer"));
    renderer->AwakeFromLoad(kAwakeDefault);

    for (auto _ : state)
        renderer->Upload(kClothBenchChannels);
    benchmark::DoNotOptimize(renderer->GetUploadCount());

    DestroyObjectImmediate(gameObject, true);
    DestroySingleObject(mesh);
}
BENCHMARK(BM_ClothRendererUpload1024);

// The baseline: the same four arrays interleaved vertex by vertex into a mapped stream 0 of a
// buffer of the same layout, then the indices.
void BM_PlainClothInterleave1024(benchmark::State& state)
{
    StartEngineForBenchmarks();
    ScopedRecordingGfxDevice device;
    const ClothBenchGrid grid = MakeClothBenchGrid();
    const size_t count = grid.points.size();
    const std::vector<Vector3f> normals(count, Vector3f(0.0f, 1.0f, 0.0f));
    const std::vector<ColorRGBA32> colors(count, ColorRGBA32(255, 0, 0, 255));
    // One constant uv, unlike the mesh's spread: only the number of bytes copied matters here.
    const std::vector<Vector2f> uv(count, Vector2f{0.5f, 0.5f});
    VBO* buffer = device->CreateVBO();
    buffer->SetVertexStreamMode(0, kStreamModeWritePersist);
    VertexBufferData layout;
    // The second number is the byte offset in the vertex: 12 bytes of position, 12 of normal, 4 of
    // colour and 8 of uv give 0, 12, 24, 28 and a stride of 36. The copy loop below repeats these
    // numbers, so both places have to change together.
    layout.channels[kShaderChannelVertex] = {0, 0, 0, 3};
    layout.channels[kShaderChannelNormal] = {0, 12, 0, 3};
    layout.channels[kShaderChannelColor] = {0, 24, 2, 1};
    layout.channels[kShaderChannelTexCoord0] = {0, 28, 0, 2};
    layout.streams[0].channelMask = kClothBenchChannels;
    layout.streams[0].stride = 36;
    layout.vertexCount = static_cast<int32_t>(count);
    for (auto _ : state)
    {
        // Describes the layout without source data; the vertices are written through the mapping
        // that follows. It is repeated in every pass and so counts in the time.
        buffer->UpdateVertexData(layout);
        MappedVertexStream mapped;
        if (!buffer->MapVertexStream(mapped, 0))
            break;
        for (size_t i = 0; i < count; ++i)
        {
            uint8_t* out = mapped.buffer + i * 36;
            std::memcpy(out, &grid.points[i], 12);
            std::memcpy(out + 12, &normals[i], 12);
            std::memcpy(out + 24, &colors[i], 4);
            std::memcpy(out + 28, &uv[i], 8);
        }
        buffer->UnmapVertexStream(0);
        IndexBufferData indices;
        // Points into the grid's own triangle list, so the indices need no intermediate copy here.
        indices.indices = grid.triangles.data();
        indices.count = grid.triangles.size();
        buffer->UpdateIndexData(indices);
    }
    // Deleted through the device that created it, before that device leaves scope.
    device->DeleteVBO(buffer);
}
BENCHMARK(BM_PlainClothInterleave1024);
}
