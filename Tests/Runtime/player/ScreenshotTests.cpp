/*
 * Drives the screenshot path end to end: a request is made, the capture reads the back buffer or
 * renders the cameras tile by tile, the writer stores a PNG, and the test decodes that file and
 * compares its rows. The fixture paints a known red and blue picture, points the data folder at a
 * temporary one, and puts the global sizes, window and environment back afterwards. For
 * super-sized captures a recorder drawn by the cameras notes the render state per tile and paints
 * a colour that shows where the tile's pixels end up. A file may be read after the writer has been
 * waited for, not before.
 */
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

#include "Runtime/camera/Camera.h"
#include "Runtime/camera/RenderManager.h"
#include "Runtime/core/gameobjects/DestroyObject.h"
#include "Runtime/core/gameobjects/GameObject.h"
#include "Runtime/core/objects/ObjectMap.h"
#include "Runtime/handheld/ScreenManagerIPhone.h"
#include "Runtime/graphics/image/TextureFormat.h"
#include "Runtime/player/Screenshot.h"
#include "Runtime/textures/Texture2D.h"
#include "Tests/Runtime/core/gameobjects/GameObjectTestFixture.h"
#include "Tests/Support/ConsoleCapture.h"
#include "Tests/Support/GLES20TestDevice.h"
#include "Tests/Support/RecordingGfxDevice.h"

