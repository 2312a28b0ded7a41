// Particle and strip drawing: 5,000 billboards with colour, size and sheet modules drawn through
// the renderer into the recording device's dynamic buffer, against a plain loop doing the same
// module evaluations and writing the same 52-byte vertices into the same buffer; and the strip
// builder over 10,000 points against the same transforms (each point once, in the loop), cross
// products and colour conversion written as one loop.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <cmath>
#include <vector>

#include "Benchmarks/Runtime/Support/BenchmarkEngine.h"
#include "Runtime/camera/Camera.h"
#include "Runtime/camera/RenderManager.h"
#include "Runtime/core/gameobjects/AddComponent.h"
#include "Runtime/core/gameobjects/DestroyObject.h"
#include "Runtime/core/gameobjects/GameObject.h"
#include "Runtime/core/transform/Transform.h"
#include "Runtime/particles/ParticleRandom.h"
#include "Runtime/particles/ParticleSystem.h"
#include "Runtime/particles/ParticleSystemRenderer.h"
#include "Runtime/particles/effects/LineBuilder.h"
#include "Tests/Support/RecordingGfxDevice.h"

namespace
{
constexpr size_t kDrawParticles = 5000;
constexpr int kStripPoints = 10000;

// A rising curve 0 -> 1.
void SetRising(MinMaxCurve& curve)
{
    curve.minMaxState = kMinMaxCurve;
    Keyframe<float> start(0.0f, 0.0f);
    // Slopes of 1 at both keys turn the cubic between them into a straight line, so the curve
    // returns its own time: 0.25 gives 0.25.
    start.inSlope = start.outSlope = 1.0f;
    Keyframe<float> end(1.0f, 1.0f);
    end.inSlope = end.outSlope = 1.0f;
    curve.maxCurve.m_Curve = {start, end};
    // Has to follow the keys: the plain loop evaluates the two-segment form built here, not the
    // keys themselves.
    curve.BuildTwoSegmentCurves();
}

// A camera at (0, 0, -10), orthographic, current; a system of 5,000 particles with colour over
// life, size over life and a 4 x 4 sheet, and its renderer.
class DrawScene
{
public:
    DrawScene()
    {
        // The members, the recording device among them, are constructed before this body runs, so
        // the engine starts and the objects are created with that device in place.
        StartEngineForBenchmarks();
        GetRenderManager().SetWindowRect(Rectf{0.0f, 0.0f, 64.0f, 64.0f});
        m_CameraHolder = CreateGameObjectWithTransform("camera");
        static_cast<Transform*>(m_CameraHolder->GetTransformComponent())->SetPosition(Vector3f(0, 0, -10));
        camera = static_cast<Camera*>(AddComponentByClassName(m_CameraHolder, "Camera"));
        camera->Reset();
        camera->SetEnabled(false);
        camera->SetOrthographic(true);
        camera->SetOrthographicSize(5.0f);
        GetRenderManager().SetCurrentCamera(camera);
        // The device gets the same view matrix that the plain loop reads from the camera.
        m_Device->SetViewMatrix(camera->GetWorldToCameraMatrix().GetPtr());
        m_Device->GetRecordingDynamicVBO().acceptChunks = true;

        m_Holder = CreateGameObjectWithTransform("particles");
        system = static_cast<ParticleSystem*>(AddComponentByClassName(m_Holder, "ParticleSystem"));
        // The store is filled by hand below and no update runs afterwards, so the 5,000 particles
        // stay as they are written here.
        system->Stop();
        // The renderer the system brought along.
        renderer = GetRendererOf(*system);
        system->colorModule->enabled = true;
        system->colorModule->gradient.minMaxState = kGradientOneGradient;
        system->colorModule->gradient.maxGradient.m_Keys[1] = ColorRGBA32(255, 0, 0, 0);
        system->sizeModule->enabled = true;
        SetRising(system->sizeModule->curve);
        system->uvModule->enabled = true;
        system->uvModule->tilesX = 4;
        system->uvModule->tilesY = 4;
        SetRising(system->uvModule->frameOverTime);
        ParticleSystemParticles& store = system->particles;
        store.resize(kDrawParticles);
        ParticleRandom random;
        // A fixed seed gives both billboard benchmarks the same particles, as each builds its own
        // scene.
        random.Seed(5);
        for (size_t i = 0; i < kDrawParticles; ++i)
        {
            store.position[i] = Vector3f(random.NextFloat() * 8 - 4, random.NextFloat() * 8 - 4, random.NextFloat());
            store.velocity[i] = Vector3f(0, 0, 0);
            store.animatedVelocity[i] = Vector3f(0, 0, 0);
            store.rotation[i] = random.NextFloat() * 6.0f;
            store.size[i] = 0.2f + random.NextFloat();
            store.color[i] = ColorRGBA32(255, 255, 255, 255);
            store.randomSeed[i] = random.Next();
            store.startLifetime[i] = 2.0f;
            // Remaining life is a random part of the 2 s start lifetime, so the ages are spread
            // over the whole curve and sheet: 0.5 s left means an age of 0.75.
            store.lifetime[i] = 2.0f * random.NextFloat();
        }
        channels.Bind(kShaderChannelVertex, 0);
        channels.Bind(kShaderChannelNormal, 1);
        channels.Bind(kShaderChannelColor, 2);
        channels.Bind(kShaderChannelTexCoord0, 3);
        // The tangent is needed by the sheet: it carries the next tile's corner and the blend
        // between the two tiles.
        channels.Bind(kShaderChannelTangent, 5);
    }
    ~DrawScene()
    {
        // The current camera is cleared before its object is destroyed, so the render manager is
        // not left pointing at it.
        GetRenderManager().SetCurrentCamera(nullptr);
        DestroyObjectImmediate(m_Holder, true);
        DestroyObjectImmediate(m_CameraHolder, true);
    }
    DrawScene(const DrawScene&) = delete;
    DrawScene& operator=(const DrawScene&) = delete;

