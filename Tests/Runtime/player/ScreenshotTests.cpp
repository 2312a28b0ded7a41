#include <GLES2/gl2.h>
#include <gtest/gtest.h>
#include <png.h>

#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <optional>
#include <string>
#include <vector>

#include <unistd.h>

#include "Runtime/iphone/ScreenManagerIPhone.h"
#include "Runtime/core/objects/ObjectMap.h"
#include "Runtime/graphics/image/TextureFormat.h"
#include "Runtime/player/Screenshot.h"
#include "Runtime/textures/Texture2D.h"
#include "Tests/Support/ConsoleCapture.h"
#include "Tests/Support/GLES20TestDevice.h"
#include "Tests/Support/RecordingGfxDevice.h"

namespace screenshot_tests
{
constexpr int kScreenWidth = 64;
constexpr int kScreenHeight = 48;

struct ScreenshotFile
{
    bool ok = false;
    int width = 0;
    int height = 0;
    bool hasAlpha = false;
    std::vector<uint8_t> rgb; // top row first
};

ScreenshotFile ReadScreenshotFile(const std::filesystem::path& path)
{
    ScreenshotFile file;
    png_image image;
    std::memset(&image, 0, sizeof(image));
    image.version = PNG_IMAGE_VERSION;
    if (png_image_begin_read_from_file(&image, path.c_str()) == 0)
        return file;
    file.width = static_cast<int>(image.width);
    file.height = static_cast<int>(image.height);
    file.hasAlpha = (image.format & PNG_FORMAT_FLAG_ALPHA) != 0;
    image.format = PNG_FORMAT_RGB;
    file.rgb.resize(PNG_IMAGE_SIZE(image));
    file.ok = png_image_finish_read(&image, nullptr, file.rgb.data(), 0, nullptr) != 0;
    return file;
}

std::vector<uint8_t> ScreenshotRow(const ScreenshotFile& file, int row)
{
    const auto begin = file.rgb.begin() + static_cast<long>(row) * file.width * 3;
    return std::vector<uint8_t>(begin, begin + file.width * 3);
}

std::vector<uint8_t> SolidRow(int width, uint8_t r, uint8_t g, uint8_t b)
{
    std::vector<uint8_t> row;
    for (int i = 0; i < width; ++i)
        row.insert(row.end(), {r, g, b});
    return row;
}

// The colour the stand-in renders for the first, second, ... tile.
constexpr uint8_t kTileColours[4][3] = {{255, 0, 0}, {0, 255, 0}, {0, 0, 255}, {255, 255, 0}};

std::vector<uint8_t> AlternatingRow(int width, const uint8_t* even, const uint8_t* odd)
{
    std::vector<uint8_t> row;
    for (int i = 0; i < width; ++i)
        row.insert(row.end(), i % 2 == 0 ? even : odd, (i % 2 == 0 ? even : odd) + 3);
    return row;
}

// A stand-in for the rendering modules: cameras and textures by instance id, recording what the
// capture does to them.
struct StandInCamera
{
    int id = 0;
    bool exists = true;
    bool orthographic = false;
    Rectf viewport;
    std::vector<std::pair<float, float>> shifts; // projection elements 8, 9 (or 12, 13) per render
};

struct StandInTexture
{
    Texture2D* texture = nullptr;
    std::vector<float> biasesDuringRender;
};

struct RenderStandIn
{
    std::vector<StandInCamera> cameras;
    std::vector<StandInTexture> textures;
    std::vector<std::pair<int, int>> anisoDuringRender;
    int renders = 0;
    int guiRepaints = 0;
    // Destroys the second camera once this many renders happened.
    int destroySecondCameraAfter = -1;
};
RenderStandIn* gStandIn = nullptr;

StandInCamera* FindStandInCamera(int id)
{
    for (StandInCamera& camera : gStandIn->cameras)
    {
        if (camera.id == id && camera.exists)
            return &camera;
    }
    return nullptr;
}

ScreenshotRenderFunctions StandInRenderFunctions()
{
    ScreenshotRenderFunctions functions;
    functions.getWindowRect = [] { return Rectf{0, 0, kScreenWidth, kScreenHeight}; };
    functions.collectCameras = [](std::vector<int>& ids)
    {
        for (const StandInCamera& camera : gStandIn->cameras)
            ids.push_back(camera.id);
    };
    functions.getCameraViewportRect = [](int id, Rectf& rect)
    {
        StandInCamera* camera = FindStandInCamera(id);
        if (camera != nullptr)
            rect = camera->viewport;
        return camera != nullptr;
    };
    functions.setCameraViewportRect = [](int id, const Rectf& rect)
    {
        StandInCamera* camera = FindStandInCamera(id);
        if (camera != nullptr)
            camera->viewport = rect;
        return camera != nullptr;
    };
    functions.resetCameraMatrices = [](int id) { return FindStandInCamera(id) != nullptr; };
    functions.getCameraVaderRect = [](int id, Rectf& rect)
    {
        rect = Rectf{0, 0, kScreenWidth, kScreenHeight};
        return FindStandInCamera(id) != nullptr;
    };
    functions.getCameraProjection = [](int id, Matrix4x4f& projection, bool& orthographic)
    {
        StandInCamera* camera = FindStandInCamera(id);
        projection.SetIdentity();
        orthographic = camera != nullptr && camera->orthographic;
        return camera != nullptr;
    };
    functions.setCameraProjection = [](int id, const Matrix4x4f& projection)
    {
        StandInCamera* camera = FindStandInCamera(id);
        if (camera == nullptr)
            return false;
        const float* m = projection.GetPtr();
        camera->shifts.push_back(camera->orthographic ? std::make_pair(m[12], m[13]) : std::make_pair(m[8], m[9]));
        return true;
    };
    functions.renderCameras = []
    {
        ++gStandIn->renders;
        // Rendering may leave a camera's viewport changed; the capture puts it back.
        gStandIn->cameras[0].viewport = Rectf{0, 0, 1, 1};
        for (StandInTexture& texture : gStandIn->textures)
            texture.biasesDuringRender.push_back(texture.texture->GetSettings().m_MipBias);
        int anisoMinimum = 0;
        int anisoMaximum = 0;
        GetAnisoLimits(anisoMinimum, anisoMaximum);
        gStandIn->anisoDuringRender.emplace_back(anisoMinimum, anisoMaximum);
        if (gStandIn->renders == gStandIn->destroySecondCameraAfter)
            gStandIn->cameras[1].exists = false;
        // Each tile a colour of its own, so the interleaving shows in the file.
        const uint8_t* colour = kTileColours[gStandIn->renders - 1];
        glClearColor(colour[0] / 255.0f, colour[1] / 255.0f, colour[2] / 255.0f, 1);
        glClear(GL_COLOR_BUFFER_BIT);
    };
    functions.repaintGUI = [] { ++gStandIn->guiRepaints; };
    return functions;
}
} // namespace screenshot_tests