namespace screenshot_tests
{
constexpr int kScreenWidth = 64;
constexpr int kScreenHeight = 48;

// A decoded screenshot. With ok false the pixels mean nothing, though width, height and hasAlpha
// may be filled in if the header was read and the pixel data then failed.
struct ScreenshotFile
{
    bool ok = false;
    int width = 0;
    int height = 0;
    bool hasAlpha = false;
    std::vector<uint8_t> rgb; // top row first
};

// Uses libpng's simplified reader in two steps: the begin call parses the header, and the finish
// call decodes into the format chosen in between. A missing or malformed file comes back with ok
// false, so callers assert on ok before indexing rows.
ScreenshotFile ReadScreenshotFile(const std::filesystem::path& path)
{
    ScreenshotFile file;
    png_image image;
    // The simplified API requires the structure to be zeroed, apart from its version, before
    // reading begins.
    std::memset(&image, 0, sizeof(image));
    image.version = PNG_IMAGE_VERSION;
    if (png_image_begin_read_from_file(&image, path.c_str()) == 0)
        return file;
    file.width = static_cast<int>(image.width);
    file.height = static_cast<int>(image.height);
    // Taken before the format is overwritten below; afterwards the field describes the requested
    // output and would report no alpha for a file that has it.
    file.hasAlpha = (image.format & PNG_FORMAT_FLAG_ALPHA) != 0;
    image.format = PNG_FORMAT_RGB;
    // The size macro multiplies by the channels of the format just set, so it has to follow that
    // assignment: 64 x 48 in RGB gives 9216 bytes.
    file.rgb.resize(PNG_IMAGE_SIZE(image));
    file.ok = png_image_finish_read(&image, nullptr, file.rgb.data(), 0, nullptr) != 0;
    return file;
}

std::vector<uint8_t> ScreenshotRow(const ScreenshotFile& file, int row)
{
    // Rows are packed without padding, three bytes a pixel: in a file 64 wide, row 1 covers bytes
    // 192 to 383. The row must be below the height, as nothing here checks it.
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

// Both colour pointers must address three bytes. Pixel 0 takes the even colour, pixel 1 the odd
// one, as when two neighbouring tiles interleave their columns.
std::vector<uint8_t> AlternatingRow(int width, const uint8_t* even, const uint8_t* odd)
{
    std::vector<uint8_t> row;
    for (int i = 0; i < width; ++i)
        row.insert(row.end(), i % 2 == 0 ? even : odd, (i % 2 == 0 ? even : odd) + 3);
    return row;
}

// Drawn by every camera at its opaque queue: when the tile camera draws, it records the cameras'
// projections, the texture biases and the anisotropy limits of the tile, paints the whole screen
// in the tile's colour, and carries out the test's changes (a viewport left changed, a camera
// destroyed after a number of tiles).
class TileRecorder : public CameraRenderable
{
public:
    void RenderRenderable(const CullResults&) override
    {
        Camera* current = GetRenderManager().GetCurrentCamera();
        if (current != tileCamera)
        {
            if (current == otherCamera)
            {
                // The translation of an orthographic projection shifts the picture directly, so
                // elements 12 and 13 hold the tile's offset.
                const float* m = current->GetProjectionMatrix().GetPtr();
                otherShifts.emplace_back(m[12], m[13]);
            }
            return;
        }
        // In a perspective projection the third column is multiplied by the view depth and then
        // divided by its negative, so elements 8 and 9 give a constant shift on screen with the
        // sign reversed.
        const float* m = current->GetProjectionMatrix().GetPtr();
        tileShifts.emplace_back(m[8], m[9]);
        for (Texture2D* texture : textures)
            biasesDuringRender.push_back(texture->GetSettings().m_MipBias);
        int anisoMinimum = 0;
        int anisoMaximum = 0;
        GetAnisoLimits(anisoMinimum, anisoMaximum);
        anisoDuringRender.emplace_back(anisoMinimum, anisoMaximum);

        // The table has four colours, so a test that registers this recorder can capture at most
        // four tiles, a super size of 2.
        const uint8_t* colour = kTileColours[tiles];
        // glClear ignores the viewport but obeys the scissor box. With the test left on, a tile
        // drawn through the halved viewport could be painted in part, so it is switched off and
        // then put back as found.
        const GLboolean scissor = glIsEnabled(GL_SCISSOR_TEST);
        glDisable(GL_SCISSOR_TEST);
        glClearColor(colour[0] / 255.0f, colour[1] / 255.0f, colour[2] / 255.0f, 1);
        glClear(GL_COLOR_BUFFER_BIT);
        if (scissor)
            glEnable(GL_SCISSOR_TEST);
        // Counted before the comparisons below, which therefore see the number of tiles painted
        // including this one.
        ++tiles;

        // Rendering may leave a camera's viewport changed; the capture puts it back.
        if (tiles == 1)
            tileCamera->SetNormalizedViewportRect(Rectf{0, 0, 0.5f, 0.5f});
        if (tiles == destroyOtherAfter)
        {
            // The pointer is cleared along with the object, so a later camera at the same address
            // can't be mistaken for this one.
            DestroyObjectImmediate(otherCamera->GetGameObject(), true);
            otherCamera = nullptr;
        }
    }

    // Cameras and textures are borrowed from the test, which sets them before the capture and
    // keeps them alive, except for the camera destroyed here.
    Camera* tileCamera = nullptr;
    Camera* otherCamera = nullptr;
    std::vector<Texture2D*> textures;
    // Number of painted tiles after which the other camera goes; -1 matches no count and keeps it.
    int destroyOtherAfter = -1;

    int tiles = 0;
    std::vector<std::pair<float, float>> tileShifts;  // projection elements 8, 9 per tile
    std::vector<std::pair<float, float>> otherShifts; // elements 12, 13 of the orthographic camera
    // One entry per texture per tile, in the order of the texture list: two textures over four
    // tiles make eight entries.
    std::vector<float> biasesDuringRender;
    std::vector<std::pair<int, int>> anisoDuringRender;
};
} // namespace screenshot_tests

using namespace screenshot_tests;

// A 64 x 48 OpenGL ES 2.0 pbuffer as the back buffer, top half red, bottom half blue, as the host's rendering
// size; the Documents folder in a fresh data folder.
class ScreenshotTest : public GameObjectTest
{
protected:
    void SetUp() override
    {
        GameObjectTest::SetUp();
        std::string error;
        // The skip returns from here before anything has been saved. TearDown still runs after a
        // skip, which is why the restoring is tied to m_Armed.
        if (!m_Device.Create(kScreenWidth, kScreenHeight, error, HeadlessGLContext::Target::Pbuffer))
            GTEST_SKIP() << error;
        glBindFramebuffer(GL_FRAMEBUFFER, m_Device.Context()->GetFramebuffer());
        glEnable(GL_SCISSOR_TEST);
        // OpenGL counts rows from the bottom, so a box starting at y 24 is the upper half. The red
        // painted here must appear as the first rows of the file.
        glScissor(0, kScreenHeight / 2, kScreenWidth, kScreenHeight / 2);
        glClearColor(1, 0, 0, 1);
        glClear(GL_COLOR_BUFFER_BIT);
        glScissor(0, 0, kScreenWidth, kScreenHeight / 2);
        glClearColor(0, 0, 1, 1);
        glClear(GL_COLOR_BUFFER_BIT);
        glDisable(GL_SCISSOR_TEST);

        // Read before the size is replaced in the next call, since teardown hands these two values
        // back.
        GetRenderingResolution(m_SavedWidth, m_SavedHeight);
        SetCurrentRenderingSize(kScreenWidth, kScreenHeight);
        m_SavedWindow = GetRenderManager().GetWindowRect();
        GetRenderManager().SetWindowRect(Rectf{0, 0, kScreenWidth, kScreenHeight});

        // Copied into a string because setenv may invalidate the pointer getenv returned. An empty
        // optional means the variable was unset, which teardown tells apart from set but empty.
        if (const char* value = std::getenv("XDG_DATA_HOME"))
            m_SavedDataHome = value;
        // The process id and test name keep test processes running at the same time out of each
        // other's folders.
        m_DataHome = std::filesystem::temp_directory_path() /
                     ("screenshot-tests-" + std::to_string(getpid()) + "-" +
                      ::testing::UnitTest::GetInstance()->current_test_info()->name());
        std::filesystem::remove_all(m_DataHome);
        setenv("XDG_DATA_HOME", m_DataHome.c_str(), 1);
        // Set last, once the values that teardown restores have been stored.
        m_Armed = true;
    }

