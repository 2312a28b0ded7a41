// Procedural fixtures: the three classes registered and the engine's procedural functions
// installed for one test, a generation queue (worker started or held), packages made with the
// kit's writer, textures and materials built as a load would leave them, and every object and
// global put back at the end.
#pragma once

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "Platform/ProceduralKit/ProceduralKit.h"
#include "Runtime/materials/Material.h"
#include "Runtime/procedural/ProceduralMaterial.h"
#include "Runtime/procedural/ProceduralPackage.h"
#include "Runtime/procedural/ProceduralQueue.h"
#include "Runtime/procedural/ProceduralTexture.h"
#include "Runtime/textures/Texture.h"

namespace ProceduralTests
{
// Prototype "Tile": output 10 ("diffuse") takes its colour from input 20 ("tint", four floats).
constexpr uint32_t kDiffuseOutput = 10;
constexpr uint32_t kTintInput = 20;
std::vector<ProceduralKitPrototype> TilePrototypes();
ProceduralInput TintInput(float r, float g, float b, float a);
ProceduralInputValue Value(float x, float y = 0, float z = 0, float w = 0);

class ProceduralTest : public testing::Test
{
protected:
    void SetUp() override;
    void TearDown() override;

    // The queue for this test; its worker runs unless held.
    ProceduralQueue& MakeQueue(bool startWorker);
    ProceduralPackage* MakePackage(const std::vector<ProceduralKitPrototype>& prototypes);
    // An output of the package's identifier, Format code (1: RGBA32), as read from a file.
    ProceduralTexture* MakeTexture(uint32_t packageIdentifier, int format = 1, int lightmapFormat = 0);
    struct MaterialSetup
    {
        ProceduralPackage* package = nullptr;
        std::vector<ProceduralTexture*> textures;
        std::vector<ProceduralInput> inputs;
        int loadingBehavior = 1;
        uint32_t flags = 0;
        std::string prototype = "Tile";
        int widthExponent = 2;
        int heightExponent = 2;
    };
    // Read and awoken as from a file (not on the loading thread): resolved, then queued.
    ProceduralMaterial* MakeMaterial(const MaterialSetup& setup);
    // The tile material: package, one RGBA32 output and the tint input.
    ProceduralMaterial* MakeTileMaterial(float r, float g, float b, float a, int loadingBehavior = 1);
    // Runs the queue's update (every millisecond, up to five seconds) until done says so.
    bool UpdateUntil(const std::function<bool()>& done);
    void Destroy(Object* object);

    ProceduralQueue* m_Queue = nullptr;

private:
    std::vector<InstanceID> m_Objects;
    Darev::ProceduralMaterialCopy m_PreviousCopy = nullptr;
    ProceduralTextureReload m_PreviousReload = nullptr;
};
}