using namespace screenshot_tests;

// A 64 x 48 OpenGL ES 2.0 pbuffer as the back buffer, top half red, bottom half blue, as the host's rendering
// size; the Documents folder in a fresh data folder.
class ScreenshotTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        std::string error;
        if (!m_Device.Create(kScreenWidth, kScreenHeight, error, HeadlessGLContext::Target::Pbuffer))
            GTEST_SKIP() << error;
        glBindFramebuffer(GL_FRAMEBUFFER, m_Device.Context()->GetFramebuffer());
        glEnable(GL_SCISSOR_TEST);
        glScissor(0, kScreenHeight / 2, kScreenWidth, kScreenHeight / 2);
        glClearColor(1, 0, 0, 1);
        glClear(GL_COLOR_BUFFER_BIT);
        glScissor(0, 0, kScreenWidth, kScreenHeight / 2);
        glClearColor(0, 0, 1, 1);
        glClear(GL_COLOR_BUFFER_BIT);
        glDisable(GL_SCISSOR_TEST);

        GetRenderingResolution(m_SavedWidth, m_SavedHeight);
        SetCurrentRenderingSize(kScreenWidth, kScreenHeight);
        m_SavedFunctions = GetScreenshotRenderFunctions();
        SetScreenshotRenderFunctions(ScreenshotRenderFunctions());

        if (const char* value = std::getenv("XDG_DATA_HOME"))
            m_SavedDataHome = value;
        m_DataHome = std::filesystem::temp_directory_path() /
                     ("screenshot-tests-" + std::to_string(getpid()) + "-" +
                      ::testing::UnitTest::GetInstance()->current_test_info()->name());
        std::filesystem::remove_all(m_DataHome);
        setenv("XDG_DATA_HOME", m_DataHome.c_str(), 1);
        m_Armed = true;
    }

    void TearDown() override
    {
        if (!m_Armed)
            return;
        WaitForScreenshotWriter();
        SetScreenshotRenderFunctions(m_SavedFunctions);
        SetCurrentRenderingSize(m_SavedWidth, m_SavedHeight);
        if (m_SavedDataHome)
            setenv("XDG_DATA_HOME", m_SavedDataHome->c_str(), 1);
        else
            unsetenv("XDG_DATA_HOME");
        std::filesystem::remove_all(m_DataHome);
    }

    std::filesystem::path Documents() const { return m_DataHome / "brambleton" / "Documents"; }

    ScreenshotFile CaptureAndRead(const std::string& name, int superSize)
    {
        RequestScreenshot(name, superSize);
        EXPECT_TRUE(IsScreenshotRequested());
        CaptureScreenshot();
        EXPECT_FALSE(IsScreenshotRequested());
        WaitForScreenshotWriter();
        return ReadScreenshotFile(Documents() / name);
    }

    GLES20TestDevice m_Device;