    void TearDown() override
    {
        if (m_Armed)
            DisarmAfterTheTest();
        GameObjectTest::TearDown();
    }

    void DisarmAfterTheTest()
    {
        // The writer may still be working on a file in the data folder, which is removed at the
        // end of this method.
        WaitForScreenshotWriter();
        // Cameras leave the render manager before their game objects go; one may be gone already.
        for (InstanceID camera : m_Cameras)
        {
            // Cameras are kept by instance ID because a pointer to a destroyed one would dangle;
            // the lookup yields null for it. The cast holds because MakeCamera alone fills the
            // list.
            if (Object* object = FindObjectInMap(camera))
                static_cast<Camera*>(object)->SetEnabled(false);
        }
        GetRenderManager().SetWindowRect(m_SavedWindow);
        SetCurrentRenderingSize(m_SavedWidth, m_SavedHeight);
        if (m_SavedDataHome)
            setenv("XDG_DATA_HOME", m_SavedDataHome->c_str(), 1);
        else
            unsetenv("XDG_DATA_HOME");
        std::filesystem::remove_all(m_DataHome);
    }

    std::filesystem::path Documents() const { return m_DataHome / "brambleton" / "Documents"; }

    // Runs one request through to the decoded file. The request must be pending until the capture
    // and gone right after it, and the wait has to precede the read because the file is stored by
    // the writer. A missing file shows as ok false.
    ScreenshotFile CaptureAndRead(const std::string& name, int superSize)
    {
        RequestScreenshot(name, superSize);
        EXPECT_TRUE(IsScreenshotRequested());
        CaptureScreenshot();
        EXPECT_FALSE(IsScreenshotRequested());
        WaitForScreenshotWriter();
        return ReadScreenshotFile(Documents() / name);
    }

    // Depth-only clears, so the picture is what the tile recorder paints.
    Camera& MakeCamera(const char* name, float depth, bool orthographic)
    {
        Camera& camera = GameObjectTestClasses::AttachComponent<Camera>(Make(name));
        camera.Reset();
        camera.SetClearFlags(kCameraClearDepthOnly);
        camera.SetDepth(depth);
        camera.SetOrthographic(orthographic);
        m_Cameras.push_back(camera.GetInstanceID());
        return camera;
    }

