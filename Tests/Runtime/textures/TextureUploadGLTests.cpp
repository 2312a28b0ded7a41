// A texture written by the serialized-file writer, read on a loading thread, uploaded from the
// pending list by the OpenGL ES 2.0 device on a real driver and drawn 1:1 with point filtering by
// a "!!GLES" program bound through GraphicsHelper::SetShaders (_MainTex in a property sheet):
// the pixels read back are the stored ones; without non-power-of-two support the unscaled
// texture holds the image at its corner with the last column and row repeated. Also the
// device's texture reset, which reloads a non-readable texture from its file.
#include <gtest/gtest.h>

#include <GLES2/gl2.h>

#include <string>
#include <thread>
#include <vector>

#include "Runtime/gfxdevice/DeviceCapabilities.h"
#include "Runtime/gfxdevice/DeviceResources.h"
#include "Runtime/gfxdevice/GpuProgram.h"
#include "Runtime/gfxdevice/ProgramParamList.h"
#include "Runtime/gfxdevice/VertexBuffer.h"
#include "Runtime/gfxdevice/opengles/GlslGpuProgramGLES.h"
#include "Runtime/persistence/PersistentManager.h"
#include "Runtime/shaders/FastPropertyName.h"
#include "Runtime/shaders/PropertySheet.h"
#include "Runtime/textures/Texture2D.h"
#include "Tests/Runtime/settings/WrittenDataFile.h"
#include "Tests/Support/GLES20TestDevice.h"

namespace texture_upload_gl_tests
{
using SerializedTools::Json;

constexpr int kWidth = 100;
constexpr int kHeight = 60;
constexpr LocalIdentifierInFile kTextureLocalID = 2;

uint8_t Channel(int x, int y, int channel)
{
    const int values[4] = {x * 2, y * 4, 100 + ((x ^ y) & 127), 255};
    return static_cast<uint8_t>(values[channel]);
}

// The stored pixels, bottom row first, as RGBA32.
std::vector<uint8_t> StoredPixels()
{
    std::vector<uint8_t> pixels;
    for (int y = 0; y < kHeight; ++y)
        for (int x = 0; x < kWidth; ++x)
            for (int channel = 0; channel < 4; ++channel)
                pixels.push_back(Channel(x, y, channel));
    return pixels;
}

std::string ToHex(const std::vector<uint8_t>& bytes)
{
    static const char kDigits[] = "0123456789abcdef";
    std::string hex;
    for (uint8_t byte : bytes)
    {
        hex.push_back(kDigits[byte >> 4]);
        hex.push_back(kDigits[byte & 15]);
    }
    return hex;
}

Json TextureFileDescription(bool readable)
{
    Json description = Json::parse(R"({
      "types": [{"class": "Texture2D", "classID": 28, "fields": [
        {"name": "m_Name", "type": "string"},
        {"name": "m_Width", "type": "int"},
        {"name": "m_Height", "type": "int"},
        {"name": "m_CompleteImageSize", "type": "int"},
        {"name": "m_TextureFormat", "type": "int"},
        {"name": "m_MipMap", "type": "bool"},
        {"name": "m_IsReadable", "type": "bool"},
        {"name": "m_ReadAllowed", "type": "bool", "align": true},
        {"name": "m_ImageCount", "type": "int"},
        {"name": "m_TextureDimension", "type": "int"},
        {"name": "m_TextureSettings", "type": "GLTextureSettings", "fields": [
          {"name": "m_FilterMode", "type": "int"},
          {"name": "m_Aniso", "type": "int"},
          {"name": "m_MipBias", "type": "float"},
          {"name": "m_WrapMode", "type": "int"}]},
        {"name": "m_LightmapFormat", "type": "int"},
        {"name": "m_ColorSpace", "type": "int"},
        {"name": "image data", "type": "TypelessData"}]}],
      "objects": []
    })");
    Json texture = {
        {"localID", kTextureLocalID},
        {"class", "Texture2D"},
        {"fields",
         {{"m_Name", "Board"},
          {"m_Width", kWidth},
          {"m_Height", kHeight},
          {"m_CompleteImageSize", kWidth * kHeight * 4},
          {"m_TextureFormat", 4},
          {"m_MipMap", false},
          {"m_IsReadable", readable},
          {"m_ReadAllowed", true},
          {"m_ImageCount", 1},
          {"m_TextureDimension", 2},
          {"m_TextureSettings", {{"m_FilterMode", 0}, {"m_Aniso", 1}, {"m_MipBias", 0.0}, {"m_WrapMode", 1}}},
          {"m_LightmapFormat", 0},
          {"m_ColorSpace", 0},
          {"image data", ToHex(StoredPixels())}}}};
    description["objects"].push_back(texture);
    return description;
}

// Samples _MainTex at the fragment's own position over a target of _Size pixels.
const char* const kTexturedProgram = R"(!!GLES
#ifdef VERTEX
attribute vec4 _glesVertex;
void main() { gl_Position = _glesVertex; }
#endif
#ifdef FRAGMENT
uniform sampler2D _MainTex;
uniform vec4 _Size;
void main() { gl_FragColor = texture2D(_MainTex, gl_FragCoord.xy / _Size.xy); }
#endif
)";

class TextureUploadGL : public testing::Test
{
protected:
    void SetUp() override
    {
        std::string error;
        if (!m_Device.Create(128, 64, error))
            GTEST_SKIP() << error;
        RegisterGpuProgramFactory(kGpuProgramGLSL, CreateGlslGpuProgramGLES);
        CreateGpuProgramOutput output;
        m_Stage.program = m_Device.Device()->CreateGpuProgram(kTexturedProgram, output);
        m_Stage.params[0] = output.params;
        m_Stage.channels = output.channels;
        output.params = nullptr;
        output.channels = nullptr;
        ASSERT_NE(m_Stage.program, nullptr);
    }

