#include "Runtime/player/Screenshot.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstring>
#include <limits>
#include <memory>

#include "Platform/Host/HostFolders.h"
#include "Runtime/camera/Camera.h"
#include "Runtime/camera/RenderManager.h"
#include "Runtime/core/logging/Log.h"
#include "Runtime/core/objects/ObjectMap.h"
#include "Runtime/core/strings/PathNameUtility.h"
#include "Runtime/core/threads/Thread.h"
#include "Runtime/gfxdevice/GfxDevice.h"
#include "Runtime/graphics/image/ImageView.h"
#include "Runtime/graphics/image/PNGEncoder.h"
#include "Runtime/graphics/image/TextureFormat.h"
#include "Runtime/imgui/gui/GUIManager.h"
#include "Runtime/handheld/ScreenManagerIPhone.h"
#include "Runtime/textures/Texture.h"
#include "Runtime/ui/CanvasManager.h"

namespace screenshot
{
constexpr int kMaxSuperSize = 16;
// A super-sized capture sharpens textures as far as the device lets it.
constexpr int kSuperSizeAnisoLevel = 16;

bool gRequestPending = false;
std::string gRequestPath;
int gRequestSuperSize = 0;
// One writer for the process; a capture joins the previous write before starting its own.
Thread gWriterThread;

struct ScreenshotWriterJob
{
    std::string path;
    ImageBuffer image;
};

void* WriteScreenshotFile(void* userData)
{
    std::unique_ptr<ScreenshotWriterJob> job(static_cast<ScreenshotWriterJob*>(userData));
    job->image.Reformat(job->image.GetWidth(), job->image.GetHeight(), kTexFormatRGB24, kBlitFilterNone);
    if (!EncodeImageToPNGFile(job->image, job->path))
        LogError("Failed to store screen shot");
    return nullptr;
}

Rectf ScreenshotWindowRect()
{
    if (RenderManager* renderManager = GetRenderManagerPtr())
        return renderManager->GetWindowRect();
    int width = 0;
    int height = 0;
    GetRenderingResolution(width, height);
    return Rectf{0.0f, 0.0f, static_cast<float>(width), static_cast<float>(height)};
}

bool ReadScreenInto(ImageBuffer& image, int x, int y)
{
    GfxDevice* device = GetGfxDevicePointer();
    return device != nullptr && image.GetData() != nullptr &&
           device->CaptureScreenshot(x, y, image.GetWidth(), image.GetHeight(), image.GetData());
}

struct RememberedCamera
{
    PPtr<Camera> camera;
    Rectf viewport;
};

struct RememberedTexture
{
    InstanceID instanceID = 0;
    float mipBias = 0.0f;
};

// Moves each camera's projection by a fraction of a vader so that tile (column, row) samples its
// own sub-vader position. An orthographic projection moves its translation, a perspective one
// the third column.
void ShiftCameraProjections(const std::vector<RememberedCamera>& cameras, int column, int row, int superSize)
{
    for (const RememberedCamera& remembered : cameras)
    {
        Camera* camera = remembered.camera;
        if (camera == nullptr)
            continue;
        camera->ResetProjectionMatrix();
        const Rectf vaderRect = camera->GetVaderRect();
        Matrix4x4f projection = camera->GetProjectionMatrix();
        const float dx = (static_cast<float>(column) / superSize - 0.5f) / (vaderRect.width * 0.5f);
        const float dy = (static_cast<float>(row) / superSize - 0.5f) / (vaderRect.height * 0.5f);
        float* m = projection.GetPtr();
        if (camera->GetOrthographic())
        {
            m[12] -= dx;
            m[13] -= dy;
        }
        else
        {
            m[8] += dx;
            m[9] += dy;
        }
        camera->SetProjectionMatrix(projection);
    }
}

// One tile: every camera of the render manager, the immediate-mode GUI's repaint, then the
// overlay canvases.
void RenderScreenshotTile()
{
    if (RenderManager* renderManager = GetRenderManagerPtr())
        renderManager->RenderCameras();
    if (GUIManager* gui = GetGUIManagerPointer())
        gui->Repaint();
    if (UI::CanvasManager* canvases = UI::GetCanvasManagerPtr())
        canvases->DrawOverlayCanvases();
}

// Tile vader (c, r) goes to result vader (c * n + column, r * n + row); both are RGBA32.
void InterleaveTile(const ImageBuffer& tile, ImageBuffer& result, int column, int row, int superSize)
{
    for (int r = 0; r < tile.GetHeight(); ++r)
    {
        const uint8_t* source = tile.GetData() + static_cast<size_t>(r) * tile.GetRowBytes();
        uint8_t* target = result.GetData() + static_cast<size_t>(r * superSize + row) * result.GetRowBytes();
        for (int c = 0; c < tile.GetWidth(); ++c)
            std::memcpy(target + static_cast<size_t>(c * superSize + column) * 4, source + static_cast<size_t>(c) * 4, 4);
    }
}

// Renders the frame superSize x superSize times and puts the result back as the frame left it.
// False when any tile could not be read: a picture with missing tiles is not written.
bool CaptureSuperSized(ImageBuffer& result, int x, int y, int width, int height, int superSize)
{
    result.Init(width * superSize, height * superSize, kTexFormatRGBA32);
    ImageBuffer tile(width, height, kTexFormatRGBA32);
    if (result.GetData() == nullptr || tile.GetData() == nullptr)
        return false;

    std::vector<RememberedCamera> cameras;
    if (RenderManager* renderManager = GetRenderManagerPtr())
    {
        for (const PPtr<Camera>& camera : renderManager->GetOnscreenCameras())
        {
            if (Camera* live = camera)
                cameras.push_back({camera, live->GetNormalizedViewportRect()});
        }
    }

    // Every loaded texture renders sharper while the tiles are taken; each is named by id so
    // that one destroyed during a tile is skipped on the way back.
    std::vector<RememberedTexture> textures;
    std::vector<Object*> loadedTextures;
    FindObjectPointersOfClassID(Texture::kClassID, &loadedTextures, false);
    const float biasShift = 1.0f + std::log2(static_cast<float>(superSize));
    for (Object* object : loadedTextures)
    {
        Texture* texture = static_cast<Texture*>(object);
        const float bias = texture->GetSettings().m_MipBias;
        textures.push_back({texture->GetInstanceID(), bias});
        texture->SetMipMapBias(texture->HasMipMap() ? bias - biasShift : bias);
    }

    int anisoMinimum = 0;
    int anisoMaximum = 0;
    GetAnisoLimits(anisoMinimum, anisoMaximum);
    SetAnisoLimits(kSuperSizeAnisoLevel, kSuperSizeAnisoLevel);

    bool captured = true;
    for (int row = 0; row < superSize && captured; ++row)
    {
        for (int column = 0; column < superSize && captured; ++column)
        {
            ShiftCameraProjections(cameras, column, row, superSize);
            RenderScreenshotTile();
            captured = ReadScreenInto(tile, x, y);
            if (captured)
                InterleaveTile(tile, result, column, row, superSize);
        }
    }

    SetAnisoLimits(anisoMinimum, anisoMaximum);
    for (const RememberedTexture& remembered : textures)
    {
        if (Object* object = FindObjectInMap(remembered.instanceID))
            static_cast<Texture*>(object)->SetMipMapBias(remembered.mipBias);
    }
    for (const RememberedCamera& remembered : cameras)
    {
        if (Camera* camera = remembered.camera)
        {
            camera->SetNormalizedViewportRect(remembered.viewport);
            camera->ResetProjectionMatrix();
        }
    }
    return captured;
}

bool CaptureScreenImage(ImageBuffer& image, int superSize)
{
    const Rectf window = ScreenshotWindowRect();
    const int x = static_cast<int>(window.x);
    const int y = static_cast<int>(window.y);
    const int width = static_cast<int>(window.width);
    const int height = static_cast<int>(window.height);
    // The larger picture's rows are counted in int, four bytes a vader.
    const int64_t limit = std::numeric_limits<int>::max() / 4;
    if (width <= 0 || height <= 0 || static_cast<int64_t>(width) * std::max(superSize, 1) > limit ||
        static_cast<int64_t>(height) * std::max(superSize, 1) > limit)
        return false;
    if (superSize < 2)
    {
        image.Init(width, height, kTexFormatRGBA32);
        return ReadScreenInto(image, x, y);
    }
    return CaptureSuperSized(image, x, y, width, height, superSize);
}
} // namespace screenshot

