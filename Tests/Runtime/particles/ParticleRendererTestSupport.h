// The fixture of the particle renderer tests: systems loaded from scene files (not playing), a
// renderer added to each, particles written straight into their stores, and an orthographic
// camera at (0, 0, -10) of size 5 over a 64 x 64 window (10 units wide) as the current camera,
// its view matrix on the recording device, whose dynamic buffer keeps every chunk.
#pragma once

#include <vector>

#include "Runtime/camera/Camera.h"
#include "Runtime/camera/renderers/RendererBatchEntry.h"
#include "Runtime/gfxdevice/VertexBuffer.h"
#include "Runtime/particles/ParticleSystemRenderer.h"
#include "Tests/Runtime/particles/ParticleSystemTestSupport.h"

namespace particle_tests
{
struct TestParticle
{
    Vector3f position{0.0f, 0.0f, 0.0f};
    float size = 1.0f;
    float rotation = 0.0f;
    ColorRGBA32 color{255, 255, 255, 255};
    float lifetime = 5.0f;
    float startLifetime = 5.0f;
    Vector3f velocity{0.0f, 0.0f, 0.0f};
    uint32_t seed = 1;
};

class ParticleRendererTest : public ParticleSystemTest
{
protected:
    void SetUp() override;
    void TearDown() override;

    // A stored system that does not play on awake, with the fields laid over.
    static Json Still(Json fields = Json::object());
    ParticleSystemRenderer& AddRenderer(ParticleSystem& system);
    static void SetParticles(ParticleSystem& system, const std::vector<TestParticle>& particles);
    // n particles in a row along x.
    static void SetRow(ParticleSystem& system, size_t n);
    static ChannelBindings AllChannels();

    RecordingDynamicVBO& Buffer() { return m_Device.GetRecordingDynamicVBO(); }
    // The quad vertices of chunk `chunk`.
    const ParticleVertex* VerticesOf(size_t chunk);
    static RendererBatchEntry EntryOf(ParticleSystemRenderer& renderer);

    Camera* m_Camera = nullptr;
    Rectf m_SavedWindow;
};
}