    GLES20TestDevice m_Device;

private:
    bool m_Armed = false;
    int m_SavedWidth = 0;
    int m_SavedHeight = 0;
    Rectf m_SavedWindow;
    std::vector<InstanceID> m_Cameras;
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
    // Requests below 1 count as 1 and those above 16 as 16, so 17 gives 1024 x 768. There are no
    // cameras here, so the tiles repeat the painted back buffer. At scale 2 the file has 96 rows,
    // with row 47 the last red one and row 48 the first blue one.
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
    // Left uncaptured on purpose; the request made inside the next call replaces it.
    RequestScreenshot("first.png", 0);
    const ScreenshotFile second = CaptureAndRead("second.png", 0);
    EXPECT_TRUE(second.ok);
    EXPECT_FALSE(std::filesystem::exists(Documents() / "first.png"));
    // Without a request the present captures nothing.
    CaptureScreenshot();
    WaitForScreenshotWriter();
    // Counts the folder's entries, so a stray file under another name would be noticed as well.
    EXPECT_EQ(std::distance(std::filesystem::directory_iterator(Documents()), {}), 1);
}

TEST_F(ScreenshotTest, AnAbsolutePathIsWrittenWhereItNames)
{
    // A sibling of Documents, so a path wrongly taken as relative to Documents could not end up
    // here.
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
        // Replaces the graphics device for this block, and its read-back fails. The block ends
        // before the second half, which needs a working read-back to get as far as the write.
        ScopedRecordingGfxDevice failingDevice;
        RequestScreenshot("shot.png", 0);
        CaptureScreenshot();
    }
    EXPECT_NE(console.Text().find("Failed to capture screen shot"), std::string::npos);
    EXPECT_FALSE(IsScreenshotRequested());
    WaitForScreenshotWriter();
    EXPECT_FALSE(std::filesystem::exists(Documents() / "shot.png"));

    console.Clear();
    // Here the capture itself succeeds and the write fails on the absent folder, so the message is
    // looked for after waiting for the writer.
    RequestScreenshot("no-such-folder/shot.png", 0);
    CaptureScreenshot();
    WaitForScreenshotWriter();
    EXPECT_NE(console.Text().find("Failed to store screen shot"), std::string::npos);
}

