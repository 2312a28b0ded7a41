// The threaded device draws what the direct device draws: a suite of scenes runs on the
// direct OpenGL ES devices and through the device client and its render thread, with the
// default ring and a 64 KiB one; captures match byte for byte and the draw statistics match.
#include <gtest/gtest.h>

#include <EGL/egl.h>

#include <cstring>
#include <functional>
#include <string>
#include <thread>
#include <vector>

#include "Runtime/gfxdevice/GfxDevice.h"
#include "Runtime/gfxdevice/GfxDeviceCreation.h"
#include "Runtime/gfxdevice/ImageReference.h"
#include "Runtime/gfxdevice/RenderSurfaceBase.h"
#include "Runtime/gfxdevice/TextureCombiners.h"
#include "Runtime/gfxdevice/VertexBuffer.h"
#include "Runtime/graphics/image/TextureFormat.h"
#include "Runtime/shaders/FastPropertyName.h"
#include "Runtime/shaders/PackedCombiner.h"
#include "Runtime/shaders/PropertySheet.h"
#include "Runtime/gfxdevice/threaded/GfxDeviceClient.h"
#include "Runtime/gfxdevice/threaded/GfxDeviceWorker.h"
#include "Tests/Runtime/gfxdevice/TwoBoneSkin.h"
#include "Tests/Runtime/gfxdevice/opengles/GLCallLog.h"
#include "Tests/Support/GLES20TestDevice.h"
#include "Tests/Support/GLES30TestDevice.h"