private:
    bool m_Armed = false;
    int m_SavedWidth = 0;
    int m_SavedHeight = 0;
    ScreenshotRenderFunctions m_SavedFunctions;
    std::optional<std::string> m_SavedDataHome;
    std::filesystem::path m_DataHome;
};

TEST_F(ScreenshotTest, WritesAnRGBFileOfTheScreenTimesTheClampedSuperSize)
{
    struct Case
    {
        int superSize;
        int scale;
    };
    for (const Case c : {Case{-3, 1}, Case{0, 1}, Case{1, 1}, Case{2, 2}, Case{17, 16}})
    {
        SCOPED_TRACE(c.superSize);
        const ScreenshotFile file = CaptureAndRead("shot.png", c.superSize);
        ASSERT_TRUE(file.ok);
        EXPECT_EQ(file.width, kScreenWidth * c.scale);
        EXPECT_EQ(file.height, kScreenHeight * c.scale);
        EXPECT_FALSE(file.hasAlpha);
        EXPECT_EQ(ScreenshotRow(file, 0), SolidRow(file.width, 255, 0, 0));
        EXPECT_EQ(ScreenshotRow(file, file.height / 2 - 1), SolidRow(file.width, 255, 0, 0));
        EXPECT_EQ(ScreenshotRow(file, file.height / 2), SolidRow(file.width, 0, 0, 255));
        EXPECT_EQ(ScreenshotRow(file, file.height - 1), SolidRow(file.width, 0, 0, 255));
    }
}

TEST_F(ScreenshotTest, OnlyTheLastRequestBeforeThePresentIsCaptured)
{
    RequestScreenshot("first.png", 0);
    const ScreenshotFile second = CaptureAndRead("second.png", 0);
    EXPECT_TRUE(second.ok);
    EXPECT_FALSE(std::filesystem::exists(Documents() / "first.png"));
    // Without a request the present captures nothing.
    CaptureScreenshot();
    WaitForScreenshotWriter();
    EXPECT_EQ(std::distance(std::filesystem::directory_iterator(Documents()), {}), 1);
}

TEST_F(ScreenshotTest, AnAbsolutePathIsWrittenWhereItNames)
{
    const std::filesystem::path elsewhere = Documents().parent_path() / "Pictures";
    std::filesystem::create_directories(elsewhere);
    RequestScreenshot((elsewhere / "shot.png").string(), 0);
    CaptureScreenshot();
    WaitForScreenshotWriter();
    EXPECT_TRUE(ReadScreenshotFile(elsewhere / "shot.png").ok);
    EXPECT_FALSE(std::filesystem::exists(Documents() / "shot.png"));
}

TEST_F(ScreenshotTest, AFailedReadBackOrWriteIsLoggedAndDropsTheRequest)
{
    ConsoleCapture console;
    {
        ScopedRecordingGfxDevice failingDevice;
        RequestScreenshot("shot.png", 0);
        CaptureScreenshot();
    }
    EXPECT_NE(console.Text().find("Failed to capture screen shot"), std::string::npos);
    EXPECT_FALSE(IsScreenshotRequested());
    WaitForScreenshotWriter();
    EXPECT_FALSE(std::filesystem::exists(Documents() / "shot.png"));

    console.Clear();
    RequestScreenshot("no-such-folder/shot.png", 0);
    CaptureScreenshot();
    WaitForScreenshotWriter();
    EXPECT_NE(console.Text().find("Failed to store screen shot"), std::string::npos);
}