TEST_F(ScreenshotTest, SuperSizeShiftsEachCameraPerTileAndRestoresWhatItChanged)
{
    // The orthographic camera draws first and is destroyed during the second tile; the
    // perspective one paints the tiles.
    Camera& perspective = MakeCamera("perspective", 0.0f, false);
    Camera& orthographic = MakeCamera("orthographic", -1.0f, true);
    // A copy made before the capture, to compare with once the tile shifts have been undone.
    const Matrix4x4f perspectiveProjection = perspective.GetProjectionMatrix();
    // Two loaded textures, one mip-mapped, and limits of (1, 9), all put back afterwards.
    int savedMinAniso = 0;
    int savedMaxAniso = 0;
    GetAnisoLimits(savedMinAniso, savedMaxAniso);
    // Differs from the (16, 16) expected while rendering, so both the change and its undoing can
    // be seen.
    SetAnisoLimits(1, 9);
    Texture2D* mipmapped = CreateObjectOfType<Texture2D>();
    Texture2D* plain = CreateObjectOfType<Texture2D>();
    ASSERT_TRUE(mipmapped->InitTexture(4, 4, kTexFormatRGBA32, kTextureInitMipMap));
    ASSERT_TRUE(plain->InitTexture(4, 4, kTexFormatRGBA32, 0));
    mipmapped->SetMipMapBias(0.5f);
    plain->SetMipMapBias(0.25f);
    TileRecorder recorder;
    recorder.tileCamera = &perspective;
    recorder.otherCamera = &orthographic;
    recorder.textures = {mipmapped, plain};
    recorder.destroyOtherAfter = 2;
    GetRenderManager().AddCameraRenderable(&recorder, 2000);

    const ScreenshotFile file = CaptureAndRead("shot.png", 2);
    // Comes before the assertion, which returns on failure: the manager would otherwise keep a
    // pointer to a recorder that has left the scope.
    GetRenderManager().RemoveCameraRenderable(&recorder);
    ASSERT_TRUE(file.ok);
    EXPECT_EQ(file.width, 2 * kScreenWidth);
    EXPECT_EQ(file.height, 2 * kScreenHeight);
    // Tile (column i, row j) lands on the result vaders (2c + i, 2r + j); the file's first row is
    // the top stored row, from the second row of tiles.
    EXPECT_EQ(ScreenshotRow(file, 0), AlternatingRow(file.width, kTileColours[2], kTileColours[3]));
    // Tiles run along the columns first, so tiles 0 and 1 form the lower stored row and 2 and 3
    // the upper. Stored row 95 is 2 * 47 + 1 and comes from tiles 2 and 3; flipped, it is file row
    // 0, and the row below it shows red and green.
    EXPECT_EQ(ScreenshotRow(file, 1), AlternatingRow(file.width, kTileColours[0], kTileColours[1]));
    EXPECT_EQ(ScreenshotRow(file, file.height - 1), AlternatingRow(file.width, kTileColours[0], kTileColours[1]));
    EXPECT_EQ(recorder.tiles, 4);

    // Each tile's shift follows the camera's vader rectangle as it stands: 64 x 48, then 32 x 24
    // once the first tile left the viewport halved.
    const std::vector<std::pair<float, float>> perspectiveShifts{
        {-1.0f / 64, -1.0f / 48}, {0.0f, -1.0f / 24}, {-1.0f / 32, 0.0f}, {0.0f, 0.0f}};
    // Clip space spans 2 units, so 1/64 on a 64-pixel width is half a pixel. At super size 2
    // column 0 shifts by that half and column 1 by nothing; the rows do the same.
    EXPECT_EQ(recorder.tileShifts, perspectiveShifts);
    // The orthographic camera moves its translation the other way, until it is destroyed.
    const std::vector<std::pair<float, float>> orthographicShifts{{1.0f / 64, 1.0f / 48}, {0.0f, 1.0f / 48}};
    // Two entries, because this camera draws before the other and is still there at the start of
    // the second tile. Its own viewport was not halved, so the row shift stays 1/48.
    EXPECT_EQ(recorder.otherShifts, orthographicShifts);

    const Rectf viewport = perspective.GetNormalizedViewportRect();
    EXPECT_EQ(viewport.x, 0.0f);
    EXPECT_EQ(viewport.y, 0.0f);
    EXPECT_EQ(viewport.width, 1.0f);
    EXPECT_EQ(viewport.height, 1.0f);
    EXPECT_TRUE(perspective.IsImplicitCullingProjection());
    for (int i = 0; i < 16; ++i)
        EXPECT_FLOAT_EQ(perspective.GetProjectionMatrix().GetPtr()[i], perspectiveProjection.GetPtr()[i]) << i;
    // Mip-mapped textures are sharpened by 1 + log2(n) while rendering; every bias comes back.
    const std::vector<float> biases{-1.5f, 0.25f, -1.5f, 0.25f, -1.5f, 0.25f, -1.5f, 0.25f};
    // For a super size of 2 the sharpening is 1 + 1 = 2, taking 0.5 down to -1.5. The texture
    // without mip maps keeps its 0.25.
    EXPECT_EQ(recorder.biasesDuringRender, biases);
    EXPECT_EQ(mipmapped->GetSettings().m_MipBias, 0.5f);
    EXPECT_EQ(plain->GetSettings().m_MipBias, 0.25f);
    const std::vector<std::pair<int, int>> sharpestAniso(4, {16, 16});
    EXPECT_EQ(recorder.anisoDuringRender, sharpestAniso);
    int anisoMinimum = 0;
    int anisoMaximum = 0;
    GetAnisoLimits(anisoMinimum, anisoMaximum);
    EXPECT_EQ(anisoMinimum, 1);
    EXPECT_EQ(anisoMaximum, 9);
    DestroySingleObject(mipmapped);
    DestroySingleObject(plain);
    // The limits are global and would otherwise carry over into later tests.
    SetAnisoLimits(savedMinAniso, savedMaxAniso);
}