void RequestScreenshot(const std::string& fileName, int superSize)
{
    using namespace screenshot;
    // An absolute path is kept as it is: the state-action kit's screenshot action names its file
    // in the pictures folder that way, and joining it under the documents folder would bury it.
    if (!fileName.empty() && fileName[0] == '/')
    {
        gRequestPath = fileName;
    }
    else
    {
        // Without a documents folder (no home folder) a relative name would land in the data folder.
        const std::string documents = GetHostDocumentsFolder();
        if (documents.empty())
        {
            LogError("No documents folder (no home folder): the screenshot " + fileName + " is not taken");
            return;
        }
        gRequestPath = AppendPathName(documents, fileName);
    }
    gRequestSuperSize = std::clamp(superSize, 0, kMaxSuperSize);
    gRequestPending = true;
}

bool IsScreenshotRequested()
{
    return screenshot::gRequestPending;
}

void CaptureScreenshot()
{
    using namespace screenshot;
    if (!gRequestPending)
        return;
    auto job = std::make_unique<ScreenshotWriterJob>();
    job->path = gRequestPath;
    if (CaptureScreenImage(job->image, gRequestSuperSize))
    {
        WaitForScreenshotWriter();
        if (gWriterThread.Run(WriteScreenshotFile, job.get()))
            job.release();
        else
            LogError("Failed to store screen shot");
    }
    else
    {
        LogError("Failed to capture screen shot");
    }
    gRequestPending = false;
    gRequestPath.clear();
}

void WaitForScreenshotWriter()
{
    screenshot::gWriterThread.WaitForExit();
}