TEST_F(ScreenshotTest, SuperSizeShiftsEachCameraPerTileAndRestoresWhatItChanged)
{
    RenderStandIn standIn;
    standIn.cameras = {StandInCamera{3, true, false, Rectf{0.25f, 0.25f, 0.5f, 0.5f}, {}},
                       StandInCamera{5, true, true, Rectf{0, 0, 1, 1}, {}}};
    // Two loaded textures, one mip-mapped, and limits of (1, 9), all put back afterwards.
    int savedMinAniso = 0;
    int savedMaxAniso = 0;
    GetAnisoLimits(savedMinAniso, savedMaxAniso);
    SetAnisoLimits(1, 9);
    Texture2D* mipmapped = CreateObjectOfType<Texture2D>();
    Texture2D* plain = CreateObjectOfType<Texture2D>();
    ASSERT_TRUE(mipmapped->InitTexture(4, 4, kTexFormatRGBA32, kTextureInitMipMap));
    ASSERT_TRUE(plain->InitTexture(4, 4, kTexFormatRGBA32, 0));
    mipmapped->SetMipMapBias(0.5f);
    plain->SetMipMapBias(0.25f);
    standIn.textures = {StandInTexture{mipmapped, {}}, StandInTexture{plain, {}}};
    standIn.destroySecondCameraAfter = 2;
    gStandIn = &standIn;
    SetScreenshotRenderFunctions(StandInRenderFunctions());

    const ScreenshotFile file = CaptureAndRead("shot.png", 2);
    gStandIn = nullptr;
    ASSERT_TRUE(file.ok);
    EXPECT_EQ(file.width, 2 * kScreenWidth);
    EXPECT_EQ(file.height, 2 * kScreenHeight);
    // Tile (column i, row j) lands on the result vaders (2c + i, 2r + j); the file's first row is
    // the top stored row, from the second row of tiles.
    EXPECT_EQ(ScreenshotRow(file, 0), AlternatingRow(file.width, kTileColours[2], kTileColours[3]));
    EXPECT_EQ(ScreenshotRow(file, 1), AlternatingRow(file.width, kTileColours[0], kTileColours[1]));
    EXPECT_EQ(ScreenshotRow(file, file.height - 1), AlternatingRow(file.width, kTileColours[0], kTileColours[1]));

    const std::vector<std::pair<float, float>> perspectiveShifts{
        {-1.0f / 64, -1.0f / 48}, {0.0f, -1.0f / 48}, {-1.0f / 64, 0.0f}, {0.0f, 0.0f}};
    EXPECT_EQ(standIn.cameras[0].shifts, perspectiveShifts);
    // The orthographic camera moves its translation the other way, until it is destroyed.
    const std::vector<std::pair<float, float>> orthographicShifts{{1.0f / 64, 1.0f / 48}, {0.0f, 1.0f / 48}};
    EXPECT_EQ(standIn.cameras[1].shifts, orthographicShifts);
    EXPECT_EQ(standIn.renders, 4);
    EXPECT_EQ(standIn.guiRepaints, 4);

    EXPECT_EQ(standIn.cameras[0].viewport.x, 0.25f);
    EXPECT_EQ(standIn.cameras[0].viewport.y, 0.25f);
    EXPECT_EQ(standIn.cameras[0].viewport.width, 0.5f);
    EXPECT_EQ(standIn.cameras[0].viewport.height, 0.5f);
    // Mip-mapped textures are sharpened by 1 + log2(n) while rendering; every bias comes back.
    EXPECT_EQ(standIn.textures[0].biasesDuringRender, std::vector<float>(4, -1.5f));
    EXPECT_EQ(standIn.textures[1].biasesDuringRender, std::vector<float>(4, 0.25f));
    EXPECT_EQ(mipmapped->GetSettings().m_MipBias, 0.5f);
    EXPECT_EQ(plain->GetSettings().m_MipBias, 0.25f);
    const std::vector<std::pair<int, int>> sharpestAniso(4, {16, 16});
    EXPECT_EQ(standIn.anisoDuringRender, sharpestAniso);
    int anisoMinimum = 0;
    int anisoMaximum = 0;
    GetAnisoLimits(anisoMinimum, anisoMaximum);
    EXPECT_EQ(anisoMinimum, 1);
    EXPECT_EQ(anisoMaximum, 9);
    DestroySingleObject(mipmapped);
    DestroySingleObject(plain);
    SetAnisoLimits(savedMinAniso, savedMaxAniso);
}