namespace threaded_device_scene_tests
{
// The side of the back buffer in pixels. A full capture is 64 * 64 * 4 = 16384 bytes, and pixel
// (x, y) starts at byte (y * 64 + x) * 4.
constexpr int kSize = 64;
// Matrices here keep their translation in elements 12 to 14, as the scale and shift matrices
// further down show.
const float kIdentity[16] = {1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1};

// What one scene leaves behind: Finish fills it and ExpectSameDrawing compares two of them, one
// per device mode.
struct SceneResult
{
    // Four bytes per pixel, in the order red, green, blue, alpha.
    std::vector<uint8_t> pixels;
    GfxDeviceStats stats;
};

// Gives each scene the same start. The counters go back to zero before anything is drawn, and the
// identity matrices let scenes write their vertices straight in clip space, -1 to 1. The grey
// clear is also a marker: 0.25 * 255 = 63.75 is stored as 64, the value RunDirect looks for to
// find pixels no scene has touched.
void Begin(GfxDevice& device)
{
    device.ResetFrameStats();
    device.SetProjectionMatrix(kIdentity);
    device.SetViewMatrix(kIdentity);
    device.SetWorldMatrix(kIdentity);
    const float grey[4] = {0.25f, 0.25f, 0.25f, 1.0f};
    device.Clear(kGfxClearColor | kGfxClearDepth, grey, 1.0f, 0);
}

void SetColor(GfxDevice& device, float r, float g, float b, float a)
{
    const float color[4] = {r, g, b, a};
    device.SetColor(color);
}

// A triangle covering the centre, positions only, in a device buffer.
VBO* MakeTriangle(GfxDevice& device)
{
    // Static, like the indices below, so the memory the data points to outlives this call,
    // whichever thread reads it.
    static const float positions[9] = {-0.8f, -0.8f, 0.0f, 0.8f, -0.8f, 0.0f, 0.0f, 0.8f, 0.0f};
    VertexBufferData data;
    data.channels[kShaderChannelVertex] = {0, 0, 0, 3};
    data.streams[0].channelMask = 1u << kShaderChannelVertex;
    // Three floats of four bytes per position, tightly packed; nine floats make three vertices.
    data.streams[0].stride = 12;
    data.buffer = reinterpret_cast<const uint8_t*>(positions);
    data.bufferSize = sizeof(positions);
    data.vertexCount = 3;
    VBO* vbo = device.CreateVBO();
    vbo->UpdateVertexData(data);
    static const uint16_t indices[3] = {0, 1, 2};
    vbo->UpdateIndexData({indices, 3});
    return vbo;
}

// The buffer the two-bone skin lands in: four vertices of position and normal in a dynamic
// stream. Its size travels with the data, which the stream copies.
VBO* MakeSkinTarget(GfxDevice& device)
{
    static const std::vector<uint8_t> zeros(4 * 24, 0);
    VertexBufferData data;
    data.channels[kShaderChannelVertex] = {0, 0, 0, 3};
    // The normal follows the 12 bytes of position, which gives the stride of 24 and the 4 * 24 =
    // 96 bytes of zeros.
    data.channels[kShaderChannelNormal] = {0, 12, 0, 3};
    // One bit per channel, as in MakeTriangle; the literal 3 relies on position and normal being
    // channels 0 and 1.
    data.streams[0].channelMask = 3;
    data.streams[0].stride = 24;
    data.buffer = zeros.data();
    data.bufferSize = static_cast<int32_t>(zeros.size());
    data.vertexCount = 4;
    VBO* vbo = device.CreateVBO();
    // The mode is set before the first upload, so the stream is already dynamic when its data
    // arrives.
    vbo->SetVertexStreamMode(0, kStreamModeDynamic);
    vbo->UpdateVertexData(data);
    return vbo;
}

// Binds positions and no vertex colours, so geometry drawn with these bindings takes its colour
// from SetColor.
ChannelBindings PositionBindings()
{
    ChannelBindings bindings;
    bindings.Bind(kShaderChannelVertex, 1);
    return bindings;
}

// The simplest scene, and one whose exact result is known: one draw call, one triangle, and a blue
// pixel at the centre. TriangleIsBlueAtTheCentreInBothModes checks those values, so a change here
// has to be matched there.
void TriangleScene(GfxDevice& device)
{
    Begin(device);
    SetColor(device, 0, 0, 1, 1);
    VBO* vbo = MakeTriangle(device);
    vbo->DrawVBO(PositionBindings(), 0, 3, kPrimitiveTriangles, 0, 3);
    device.DeleteVBO(vbo);
}

// The corner depths of -0.5, 0 and 0.5 stay well inside the fog range of -1 to 1, so the quad is
// never fully fogged or fog free. At depth 0 the linear factor is (1 - 0) / (1 - -1) = 0.5, an
// even mix of the green quad and the fog colour.
void FogScene(GfxDevice& device)
{
    Begin(device);
    GfxFogParams fog;
    fog.mode = kFogLinear;
    fog.color[0] = 1.0f;
    fog.color[3] = 1.0f;
    fog.start = -1.0f;
    fog.end = 1.0f;
    device.EnableFog(fog);
    SetColor(device, 0, 1, 0, 1);
    device.ImmediateBegin(kPrimitiveQuads);
    device.ImmediateVertex(-1, -1, -0.5f);
    device.ImmediateVertex(1, -1, 0.0f);
    device.ImmediateVertex(1, 1, 0.5f);
    device.ImmediateVertex(-1, 1, 0.0f);
    device.ImmediateEnd();
    device.DisableFog();
}

// Two quads inside one begin and end pair, with the colour changed between them: the left half
// comes out red, the right half blue. The colour is set before the four corners it applies to.
void ImmediateQuadsScene(GfxDevice& device)
{
    Begin(device);
    device.ImmediateBegin(kPrimitiveQuads);
    const float quads[2][4][2] = {{{-1, -1}, {0, -1}, {0, 1}, {-1, 1}}, {{0, -1}, {1, -1}, {1, 1}, {0, 1}}};
    for (int quad = 0; quad < 2; ++quad)
    {
        device.ImmediateColor(quad == 0 ? 1.0f : 0.0f, 0.0f, quad == 1 ? 1.0f : 0.0f, 1.0f);
        for (const auto& corner : quads[quad])
            device.ImmediateVertex(corner[0], corner[1], 0.0f);
    }
    device.ImmediateEnd();
}

// A strip of two triangles through the dynamic buffer, drawn twice from one chunk.
void DynamicStripScene(GfxDevice& device)
{
    Begin(device);
    SetColor(device, 1, 1, 0, 1);
    DynamicVBO& dynamic = device.GetDynamicVBO();
    void* vertices = nullptr;
    void* indices = nullptr;
    // Asks for four vertices and no indices, since a strip takes its order from the vertices. An
    // ASSERT returns from this scene function alone; the caller carries on and still captures the
    // frame.
    ASSERT_TRUE(dynamic.GetChunk(1u << kShaderChannelVertex, 4, 0, DynamicVBO::kDrawTriangleStrip, &vertices,
                                 &indices));
    const float strip[12] = {-0.5f, -0.5f, 0, 0.5f, -0.5f, 0, -0.5f, 0.5f, 0, 0.5f, 0.5f, 0};
    memcpy(vertices, strip, sizeof(strip));
    // The chunk is filled first, then released with the counts really written, and drawn only
    // after that.
    dynamic.ReleaseChunk(4, 0);
    dynamic.DrawChunk(PositionBindings());
    // The second draw covers the same pixels, so it shows up in the statistics rather than in the
    // picture.
    dynamic.DrawChunk(PositionBindings());
}

// Indexed triangles through the dynamic buffer.
void DynamicIndexedScene(GfxDevice& device)
{
    Begin(device);
    SetColor(device, 0, 1, 1, 1);
    DynamicVBO& dynamic = device.GetDynamicVBO();
    void* vertices = nullptr;
    void* indices = nullptr;
    ASSERT_TRUE(dynamic.GetChunk(1u << kShaderChannelVertex, 4, 6, DynamicVBO::kDrawIndexedTriangles, &vertices,
                                 &indices));
    const float quad[12] = {-0.9f, -0.9f, 0, 0.2f, -0.9f, 0, -0.9f, 0.2f, 0, 0.2f, 0.2f, 0};
    // The triangles share the edge between vertices 1 and 2. Listing the second one as 2, 1, 3
    // keeps both counter-clockwise.
    const uint16_t order[6] = {0, 1, 2, 2, 1, 3};
    memcpy(vertices, quad, sizeof(quad));
    memcpy(indices, order, sizeof(order));
    dynamic.ReleaseChunk(4, 6);
    dynamic.DrawChunk(PositionBindings());
}

// The two-bone skin into a buffer, its result drawn as points' triangle fan of positions.
void CpuSkinningScene(GfxDevice& device)
{
    Begin(device);
    TwoBoneSkin skin;
    VBO* destination = MakeSkinTarget(device);
    static const uint16_t strip[4] = {0, 1, 2, 3};
    destination->UpdateIndexData({strip, 4});
    // The skinning has to be closed by EndSkinning before the draw below, which reads the
    // positions it wrote into the destination buffer.
    device.BeginSkinning(1);
    ASSERT_TRUE(device.SkinMesh(skin.Record(), destination));
    device.EndSkinning();
    // The skinned positions lie far outside the view; scale them down so they land inside.
    const float scale[16] = {0.1f, 0, 0, 0, 0, 0.1f, 0, 0, 0, 0, 0.1f, 0, -0.3f, -0.5f, 0, 1};
    device.SetWorldMatrix(scale);
    SetColor(device, 1, 0, 1, 1);
    ChannelBindings bindings;
    bindings.Bind(kShaderChannelVertex, 1);
    destination->DrawVBO(bindings, 0, 4, kPrimitiveTriangleStrip, 0, 4);
    // The skin's source data is the caller's until the render thread is done with it.
    device.WaitOnCPUFence(device.InsertCPUFence());
    device.DeleteVBO(destination);
}

// Draws into a render texture, reads it back, then shows the read pixels are what was drawn.
void RenderTextureScene(GfxDevice& device)
{
    Begin(device);
    const TextureID texture = device.CreateTextureID();
    RenderSurfaceHandle color = device.CreateRenderColorSurface(texture, kSize, kSize, 1, 2, 0, 0);
    RenderSurfaceHandle depth = device.CreateRenderDepthSurface(0, kSize, kSize, 1, 2, 2, 0);
    device.SetRenderTargets(1, &color, depth, 0, 0);
    const float green[4] = {0, 1, 0, 1};
    device.Clear(kGfxClearColor | kGfxClearDepth, green, 1.0f, 0);
    SetColor(device, 1, 0, 0, 1);
    device.ImmediateBegin(kPrimitiveTriangles);
    // This triangle covers the lower left half of the target in red and leaves the green clear in
    // the upper right half.
    device.ImmediateVertex(-1, -1, 0);
    device.ImmediateVertex(1, -1, 0);
    device.ImmediateVertex(-1, 1, 0);
    device.ImmediateEnd();
    std::vector<uint8_t> readBack(kSize * kSize * 4, 0);
    // Reads the target that is bound now, so it has to come before the switch to the back buffer.
    // The bytes are needed as soon as it returns, by the upload and the colour test below.
    ASSERT_TRUE(device.CaptureScreenshot(0, 0, kSize, kSize, readBack.data()));
    RenderSurfaceHandle backColor = device.GetBackBufferColorSurface();
    device.SetRenderTargets(1, &backColor, device.GetBackBufferDepthSurface(), 0, 0);
    const TextureID shown = device.CreateTextureID();
    device.UploadTexture2D(shown, 2, readBack.data(), static_cast<int>(readBack.size()), kSize, kSize, kTexFormatRGBA32,
                           1, 0, 0, 0, 0, 0);
    // The surfaces go once they are no longer bound, and before the texture name behind the colour
    // surface is freed.
    device.DestroyRenderSurface(color);
    device.DestroyRenderSurface(depth);
    device.FreeTextureID(texture);
    device.DeleteTexture(shown);
    device.FreeTextureID(shown);
    // What the render texture held, drawn as immediate points: one quad per differing half.
    const bool lowerLeftRed = readBack[(4 * kSize + 4) * 4] == 255 && readBack[(4 * kSize + 4) * 4 + 1] == 0;
    SetColor(device, 0, lowerLeftRed ? 1.0f : 0.0f, 0, 1);
    device.ImmediateBegin(kPrimitiveTriangles);
    device.ImmediateVertex(-1, -1, 0);
    device.ImmediateVertex(0, -1, 0);
    device.ImmediateVertex(-1, 0, 0);
    device.ImmediateEnd();
}

// An RGBA upload of a large block: 1 MiB streams through a 64 KiB ring.
void LargeUploadScene(GfxDevice& device)
{
    Begin(device);
    const TextureID texture = device.CreateTextureID();
    // 512 * 512 * 4 = 1048576 bytes, sixteen times the small ring, so the data cannot sit in that
    // ring all at once.
    std::vector<uint8_t> pixels(512 * 512 * 4);
    for (size_t i = 0; i < pixels.size(); ++i)
        pixels[i] = static_cast<uint8_t>(i * 7);
    device.UploadTexture2D(texture, 2, pixels.data(), static_cast<int>(pixels.size()), 512, 512, kTexFormatRGBA32, 1, 0,
                           0, 0, 0, 0);
    device.DeleteTexture(texture);
    device.FreeTextureID(texture);
    SetColor(device, 0.5f, 0.25f, 1, 1);
    // An ordinary draw after the upload shows that the commands behind the large block still
    // arrive intact.
    VBO* vbo = MakeTriangle(device);
    vbo->DrawVBO(PositionBindings(), 0, 3, kPrimitiveTriangles, 0, 3);
    device.DeleteVBO(vbo);
}

// A white ARGB32 texture modulated by the colour (1, 0.5, 0, 1) in fixed function.
void FixedFunctionTextureScene(GfxDevice& device)
{
    Begin(device);
    const TextureID texture = device.CreateTextureID();
    const uint8_t whiteARGB[4 * 4] = {255, 255, 255, 255, 255, 255, 255, 255,
                                      255, 255, 255, 255, 255, 255, 255, 255};
    device.UploadTexture2D(texture, 2, whiteARGB, sizeof(whiteARGB), 2, 2, kTexFormatARGB32, 1, 0, 0, 0, 0, 0);
    device.SetTextureParams(texture, 2, 0, 1, 1, false, 0);
    ShaderLab::PropertySheet sheet;
    // The sheet and the combiner stage both refer to the texture by this one id, which is how the
    // stage finds it.
    const int textureProperty = InternPropertyName("_ThreadedSceneTexture");
    sheet.SetTextureID(textureProperty, texture, 2, 2, 0.5f, 0.5f, 1, 1);
    TextureCombinerDesc stage;
    stage.textureNameId = textureProperty;
    // Packs one combiner into 32 bits: the texture as source in bits 16 to 23, the modulate
    // operation in bits 8 to 15, the previous colour in the low byte. In the first stage the
    // previous colour is the one given to SetColor, so the result is texture times colour, for
    // alpha as well.
    stage.colorCombiner = stage.alphaCombiner = 1u << 24 | static_cast<uint32_t>(kCombinerSourceTexture) << 16 |
                                                static_cast<uint32_t>(kCombinerModulate) << 8 |
                                                static_cast<uint32_t>(kCombinerSourcePrevious);
    TextureCombiners* combiners = device.CreateTextureCombiners(1, &stage, &sheet, 0);
    ASSERT_NE(combiners, nullptr);
    device.SetTextureCombiners(combiners, &sheet);
    SetColor(device, 1.0f, 0.5f, 0.0f, 1.0f);
    device.ImmediateBegin(kPrimitiveQuads);
    const float corners[4][2] = {{-0.5f, -0.5f}, {0.5f, -0.5f}, {0.5f, 0.5f}, {-0.5f, 0.5f}};
    for (const auto& corner : corners)
    {
        // Set before each vertex it belongs to. Every corner samples the middle of the white
        // texture, so filtering and wrapping cannot alter the result.
        device.ImmediateTexCoordAll(0.5f, 0.5f, 0.0f);
        device.ImmediateVertex(corner[0], corner[1], 0.0f);
    }
    device.ImmediateEnd();
    // The combiners are made from the sheet's slot on the render thread: both go after it is done.
    device.WaitOnCPUFence(device.InsertCPUFence());
    device.DeleteTextureCombiners(combiners);
    device.DeleteTexture(texture);
    device.FreeTextureID(texture);
    // A second wait, for the deletions just issued, so no queued work is left when the sheet goes
    // out of scope.
    device.WaitOnCPUFence(device.InsertCPUFence());
}

// Three quads batched into one draw from the dynamic buffer.
void DynamicBatchingScene(GfxDevice& device)
{
    Begin(device);
    std::vector<float> vertices;
    for (int corner = 0; corner < 4; ++corner)
    {
        // Corners 1 and 2 form the right edge, 2 and 3 the top, giving a quad 0.25 wide and 1
        // high.
        const float x = corner == 1 || corner == 2 ? 1.0f / 4.0f : 0.0f;
        const float y = corner >= 2 ? 1.0f : 0.0f;
        for (float value : {x, y, 0.0f})
            vertices.push_back(value);
    }
    VertexBufferData quad;
    quad.channels[kShaderChannelVertex] = {0, 0, 0, 3};
    quad.streams[0].channelMask = 1u << kShaderChannelVertex;
    quad.streams[0].stride = 12;
    quad.buffer = reinterpret_cast<const uint8_t*>(vertices.data());
    quad.bufferSize = static_cast<int32_t>(vertices.size() * sizeof(float));
    quad.vertexCount = 4;
    const uint16_t quadIndices[4] = {0, 1, 2, 3};
    const float toClip[16] = {6, 0, 0, 0, 0, 1.5f, 0, 0, 0, 0, 1, 0, -1, -0.75f, 0, 1};
    device.SetViewMatrix(toClip);
    SetColor(device, 0, 0, 1, 1);
    // Room for the whole batch: three meshes of four vertices and four indices make 12 of each.
    device.BeginDynamicBatching(PositionBindings(), quad.streams[0].channelMask, 12, 12, kPrimitiveQuads);
    for (int mesh = 0; mesh < 3; ++mesh)
    {
        // The division is in floats, giving shifts of 0, 0.333 and 0.667; integers would give 0
        // each time. Each mesh brings its own matrix yet shares one draw, so the shift has to be
        // applied to the vertices as they are batched.
        const float shift[16] = {1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1, 0, mesh / 3.0f, 0, 0, 1};
        device.DynamicBatchMesh(shift, quad, 0, 4, quadIndices, 0, 4);
    }
    device.EndDynamicBatching(0);
    // The meshes are the caller's memory until the render thread has batched them.
    device.WaitOnCPUFence(device.InsertCPUFence());
}

// The two-bone skin on the GPU where the device skins there (transform feedback), else on the CPU.
void GpuSkinningScene(GfxDevice& device)
{
    Begin(device);
    TwoBoneSkin skin;
    VBO* destination = MakeSkinTarget(device);
    static const uint16_t strip[4] = {0, 1, 2, 3};
    destination->UpdateIndexData({strip, 4});
    GPUSkinningInfo* info = device.CreateGPUSkinningInfo();
    // A null info means the device does not skin on the GPU, and the scene takes the CPU route
    // instead. Both routes write the same destination buffer, so the drawing below does not depend
    // on which one ran.
    if (info != nullptr)
    {
        TwoBoneSkin::Describe(*info, destination);
        device.UpdateSkinSourceData(info, skin.vertices, skin.influences, true);
        device.UpdateSkinBonePoses(info, 2, &skin.bones[0][0]);
        device.SkinOnGPU(info, false);
        device.SkinOnGPU(info, true);
    }
    else
    {
        device.BeginSkinning(1);
        device.SkinMesh(skin.Record(), destination);
        device.EndSkinning();
    }
    const float scale[16] = {0.1f, 0, 0, 0, 0, 0.1f, 0, 0, 0, 0, 0.1f, 0, -0.3f, -0.5f, 0, 1};
    device.SetWorldMatrix(scale);
    SetColor(device, 0, 1, 0, 1);
    ChannelBindings bindings;
    bindings.Bind(kShaderChannelVertex, 1);
    destination->DrawVBO(bindings, 0, 4, kPrimitiveTriangleStrip, 0, 4);
    // The skin lives on this function's stack, so the render thread must be finished with it
    // before the scene returns.
    device.WaitOnCPUFence(device.InsertCPUFence());
    device.DeleteGPUSkinningInfo(info);
    device.DeleteVBO(destination);
}

// Shows what a readback of the current target found at its centre as a quad of that colour.
void ShowCentreOfCurrentTarget(GfxDevice& device, int width, int height)
{
    std::vector<uint8_t> pixels(static_cast<size_t>(width) * height * 3, 0);
    ImageReference image;
    image.format = kTexFormatRGB24;
    image.width = width;
    image.height = height;
    image.rowBytes = width * 3;
    image.data = pixels.data();
    // Has to run before the targets are switched, as it reads the one bound at this moment.
    ASSERT_TRUE(device.ReadbackImage(image, 0, 0, width, height, 0, 0));
    // Three bytes per pixel here. For a 32 by 32 target this is (16 * 32 + 16) * 3 = 1584.
    const size_t centre = (static_cast<size_t>(height / 2) * width + width / 2) * 3;
    RenderSurfaceHandle backColor = device.GetBackBufferColorSurface();
    device.SetRenderTargets(1, &backColor, device.GetBackBufferDepthSurface(), 0, 0);
    // The target just read is smaller than the back buffer, so the viewport is set to the full
    // size for the quad.
    device.SetViewport(0, 0, kSize, kSize);
    device.ImmediateBegin(kPrimitiveQuads);
    device.ImmediateColor(pixels[centre] / 255.0f, pixels[centre + 1] / 255.0f, pixels[centre + 2] / 255.0f, 1);
    device.ImmediateVertex(0.2f, 0.2f, 0);
    device.ImmediateVertex(0.9f, 0.2f, 0);
    device.ImmediateVertex(0.9f, 0.9f, 0);
    device.ImmediateVertex(0.2f, 0.9f, 0);
    device.ImmediateEnd();
}

// A 4-sample target resolved into a plain one.
void MultisampleResolveScene(GfxDevice& device)
{
    Begin(device);
    const TextureID sampledTexture = device.CreateTextureID();
    const TextureID texture = device.CreateTextureID();
    RenderSurfaceHandle noDepth = device.CreateRenderDepthSurface(0, 32, 32, 1, 2, 0, 0);
    RenderSurfaceHandle multisampled = device.CreateRenderColorSurface(sampledTexture, 32, 32, 4, 2, 0, 0);
    RenderSurfaceHandle resolved = device.CreateRenderColorSurface(texture, 32, 32, 1, 2, 0, 0);
    device.SetRenderTargets(1, &multisampled, noDepth, 0, -1);
    const float cyan[4] = {0, 1, 1, 1};
    device.Clear(kGfxClearColor, cyan, 1.0f, 0);
    // The plain target is never cleared or drawn by this scene, so the cyan read from it can only
    // have come through the resolve.
    device.ResolveColorSurface(multisampled, resolved);
    // Bound for the readback in ShowCentreOfCurrentTarget, not for drawing.
    device.SetRenderTargets(1, &resolved, noDepth, 0, -1);
    ShowCentreOfCurrentTarget(device, 32, 32);
    device.DestroyRenderSurface(multisampled);
    device.DestroyRenderSurface(noDepth);
    device.DestroyRenderSurface(resolved);
    device.FreeTextureID(texture);
    device.FreeTextureID(sampledTexture);
}

// The back buffer grabbed into a render texture.
void GrabScene(GfxDevice& device)
{
    Begin(device);
    const float orange[4] = {1, 0.5f, 0, 1};
    device.Clear(kGfxClearColor, orange, 1.0f, 0);
    const TextureID texture = device.CreateTextureID();
    RenderSurfaceHandle grabbed = device.CreateRenderColorSurface(texture, 16, 16, 1, 2, 0, 0);
    // Takes the middle of the back buffer: 24 pixels in, 16 across, 24 left over, 64 in all.
    device.GrabIntoRenderTexture(grabbed, {}, 24, 24, 16, 16);
    const float grey[4] = {0.25f, 0.25f, 0.25f, 1.0f};
    // Wipes the orange from the back buffer, so that colour can now only come from the grabbed
    // copy.
    device.Clear(kGfxClearColor, grey, 1.0f, 0);
    device.SetRenderTargets(1, &grabbed, {}, 0, 0);
    ShowCentreOfCurrentTarget(device, 16, 16);
    device.DestroyRenderSurface(grabbed);
    device.FreeTextureID(texture);
}

struct Scene
{
    const char* name;
    std::function<void(GfxDevice&)> draw;
};

// The position in this table ties the two runs together: RunDirect stores its results in this
// order and CompareThreaded looks them up by the same index.
const Scene kScenes[] = {
    {"Triangle", TriangleScene},
    {"LinearFog", FogScene},
    {"ImmediateQuads", ImmediateQuadsScene},
    {"DynamicStrip", DynamicStripScene},
    {"DynamicIndexed", DynamicIndexedScene},
    {"CpuSkinning", CpuSkinningScene},
    {"RenderTexture", RenderTextureScene},
    {"LargeUpload", LargeUploadScene},
    {"FixedFunctionTexture", FixedFunctionTextureScene},
    {"DynamicBatching", DynamicBatchingScene},
    {"GpuSkinning", GpuSkinningScene},
    {"MultisampleResolve", MultisampleResolveScene},
    {"Grab", GrabScene},
};

// Takes the picture first and the counters after it, for either kind of device. The scene must
// have left the back buffer bound.
SceneResult Finish(GfxDevice& device)
{
    SceneResult result;
    result.pixels.assign(kSize * kSize * 4, 0);
    EXPECT_TRUE(device.CaptureScreenshot(0, 0, kSize, kSize, result.pixels.data()));
    device.SynchronizeStats();
    // The cast gives null for a direct device, whose counters are current after the single call
    // above.
    if (GfxDeviceClient* client = dynamic_cast<GfxDeviceClient*>(&device))
    {
        // The client reports the previous synchronisation: take this one's.
        client->WaitOnCPUFence(client->InsertCPUFence());
        // The fence makes sure the render thread has handled the first synchronisation; this
        // second call then hands over its numbers.
        client->SynchronizeStats();
    }
    result.stats = device.GetLiveFrameStats();
    return result;
}

// Uses expectations that do not stop, so one run reports each difference in a scene. A counter
// that is not listed here is not compared.
void ExpectSameDrawing(const SceneResult& direct, const SceneResult& threaded, const std::string& name)
{
    EXPECT_TRUE(direct.pixels == threaded.pixels) << name << ": the captures differ";
    EXPECT_EQ(direct.stats.drawCalls, threaded.stats.drawCalls) << name;
    EXPECT_EQ(direct.stats.triangles, threaded.stats.triangles) << name;
    EXPECT_EQ(direct.stats.vertices, threaded.stats.vertices) << name;
    EXPECT_EQ(direct.stats.batches, threaded.stats.batches) << name;
    EXPECT_EQ(direct.stats.batchedDrawCalls, threaded.stats.batchedDrawCalls) << name;
    EXPECT_EQ(direct.stats.renderTargetChanges, threaded.stats.renderTargetChanges) << name;
}

// Produces the reference results, with a new device for each scene so no state carries over. The
// return is either one result per scene or nothing: an empty vector tells the caller that no
// context could be made.
template <class TestDevice> std::vector<SceneResult> RunDirect()
{
    std::vector<SceneResult> results;
    for (const Scene& scene : kScenes)
    {
        TestDevice gles;
        std::string error;
        if (!gles.Create(kSize, kSize, error))
            return {};
        scene.draw(gles.Gfx());
        results.push_back(Finish(gles.Gfx()));
        // Every scene draws something over the grey it clears to.
        const std::vector<uint8_t>& pixels = results.back().pixels;
        size_t grey = 0;
        for (size_t i = 0; i < pixels.size(); i += 4)
            grey += pixels[i] == 64 && pixels[i + 1] == 64 && pixels[i + 2] == 64 ? 1 : 0;
        // Fails if all 4096 pixels are still grey. Without it, two devices that both drew nothing
        // would match and pass.
        EXPECT_LT(grey, pixels.size() / 4) << scene.name << " draws nothing";
        EXPECT_GT(results.back().stats.drawCalls, 0) << scene.name;
    }
    return results;
}

template <class TestDevice> void CompareThreaded(uint32_t ringSize)
{
    const std::vector<SceneResult> direct = RunDirect<TestDevice>();
    if (direct.empty())
        GTEST_SKIP() << "no OpenGL ES context";
    for (size_t i = 0; i < std::size(kScenes); ++i)
    {
        TestDevice gles;
        std::string error;
        // The direct devices have already worked by now, so a threaded device that cannot be made
        // is a failure here, not a reason to skip.
        ASSERT_TRUE(gles.CreateThreaded(kSize, kSize, ringSize, error)) << error;
        ASSERT_NE(gles.Client(), nullptr);
        // Starts after the device exists, so calls made while creating it are not held against the
        // main thread.
        GLCallLog log;
        kScenes[i].draw(gles.Gfx());
        const SceneResult threaded = Finish(gles.Gfx());
        EXPECT_EQ(log.CountOnThread(std::this_thread::get_id()), 0)
            << kScenes[i].name << ": GL calls on the main thread";
        // Gives the zero above its meaning: calls were recorded, just none of them from this
        // thread.
        EXPECT_GT(log.Calls().size(), 0u) << kScenes[i].name;
        ExpectSameDrawing(direct[i], threaded, kScenes[i].name);
    }
}

TEST(ThreadedDeviceScenes, OpenGLES20DefaultRing)
{
    // A ring size of 0 asks for the default.
    CompareThreaded<GLES20TestDevice>(0);
}

TEST(ThreadedDeviceScenes, OpenGLES20SmallRing)
{
    // With 65536 bytes, LargeUploadScene pushes sixteen times the ring's size through it.
    CompareThreaded<GLES20TestDevice>(64 * 1024);
}

TEST(ThreadedDeviceScenes, OpenGLES30DefaultRing)
{
    CompareThreaded<GLES30TestDevice>(0);
}

TEST(ThreadedDeviceScenes, OpenGLES30SmallRing)
{
    CompareThreaded<GLES30TestDevice>(64 * 1024);
}

TEST(ThreadedDeviceCreation, ThreadedClientOwnsNoContextOnTheMainThread)
{
    GLES20TestDevice gles;
    std::string error;
    if (!gles.CreateThreaded(kSize, kSize, 0, error))
        GTEST_SKIP() << error;
    ASSERT_NE(gles.Client(), nullptr);
    // Position 0 means the creation text begins with this line, not merely contains it.
    EXPECT_EQ(gles.CreationText().find("GfxDevice: creating device client; threaded=1\n"), 0u)
        << gles.CreationText();
    EXPECT_EQ(GetGfxThreadingMode(), 1);
    // EGL tracks the current context per thread, so this speaks for the calling thread only.
    EXPECT_EQ(eglGetCurrentContext(), EGL_NO_CONTEXT);
    EXPECT_EQ(&GetGfxDevice(), gles.Client());
    EXPECT_EQ(gles.Client()->GetRenderer(), kGfxRendererOpenGLES20);
    EXPECT_EQ(gles.Client()->GetPresentMode(), 1);
    // Ownership moves the context to this thread and back.
    gles.Client()->AcquireThreadOwnership();
    EXPECT_NE(eglGetCurrentContext(), EGL_NO_CONTEXT);
    // Acquire and release go in pairs: EGL allows a context to be current on one thread at a time,
    // so the render thread cannot use it until this thread lets go.
    gles.Client()->ReleaseThreadOwnership();
    EXPECT_EQ(eglGetCurrentContext(), EGL_NO_CONTEXT);
}
} // namespace threaded_device_scene_tests

