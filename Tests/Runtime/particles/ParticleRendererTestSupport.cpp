/*
 * Sets up a camera and a recording device for tests that call the renderer's draw methods
 * directly, and offers helpers to fill particle stores and read back what was drawn. SetUp makes
 * the camera current and gives the device its view matrix; a test then loads systems, adds
 * renderers, writes particles and renders. The vertices end up in the recorded chunks, where
 * VerticesOf finds them. TearDown undoes the changes to the shared render manager before the base
 * fixture's own teardown.
 */
#include "Tests/Runtime/particles/ParticleRendererTestSupport.h"

#include <cstring>

#include "Runtime/camera/RenderManager.h"
#include "Runtime/core/gameobjects/AddComponent.h"
#include "Runtime/core/gameobjects/GameObject.h"
#include "Runtime/core/transform/Transform.h"

namespace particle_tests
{
void ParticleRendererTest::SetUp()
{
    ParticleSystemTest::SetUp();
    m_SavedWindow = GetRenderManager().GetWindowRect();
    GetRenderManager().SetWindowRect(Rectf{0.0f, 0.0f, 64.0f, 64.0f});
    GameObject& holder = MakeGameObject("Camera");
    static_cast<Transform*>(holder.GetTransformComponent())->SetPosition(Vector3f(0.0f, 0.0f, -10.0f));
    m_Camera = static_cast<Camera*>(AddComponentByClassName(&holder, "Camera"));
    m_Camera->Reset();
    // The camera stays disabled and is made current by hand below, since the tests call Render and
    // RenderMultiple themselves.
    m_Camera->SetEnabled(false);
    m_Camera->SetOrthographic(true);
    m_Camera->SetOrthographicSize(5.0f);
    m_Camera->SetNormalizedViewportRect(Rectf{0.0f, 0.0f, 1.0f, 1.0f});
    GetRenderManager().SetCurrentCamera(m_Camera);
    // Tests compare the device's view matrix with the camera's after a draw, so the device has to
    // start from that matrix.
    m_Device.SetViewMatrix(m_Camera->GetWorldToCameraMatrix().GetPtr());
    Buffer().acceptChunks = true;
}

void ParticleRendererTest::TearDown()
{
    // Cleared first, so that the render manager does not keep a pointer to this fixture's camera.
    GetRenderManager().SetCurrentCamera(nullptr);
    GetRenderManager().SetWindowRect(m_SavedWindow);
    ParticleSystemTest::TearDown();
}

Json ParticleRendererTest::Still(Json fields)
{
    // Written last, so it wins over a playOnAwake passed in by the caller.
    fields["playOnAwake"] = false;
    return fields;
}

ParticleSystemRenderer& ParticleRendererTest::AddRenderer(ParticleSystem& system)
{
    auto* renderer =
        static_cast<ParticleSystemRenderer*>(AddComponentByClassName(system.GetGameObject(), "ParticleSystemRenderer"));
    EXPECT_NE(renderer, nullptr);
    return *renderer;
}

void ParticleRendererTest::SetParticles(ParticleSystem& system, const std::vector<TestParticle>& particles)
{
    ParticleSystemParticles& store = system.particles;
    // Replaces the store's whole contents. The renderer's bounds are not touched here.
    store.resize(particles.size());
    for (size_t i = 0; i < particles.size(); ++i)
    {
        const TestParticle& p = particles[i];
        store.position[i] = p.position;
        store.velocity[i] = p.velocity;
        store.animatedVelocity[i] = Vector3f(0.0f, 0.0f, 0.0f);
        store.rotation[i] = p.rotation;
        store.size[i] = p.size;
        store.color[i] = p.color;
        store.randomSeed[i] = p.seed;
        store.lifetime[i] = p.lifetime;
        store.startLifetime[i] = p.startLifetime;
        // The axes are written only if the store already uses them, so a mesh test calls
        // EnsureAxisOfRotation before this.
        if (store.usesAxisOfRotation)
            store.axisOfRotation[i] = Vector3f(0.0f, 1.0f, 0.0f);
    }
}

void ParticleRendererTest::SetRow(ParticleSystem& system, size_t n)
{
    std::vector<TestParticle> particles(n);
    for (size_t i = 0; i < n; ++i)
    {
        // Steps of 0.001 keep even 6000 particles within 6 units, and particle 0 sits at x = 0 in
        // each row.
        particles[i].position = Vector3f(static_cast<float>(i) * 0.001f, 0.0f, 0.0f);
        particles[i].seed = static_cast<uint32_t>(i);
    }
    SetParticles(system, particles);
}

ChannelBindings ParticleRendererTest::AllChannels()
{
    ChannelBindings channels;
    channels.Bind(kShaderChannelVertex, 0);
    channels.Bind(kShaderChannelNormal, 1);
    channels.Bind(kShaderChannelColor, 2);
    channels.Bind(kShaderChannelTexCoord0, 3);
    channels.Bind(kShaderChannelTangent, 5);
    return channels;
}

const ParticleVertex* ParticleRendererTest::VerticesOf(size_t chunk)
{
    const RecordingDynamicVBO::Chunk& recorded = m_Device.GetRecordingDynamicVBO().chunks.at(chunk);
    // The cast below holds only for chunks of ParticleVertex quads; mesh chunks have a layout of
    // their own. The returned pointer reaches into the recorded chunk and must not be used once
    // that is cleared.
    EXPECT_EQ(recorded.vertices.size(), recorded.vertexCount * sizeof(ParticleVertex));
    return reinterpret_cast<const ParticleVertex*>(recorded.vertices.data());
}

RendererBatchEntry ParticleRendererTest::EntryOf(ParticleSystemRenderer& renderer)
{
    RendererBatchEntry entry{};
    std::memcpy(entry.matrix, kIdentityMatrix4x4f.GetPtr(), sizeof(entry.matrix));
    entry.renderer = &renderer;
    return entry;
}
}