    RecordingDynamicVBO& Buffer() { return m_Device->GetRecordingDynamicVBO(); }

    Camera* camera = nullptr;
    ParticleSystem* system = nullptr;
    ParticleSystemRenderer* renderer = nullptr;
    ChannelBindings channels;

private:
    // Destroyed after the destructor's body has run, so the system, renderer and camera go while
    // the device still exists.
    ScopedRecordingGfxDevice m_Device;
    GameObject* m_CameraHolder = nullptr;
    GameObject* m_Holder = nullptr;
};

void BM_ParticleDrawBillboards5000(benchmark::State& state)
{
    DrawScene scene;
    for (auto _ : state)
    {
        scene.renderer->Render(0, scene.channels);
        benchmark::DoNotOptimize(scene.Buffer().chunks.back().vertices.data());
        // Emptied on every pass, otherwise the recorded chunks would pile up and back() would sit
        // at the end of an ever longer list.
        scene.Buffer().chunks.clear();
    }
}
BENCHMARK(BM_ParticleDrawBillboards5000)->Unit(benchmark::kMicrosecond);

// The same work as one loop: the modules' evaluations per particle (gradient table, curves,
// sheet frame), the billboard's corners, normals and texture coordinates, written into a chunk
// of the same buffer.
void BM_PlainParticleDrawBillboards5000(benchmark::State& state)
{
    DrawScene scene;
    ParticleSystem& system = *scene.system;
    const ParticleSystemParticles& store = system.particles;
    const Matrix4x4f view = scene.camera->GetWorldToCameraMatrix();
    Matrix4x4f inverse;
    // The inverse takes the normal's directions from view space back to world space.
    view.InvertAffine(inverse);
    // m_NormalDirection 1: the flat normal, and corner weights of cos(90 degrees).
    const float phi = 90.0f * 0.017453292f;
    const Vector3f flatNormal = inverse.MultiplyVector3(Vector3f(0, 0, 1) * std::sin(phi));
    // The cosine is practically 0, so the corner terms add next to nothing to the normal; they are
    // still computed for each vertex.
    const float weight = std::cos(phi) * 0.70710677f;
    const Vector3f right = inverse.MultiplyVector3(Vector3f(1, 0, 0)) * weight;
    const Vector3f up = inverse.MultiplyVector3(Vector3f(0, 1, 0)) * weight;
    // The largest size a billboard may have. It does not depend on the particle, so it is worked
    // out once.
    const float limit = scene.camera->GetFarPlaneWorldWidth() * scene.renderer->m_MaxParticleSize;
    const TwoSegmentCurve& sizeCurve = system.sizeModule->curve.maxTwoSegment;
    const TwoSegmentCurve& frameCurve = system.uvModule->frameOverTime.maxTwoSegment;
    for (auto _ : state)
    {
        PackedGradient table;
        // Built inside the timed loop, once per pass, so its cost counts as part of a draw.
        table.Build(system.colorModule->gradient.maxGradient);
        void* memory = nullptr;
        void* indices = nullptr;
        // Four vertices per particle and no indices, as the chunk is asked for as quads.
        scene.Buffer().GetChunk(kParticleVertexChannelMask, 4 * kDrawParticles, 0, DynamicVBO::kDrawQuads, &memory,
                                &indices);
        auto* out = static_cast<ParticleVertex*>(memory);
        for (size_t i = 0; i < kDrawParticles; ++i, out += 4)
        {
            // Runs from 0 at birth to 1 at death. With a start lifetime of 2 and 0.5 left it is
            // 1.5 / 2 = 0.75.
            const float age = (store.startLifetime[i] - store.lifetime[i]) / store.startLifetime[i];
            const ColorRGBA32 tint = table.Evaluate(GradientTimeOf(age));
            const ColorRGBA32 c = store.color[i];
            // Adding 1 to the tint lets the shift by 8 stand in for a division by 255: 255 by 255
            // stays 255, 255 by 127 gives 127 and 255 by 0 gives 0.
            const ColorRGBA32 color(static_cast<uint8_t>((c.r * (tint.r + 1u)) >> 8),
                                    static_cast<uint8_t>((c.g * (tint.g + 1u)) >> 8),
                                    static_cast<uint8_t>((c.b * (tint.b + 1u)) >> 8),
                                    static_cast<uint8_t>((c.a * (tint.a + 1u)) >> 8));
            const float factor = sizeCurve.Evaluate(age);
            // A curve value below zero counts as zero, so a size never turns negative and flips
            // the billboard.
            const float size = store.size[i] * (factor > 0.0f ? factor : 0.0f);
            const float v = frameCurve.Evaluate(age);
            // Keeps the fractional part, so a curve value of exactly 1 starts the sheet again at
            // tile 0.
            const float frame = v - std::floor(v);
            const float s = 16.0f * frame;
            // A frame of 0.4 gives s = 6.4: tile 6, next tile 7, blend 0.4. The cap at 15 makes
            // the last tile blend with itself instead of running off the sheet.
            const uint32_t tile = std::min(static_cast<uint32_t>(s), 15u);
            const uint32_t nextTile = std::min(tile + 1, 15u);
            const float blend = s - static_cast<float>(tile);
            const float uMin = static_cast<float>(tile % 4) * 0.25f;
            // Rows count down from the top of the texture. Tile 6 is column 2 of row 1, so its
            // lower left corner is at (0.5, 0.5).
            const float vMin = 0.75f - static_cast<float>(tile / 4) * 0.25f;
            const float nuMin = static_cast<float>(nextTile % 4) * 0.25f;
            const float nvMin = 0.75f - static_cast<float>(nextTile / 4) * 0.25f;
            // The corners are offset in view space, where x and y lie in the screen plane, so the
            // billboard faces the camera.
            const Vector3f p = view.MultiplyPoint3(store.position[i]);
            const float h = std::min(limit, size) * 0.5f;
            const float sn = std::sin(store.rotation[i]);
            const float cs = std::cos(store.rotation[i]);
            // The four corners turned by the rotation, in the order top left, top right, bottom
            // right, bottom left. At rotation 0 they are (-1, 1), (1, 1), (1, -1) and (-1, -1); a
            // positive angle turns them clockwise.
            const float d[4][2] = {{sn - cs, sn + cs}, {sn + cs, cs - sn}, {cs - sn, -sn - cs}, {-sn - cs, sn - cs}};
            for (int corner = 0; corner < 4; ++corner)
            {
                // These tests rely on the corner order of the table above; reordering one without
                // the other would mirror or twist the texture.
                const bool east = corner == 1 || corner == 2;
                const bool top = corner < 2;
                ParticleVertex& vertex = out[corner];
                vertex.position = Vector3f(p.x + h * d[corner][0], p.y + h * d[corner][1], p.z);
                vertex.normal = flatNormal + right * d[corner][0] + up * d[corner][1];
                vertex.color = color;
                vertex.uv[0] = east ? uMin + 0.25f : uMin;
                vertex.uv[1] = top ? vMin + 0.25f : vMin;
                vertex.tangent[0] = east ? nuMin + 0.25f : nuMin;
                vertex.tangent[1] = top ? nvMin + 0.25f : nvMin;
                vertex.tangent[2] = blend;
                vertex.tangent[3] = 0.0f;
            }
        }
        // The counts match what was requested and written. The chunk is released before its
        // vertices are read back from the list.
        scene.Buffer().ReleaseChunk(4 * kDrawParticles, 0);
        benchmark::DoNotOptimize(scene.Buffer().chunks.back().vertices.data());
        scene.Buffer().chunks.clear();
    }
}
BENCHMARK(BM_PlainParticleDrawBillboards5000)->Unit(benchmark::kMicrosecond);

// A helix of radius 3 that advances 0.01 radians per point: about 16 turns, with z climbing from 0
// to roughly 10.
std::vector<Vector3f> StripPoints()
{
    std::vector<Vector3f> points(kStripPoints);
    for (int i = 0; i < kStripPoints; ++i)
    {
        const float t = static_cast<float>(i) * 0.01f;
        points[static_cast<size_t>(i)] = Vector3f(std::cos(t) * 3.0f, std::sin(t) * 3.0f, t * 0.1f);
    }
    return points;
}

Matrix4x4f StripCamera()
{
    Matrix4x4f camera;
    // The quaternion holds the sine and cosine of 0.1, a turn of 0.2 radians about y. The inverse
    // of that pose takes world points into camera space.
    camera.SetTRInverse(Vector3f(0.5f, 1.0f, -10.0f), Quaternionf(0.0f, 0.0998334f, 0.0f, 0.9950042f));
    return camera;
}

void BM_BuildLineStrip10k(benchmark::State& state)
{
    const std::vector<Vector3f> points = StripPoints();
    // Two vertices per point, one for each edge of the strip.
    std::vector<LineVertex> vertices(2 * points.size());
    LineParameters parameters;
    parameters.m_StartColor = ColorRGBA32(255, 255, 255, 255);
    parameters.m_EndColor = ColorRGBA32(0, 64, 255, 0);
    parameters.cameraMatrix = StripCamera();
    parameters.startWidth = 0.5f;
    parameters.endWidth = 0.1f;
    for (auto _ : state)
    {
        // Bounds grow as points are added, so each pass starts from an empty box. It is a new
        // local every time, which is why its address is set again below.
        MinMaxAABB bounds = MinMaxAABB::Empty();
        parameters.vertexOutput = vertices.data();
        parameters.bounds = &bounds;
        BuildLineStrip(parameters, points.data(), kStripPoints);
        benchmark::DoNotOptimize(vertices.data());
        benchmark::DoNotOptimize(bounds);
    }
}
BENCHMARK(BM_BuildLineStrip10k)->Unit(benchmark::kMicrosecond);

void BM_PlainLineStrip10k(benchmark::State& state)
{
    const std::vector<Vector3f> points = StripPoints();
    std::vector<LineVertex> vertices(2 * points.size());
    const Matrix4x4f m = StripCamera();
    const ColorRGBA32 start(255, 255, 255, 255);
    const ColorRGBA32 end(0, 64, 255, 0);
    const float startChannels[4] = {start.r / 255.0f, start.g / 255.0f, start.b / 255.0f, start.a / 255.0f};
    const float endChannels[4] = {end.r / 255.0f, end.g / 255.0f, end.b / 255.0f, end.a / 255.0f};
    for (auto _ : state)
    {
        MinMaxAABB bounds = MinMaxAABB::Empty();
        Vector3f p = m.MultiplyPoint3(points[0]);
        // Direction of the current segment. The last point has no successor and keeps the value of
        // the segment before it; the first step fills it, given at least two points.
        Vector3f d;
        for (int i = 0; i < kStripPoints; ++i)
        {
            const size_t k = static_cast<size_t>(i);
            Vector3f next = p;
            if (i < kStripPoints - 1)
            {
                next = m.MultiplyPoint3(points[k + 1]);
                d = p - next;
            }
            // In camera space the eye is at the origin, so p is also the line of sight. Its cross
            // product with the segment points sideways to both, which turns the strip's flat side
            // to the camera; z is not used.
            float sx = p.y * d.z - p.z * d.y;
            float sy = p.z * d.x - p.x * d.z;
            const float length = std::sqrt(sx * sx + sy * sy);
            // The length is 0 when the segment is seen end on or two points coincide. Both
            // vertices then fall on the point itself, where a division would give NaN.
            if (length != 0.0f)
            {
                sx /= length;
                sy /= length;
            }
            const float t = static_cast<float>(i) / static_cast<float>(kStripPoints - 1);
            // Half of the width between 0.5 and 0.1: 0.25 at the first point, 0.15 halfway and
            // 0.05 at the last.
            const float h = ((1.0f - t) * 0.5f + t * 0.1f) * 0.5f;
            const ColorRGBA32 color = ToColorRGBA32(
                ColorRGBAf{(1.0f - t) * startChannels[0] + t * endChannels[0], (1.0f - t) * startChannels[1] + t * endChannels[1],
                           (1.0f - t) * startChannels[2] + t * endChannels[2], (1.0f - t) * startChannels[3] + t * endChannels[3]});
            // The two edges share t along the strip and differ in the second coordinate, 1 on one
            // side and 0 on the other.
            vertices[2 * k] = LineVertex{Vector3f(p.x - h * sx, p.y - h * sy, p.z), color, {t, 1.0f}};
            vertices[2 * k + 1] = LineVertex{Vector3f(p.x + h * sx, p.y + h * sy, p.z), color, {t, 0.0f}};
            // Takes the point before the transform, so the box is in the space of the input and
            // leaves out the strip's width.
            bounds.Encapsulate(points[k]);
            // Hands the transformed point on, so each point goes through the matrix once.
            p = next;
        }
        benchmark::DoNotOptimize(vertices.data());
        benchmark::DoNotOptimize(bounds);
    }
}
BENCHMARK(BM_PlainLineStrip10k)->Unit(benchmark::kMicrosecond);
}