namespace threaded_device_scene_tests
{
// Checks real values instead of comparing the modes, which catches a mistake that both would
// share. The centre is byte (32 * 64 + 32) * 4 = 8320. The single draw call also shows that the
// clear and the capture are not counted as draws.
TEST(ThreadedDeviceScenes, TriangleIsBlueAtTheCentreInBothModes)
{
    for (bool threaded : {false, true})
    {
        GLES20TestDevice gles;
        std::string error;
        const bool made = threaded ? gles.CreateThreaded(kSize, kSize, 0, error) : gles.Create(kSize, kSize, error);
        if (!made)
            GTEST_SKIP() << error;
        TriangleScene(gles.Gfx());
        const SceneResult result = Finish(gles.Gfx());
        const size_t centre = (32 * kSize + 32) * 4;
        EXPECT_EQ(std::vector<uint8_t>(result.pixels.begin() + centre, result.pixels.begin() + centre + 4),
                  (std::vector<uint8_t>{0, 0, 255, 255}))
            << (threaded ? "threaded" : "direct");
        EXPECT_EQ(result.stats.drawCalls, 1);
        EXPECT_EQ(result.stats.triangles, 1);
    }
}

TEST(ThreadedDeviceScenes, TextureModulatedByTheColourInBothModes)
{
    for (bool threaded : {false, true})
    {
        GLES20TestDevice gles;
        std::string error;
        const bool made = threaded ? gles.CreateThreaded(kSize, kSize, 0, error) : gles.Create(kSize, kSize, error);
        if (!made)
            GTEST_SKIP() << error;
        FixedFunctionTextureScene(gles.Gfx());
        const SceneResult result = Finish(gles.Gfx());
        const size_t centre = (32 * kSize + 32) * 4;
        const std::vector<uint8_t> pixel(result.pixels.begin() + centre, result.pixels.begin() + centre + 4);
        EXPECT_EQ(pixel[0], 255) << (threaded ? "threaded" : "direct");
        // Half of 255 is 127.5, which may be stored as 127 or 128, hence the tolerance of one.
        EXPECT_NEAR(pixel[1], 128, 1);
        EXPECT_EQ(pixel[2], 0);
    }
}
} // namespace threaded_device_scene_tests