    void TearDown() override
    {
        for (ProgramParamList*& params : m_Stage.params)
        {
            delete params;
            params = nullptr;
        }
        delete m_Stage.channels;
        m_Stage.channels = nullptr;
        if (m_Stage.program != nullptr)
            GetRealGfxDevice().DestroyGpuProgram(m_Stage.program);
        m_Stage.program = nullptr;
        // Programs made by the factory go with the device, before the factory does.
        m_Device.DestroyDevice();
        RegisterGpuProgramFactory(kGpuProgramGLSL, nullptr);
    }

    // Reads the texture on a thread of its own, as level loading does, and uploads the pending
    // list on this thread; the first dereference then integrates it.
    Texture2D* LoadThreaded(const WrittenDataFile& file)
    {
        const InstanceID id = file.IDOf(kTextureLocalID);
        std::thread([id] { GetPersistentManager().ReadObjectThreaded(id); }).join();
        Texture2D::UploadPendingTextures();
        return file.Load<Texture2D>(kTextureLocalID);
    }

    // Draws the texture over width x height pixels at the origin the way renderers bind a pass.
    std::vector<uint8_t> Draw(Texture2D& texture, int width, int height)
    {
        GfxDeviceGLES20& device = *m_Device.Device();
        device.SetViewport(0, 0, width, height);
        ShaderLab::PropertySheet sheet;
        sheet.SetTexture(InternPropertyName("_MainTex"), &texture);
        sheet.SetVector(InternPropertyName("_Size"), static_cast<float>(width), static_cast<float>(height), 0, 0);
        GpuProgramStageEntry* entries[kShaderTypeCount] = {};
        entries[kShaderVertex] = &m_Stage;
        device.DisableFog();
        GraphicsHelper::SetShaders(device, entries, &sheet);
        device.BeforeDrawCall(false);
        static const float kQuad[] = {-1, -1, 0, 1, 1, -1, 0, 1, -1, 1, 0, 1, 1, 1, 0, 1};
        glBindBuffer(GL_ARRAY_BUFFER, 0);
        glEnableVertexAttribArray(0);
        glVertexAttribPointer(0, 4, GL_FLOAT, GL_FALSE, 0, kQuad);
        glDrawArrays(GL_TRIANGLE_STRIP, 0, 4);
        glDisableVertexAttribArray(0);
        EXPECT_EQ(glGetError(), static_cast<GLenum>(GL_NO_ERROR));
        return m_Device.Context()->ReadPixels(0, 0, width, height);
    }

    GLES20TestDevice m_Device;
    GpuProgramStageEntry m_Stage;
};

TEST_F(TextureUploadGL, ThreadedLoadUploadsTheStoredPixels)
{
    WrittenDataFile file(TextureFileDescription(true), "texture.assets");
    Texture2D* texture = LoadThreaded(file);
    ASSERT_NE(texture, nullptr);
    EXPECT_TRUE(texture->IsUploaded());
    EXPECT_EQ(texture->GetSettings().m_FilterMode, kTexFilterPoint);
    EXPECT_EQ(Draw(*texture, kWidth, kHeight), StoredPixels());
}

TEST_F(TextureUploadGL, WithoutNonPowerOfTwoSupportTheUnscaledTextureIsPadded)
{
    GetDeviceCapabilities().npot = 0;
    WrittenDataFile file(TextureFileDescription(true), "texture.assets");
    Texture2D* texture = LoadThreaded(file);
    ASSERT_NE(texture, nullptr);
    EXPECT_EQ(texture->GetGLWidth(), 128);
    EXPECT_EQ(texture->GetGLHeight(), 64);
    EXPECT_FLOAT_EQ(texture->GetTexelSizeX(), 1.0f / 128);
    ASSERT_TRUE(texture->IsUnscaledUploaded());

    const std::vector<uint8_t> drawn = Draw(*texture, 128, 64);
    const std::vector<uint8_t> stored = StoredPixels();
    int mismatches = 0;
    for (int y = 0; y < 64 && mismatches < 8; ++y)
        for (int x = 0; x < 128 && mismatches < 8; ++x)
        {
            const int sourceX = std::min(x, kWidth - 1);
            const int sourceY = std::min(y, kHeight - 1);
            for (int channel = 0; channel < 4; ++channel)
                if (drawn[(y * 128 + x) * 4 + channel] != stored[(sourceY * kWidth + sourceX) * 4 + channel])
                {
                    ADD_FAILURE() << "pixel " << x << "," << y << " channel " << channel;
                    ++mismatches;
                    break;
                }
        }
}

TEST_F(TextureUploadGL, TextureResetReloadsNonReadableTexturesFromTheirFile)
{
    WrittenDataFile file(TextureFileDescription(false), "texture.assets");
    Texture2D* texture = LoadThreaded(file);
    ASSERT_NE(texture, nullptr);
    EXPECT_EQ(texture->GetRawImageData(), nullptr);

    // The device lost its textures: the reset deletes and uploads every texture again.
    ReloadDeviceResources(kReloadTextures);
    EXPECT_TRUE(texture->IsUploaded());
    EXPECT_EQ(texture->GetRawImageData(), nullptr);
    EXPECT_EQ(texture->GetSettings().m_FilterMode, kTexFilterPoint);
    EXPECT_EQ(Draw(*texture, kWidth, kHeight), StoredPixels());
}
}
