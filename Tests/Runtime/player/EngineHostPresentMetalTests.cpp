// The host's present of a lower-resolution rendering on the Metal device: the target texture is
// drawn over the back buffer by the built-in copy shader's Metal programs.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "Platform/Metal/Metal.h"
#include "Runtime/camera/Blit.h"
#include "Runtime/core/objects/ObjectMap.h"
#include "Runtime/gfxdevice/GpuProgram.h"
#include "Runtime/gfxdevice/metal/GfxDeviceMetal.h"
#include "Runtime/gfxdevice/metal/GpuProgramMetal.h"
#include "Runtime/gfxdevice/metal/MetalTextures.h"
#include "Runtime/handheld/ScreenManager.h"
#include "Runtime/materials/Shader.h"
#include "Runtime/player/EngineHostInterface.h"
#include "Runtime/textures/LowerResBlitTexture.h"
#include "Tests/Runtime/camera/RenderLoopTestSupport.h"
#include "Tests/Support/MetalTestHost.h"
#include "Tests/Support/TestPaths.h"

namespace
{
// Metal programs are made by their factory while the scope lasts, as a Metal player registers it.
struct MetalProgramFactoryScope
{
    MetalProgramFactoryScope() { RegisterGpuProgramMetal(); }
    // Registering null takes the factory away again, so that programs made by later tests do not
    // go through the Metal one.
    ~MetalProgramFactoryScope() { RegisterGpuProgramFactory(kGpuProgramMetal, nullptr); }
};
} // namespace

TEST(EngineHostPresentMetal, TheBuiltInCopyDrawsTheTargetThroughItsMetalPrograms)
{
    MetalTestHost host{64, 48};
    ASSERT_TRUE(host.CreateDevice());
    // Has to stand before the shader is made, since the shader's programs come from this factory.
    // Being declared before the materials, it also outlives them.
    MetalProgramFactoryScope factory;
    RenderLoopTestSupport::ScopedTestMaterials materials;
    std::string console;
    // Messages from making the shader collect in console and are shown if the shader turns out to
    // be unsupported.
    Shader* copy = materials.Objects().Make(DemoAssetText("Internal-BlitCopy.shader"), &console);
    ASSERT_NE(copy, nullptr);
    ASSERT_TRUE(copy->IsSupported()) << console;
    const bool madeScreenManager = GetScreenManagerPtr() == nullptr;
    if (madeScreenManager)
        CreateScreenManager();
    // The target is 32 by 24, half the size of the 64 by 48 back buffer on each side, so the copy
    // has to scale it up.
    MTLRef<MTLTextureDescriptor> desc = MTLRef<MTLTextureDescriptor>::Adopt(
        MTLTextureDescriptor::texture2DDescriptorWithVaderFormat(MTLVaderFormatBGRA8Unorm, 32, 24, false));
    MTLTexture* target = host.MetalDevice()->newTextureWithDescriptor(desc.get());
    ASSERT_NE(target, nullptr);

    host.StartFrame();
    host.Device()->BeginFrame();
    // Cleared after the frame has begun, so that the log holds only what the host's blit draws.
    ClearMetalDrawLog();
    {
        EngineHostInterface engine;
        engine.DarevHostBlitToSystemMTL(target, 32, 24, 64, 48);
    }
    const std::vector<MetalDrawRecord> log = GetMetalDrawLog();
    ASSERT_EQ(log.size(), 1u) << "one quad over the back buffer";
    // Both stages must come from the shader's own Metal programs, whose entry functions carry this
    // name.
    EXPECT_EQ(log[0].vertexFunction, "xlatMtlMain");
    EXPECT_EQ(log[0].fragmentFunction, "xlatMtlMain");
    EXPECT_EQ(log[0].fragmentTextures, (std::vector<uint32_t>{0})) << "the target sampled at texture 0";
    host.Device()->EndFrame();
    host.EndFrame();

    LowerResBlitTexture* blitTexture = GetScreenManager().GetLowerResBlitTexture();
    ASSERT_NE(blitTexture, nullptr);
    // The blit left a texture object with the screen manager that stands for the target. Its ID is
    // read from the object, so the Metal registration has to go before the object is destroyed.
    UnregisterMetalTexture(blitTexture->GetTextureID());
    DestroySingleObject(blitTexture);
    if (madeScreenManager)
        ReleaseScreenManager();
    ReleaseBlitCopyMaterial();
    // A texture from a "new" call belongs to the caller. It is released last, once the
    // registration that referred to it is gone.
    target->release();
}
