// The render loops' renderer batch: which renderers wait to be drawn together and which draw at
// once. Gathered meshes, sprites and particle renderers reach their classes' batch draws (the
// render loop and particle renderer tests follow those on the recording device).
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "Runtime/camera/RendererBatch.h"
#include "Runtime/core/objects/ObjectMap.h"
#include "Runtime/gfxdevice/GfxDevice.h"
#include "Runtime/particles/ParticleSystemRenderer.h"
#include "Tests/Support/RecordingGfxDevice.h"

namespace renderer_batch_tests
{
// A renderer of a chosen type that logs its draws as "name/subset".
class LoggingRenderer : public BaseRenderer
{
public:
    LoggingRenderer(RendererType type, std::string name, std::vector<std::string>& log)
        : BaseRenderer(type), m_Name(std::move(name)), m_Log(log)
    {
    }
    void Render(int subsetIndex, const ChannelBindings&) override
    {
        m_Log.push_back(m_Name + "/" + std::to_string(subsetIndex));
    }
    void UpdateTransformInfo() override {}
    int GetLayer() const override { return 0; }
    int GetMaterialCount() const override { return 1; }
    InstanceID GetMaterial(int) const override { return 0; }

private:
    std::string m_Name;
    std::vector<std::string>& m_Log;
};

class RendererBatchTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        m_PreviousDevice = GetGfxDevicePointer();
        SetGfxDevice(&m_Device);
        m_Positions.Bind(kShaderChannelVertex, 1);
        m_OtherPositions.Bind(kShaderChannelVertex, 1);
        m_NoPositions.Bind(kShaderChannelColor, 2);
    }
    void TearDown() override { SetGfxDevice(m_PreviousDevice); }

    // The matrix's x translation tells the renderers apart.
    void Add(RendererBatch& batch, LoggingRenderer& renderer, int subset, const ChannelBindings& channels, float x)
    {
        const float matrix[16] = {1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1, 0, x, 0, 0, 1};
        batch.Add(&renderer, subset, &channels, matrix, 0);
    }

    RecordingGfxDevice m_Device;
    GfxDevice* m_PreviousDevice = nullptr;
    ChannelBindings m_Positions;
    ChannelBindings m_OtherPositions;
    ChannelBindings m_NoPositions;
    std::vector<std::string> m_Log;
};

TEST_F(RendererBatchTest, RenderersOfKindsThatNeverGatherDrawAtOnceWithTheirOwnMatrix)
{
    LoggingRenderer skinned(kRendererSkinnedMesh, "skinned", m_Log);
    LoggingRenderer line(kRendererLine, "line", m_Log);
    LoggingRenderer intermediate(kRendererIntermediate, "intermediate", m_Log);
    LoggingRenderer trail(kRendererTrail, "trail", m_Log);
    RendererBatch batch;
    Add(batch, skinned, 0, m_Positions, 1.0f);
    Add(batch, line, 2, m_Positions, 2.0f);
    Add(batch, intermediate, 0, m_Positions, 3.0f);
    EXPECT_EQ(m_Device.GetWorldMatrix()[12], 3.0f) << "each gets its own world matrix first";
    Add(batch, trail, 1, m_Positions, 4.0f);
    EXPECT_EQ(batch.GetCount(), 0);
    EXPECT_EQ(m_Log, (std::vector<std::string>{"skinned/0", "line/2", "intermediate/0", "trail/1"}));
}

TEST_F(RendererBatchTest, ParticleRenderersGatherButMeshParticlesDrawAlone)
{
    auto* first = CreateObjectOfType<ParticleSystemRenderer>();
    auto* second = CreateObjectOfType<ParticleSystemRenderer>();
    auto* meshes = CreateObjectOfType<ParticleSystemRenderer>();
    meshes->m_RenderMode = kParticleRenderMesh;
    const float matrix[16] = {1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1};
    RendererBatch batch;
    batch.Add(first, 0, &m_Positions, matrix, 0);
    batch.Add(second, 0, &m_Positions, matrix, 0);
    EXPECT_EQ(batch.GetCount(), 2);
    batch.Add(meshes, 0, &m_Positions, matrix, 0);
    EXPECT_EQ(batch.GetCount(), 0) << "the gathered two went first; the mesh particles drew at once";
    for (Object* renderer : {static_cast<Object*>(first), static_cast<Object*>(second), static_cast<Object*>(meshes)})
        DestroySingleObject(renderer);
}

TEST_F(RendererBatchTest, AGatheredRendererLeftAloneDrawsByItselfWhenSomethingElseComes)
{
    LoggingRenderer mesh(kRendererMesh, "mesh", m_Log);
    LoggingRenderer sprite(kRendererSprite, "sprite", m_Log);
    LoggingRenderer skinned(kRendererSkinnedMesh, "skinned", m_Log);
    RendererBatch batch;
    // A mesh waits for company; another kind flushes it, drawn alone.
    Add(batch, mesh, 1, m_Positions, 1.0f);
    EXPECT_EQ(batch.GetCount(), 1);
    EXPECT_TRUE(m_Log.empty());
    Add(batch, sprite, 0, m_Positions, 2.0f);
    EXPECT_EQ(m_Log, std::vector<std::string>{"mesh/1"});
    EXPECT_EQ(m_Device.GetWorldMatrix()[12], 1.0f);
    // Another shader pass flushes as well; a renderer of a gathering kind without positions
    // draws at once, after what waited before it.
    Add(batch, mesh, 0, m_OtherPositions, 3.0f);
    Add(batch, mesh, 0, m_NoPositions, 4.0f);
    Add(batch, skinned, 0, m_Positions, 5.0f);
    batch.Flush();
    batch.Flush();
    EXPECT_EQ(m_Log, (std::vector<std::string>{"mesh/1", "sprite/0", "mesh/0", "mesh/0", "skinned/0"}));
    EXPECT_EQ(batch.GetCount(), 0);
}
} // namespace renderer_batch_tests
