// A dynamic font's glyphs on a real OpenGL ES 2.0 driver: written rectangle by rectangle into
// the device texture, or into the texture's pixel copy and uploaded once per request where the
// device may not update parts of a texture; both roads give the same texels.
#include <gtest/gtest.h>

#include <GLES2/gl2.h>

#include <string>
#include <vector>

#include "Runtime/gfxdevice/GpuProgram.h"
#include "Runtime/gfxdevice/ProgramParamList.h"
#include "Runtime/gfxdevice/VertexBuffer.h"
#include "Runtime/gfxdevice/opengles/GlslGpuProgramGLES.h"
#include "Runtime/shaders/FastPropertyName.h"
#include "Runtime/shaders/PropertySheet.h"
#include "Runtime/textures/Texture2D.h"
#include "Tests/Runtime/text/FontTestSupport.h"
#include "Tests/Support/GLES20TestDevice.h"

namespace FontTests
{
namespace
{
// Side of the pbuffer, the viewport and the font texture as Coverage reads it. With all three
// equal, each fragment falls on one texel: the first has its centre at 0.5 / 256, the centre of
// texel 0.
constexpr int kSide = 256;

// The coverage of _MainTex at the fragment's own texel, in every channel.
const char* const kCoverageProgram = R"(!!GLES
#ifdef VERTEX
attribute vec4 _glesVertex;
void main() { gl_Position = _glesVertex; }
#endif
#ifdef FRAGMENT
uniform sampler2D _MainTex;
uniform vec4 _Size;
void main() { gl_FragColor = vec4(texture2D(_MainTex, gl_FragCoord.xy / _Size.xy).a); }
#endif
)";

// Adds a GL device and a small sampling program to the font fixture. FontOnRoad loads a font for
// one of the two upload roads, Request has it draw glyphs, and Coverage reads the texture back
// through the GPU.
class FontTextureGL : public FontTest
{
protected:
    void SetUp() override
    {
        std::string error;
        // The skip leaves before the base SetUp, so nothing has been saved at that point; TearDown
        // relies on the device being null to know this.
        if (!m_Device.Create(kSide, kSide, error, HeadlessGLContext::Target::Pbuffer))
            GTEST_SKIP() << error;
        FontTest::SetUp();
        // The factory has to be registered before the device is asked to create a GLSL program.
        RegisterGpuProgramFactory(kGpuProgramGLSL, CreateGlslGpuProgramGLES);
        CreateGpuProgramOutput output;
        m_Stage.program = m_Device.Device()->CreateGpuProgram(kCoverageProgram, output);
        m_Stage.params[0] = output.params;
        m_Stage.channels = output.channels;
        // m_Stage now owns the parameters and channels and TearDown deletes them; clearing the
        // pointers in output leaves them with a single owner.
        output.params = nullptr;
        output.channels = nullptr;
        ASSERT_NE(m_Stage.program, nullptr);
    }

    void TearDown() override
    {
        // GoogleTest calls TearDown even after a skip in SetUp. Restoring then would write
        // settings that were never saved over the real ones.
        if (m_Device.Device() == nullptr)
            return;
        // The files go first, while the device their textures live on and the font settings are
        // still there.
        m_Files.clear();
        FontTest::TearDown();
        for (ProgramParamList*& params : m_Stage.params)
        {
            delete params;
            params = nullptr;
        }
        delete m_Stage.channels;
        m_Stage.channels = nullptr;
        // The program belongs to the device, so it is destroyed before DestroyDevice.
        if (m_Stage.program != nullptr)
            GetRealGfxDevice().DestroyGpuProgram(m_Stage.program);
        m_Stage.program = nullptr;
        m_Device.DestroyDevice();
        RegisterGpuProgramFactory(kGpuProgramGLSL, nullptr);
    }

    // A DejaVu Sans font of its own file whose glyphs take the road the capability gives.
    Font* FontOnRoad(bool throughPixelCopy)
    {
        // The flag is set before the font is loaded and stays as it is until the next call or
        // TearDown.
        GetDeviceCapabilities().textureUploadFlag = throughPixelCopy;
        const std::string data = SystemFontFile("DejaVuSans.ttf");
        if (data.empty())
            return nullptr;
        // Each font gets a file of its own, font0.assets and then font1.assets, so two fonts with
        // the same kFontID and kTextureID can be alive together. The base class's m_File would
        // hold only one.
        m_Files.push_back(std::make_unique<WrittenDataFile>(
            FontFileDescription(Json::array({FontObject(kFontID, DynamicFontFields(data, 16)),
                                             AlphaTextureObject(kTextureID, 4, 4)})),
            "font" + std::to_string(m_Files.size()) + ".assets"));
        return m_Files.back()->Load<Font>(kFontID);
    }

    // The texture's coverage as the device samples it, one byte a texel, bottom row first.
    std::vector<uint8_t> Coverage(Texture2D& texture)
    {
        GfxDeviceGLES20& device = *m_Device.Device();
        device.SetViewport(0, 0, kSide, kSide);
        ShaderLab::PropertySheet sheet;
        sheet.SetTexture(InternPropertyName("_MainTex"), &texture);
        sheet.SetVector(InternPropertyName("_Size"), kSide, kSide, 0, 0);
        GpuProgramStageEntry* entries[kShaderTypeCount] = {};
        // One entry is enough because the program's source holds both the vertex and the fragment
        // stage.
        entries[kShaderVertex] = &m_Stage;
        device.DisableFog();
        GraphicsHelper::SetShaders(device, entries, &sheet);
        device.BeforeDrawCall(false);
        static const float kQuad[] = {-1, -1, 0, 1, 1, -1, 0, 1, -1, 1, 0, 1, 1, 1, 0, 1};
        // With no buffer bound, the pointer passed to glVertexAttribPointer is read as an address
        // in memory and not as an offset into a buffer.
        glBindBuffer(GL_ARRAY_BUFFER, 0);
        glEnableVertexAttribArray(0);
        // Four clip-space corners drawn as a strip cover the whole viewport, so every pixel is
        // overwritten and no clear is needed.
        glVertexAttribPointer(0, 4, GL_FLOAT, GL_FALSE, 0, kQuad);
        glDrawArrays(GL_TRIANGLE_STRIP, 0, 4);
        glDisableVertexAttribArray(0);
        EXPECT_EQ(glGetError(), static_cast<GLenum>(GL_NO_ERROR));
        // The shader writes the coverage to all four channels, so the first byte of each RGBA
        // pixel is enough.
        const std::vector<uint8_t> rgba = m_Device.Context()->ReadPixels(0, 0, kSide, kSide);
        std::vector<uint8_t> coverage(kSide * kSide);
        for (size_t i = 0; i < coverage.size(); ++i)
            coverage[i] = rgba[i * 4];
        return coverage;
    }

    static bool Request(Font& font, const std::u16string& text)
    {
        // The text is copied into uint16_t units, the type CacheFontForText takes, since char16_t
        // is a distinct type. Size 0 and style 0 ask for the font's own, here size 16.
        const std::vector<uint16_t> units(text.begin(), text.end());
        return font.CacheFontForText(units.data(), static_cast<int32_t>(units.size()), 0, 0, TextFormatChanges());
    }

    // Declared first and so destroyed last, after the stage and any files still held.
    GLES20TestDevice m_Device;
    GpuProgramStageEntry m_Stage;
    std::vector<std::unique_ptr<WrittenDataFile>> m_Files;
};

TEST_F(FontTextureGL, BothRoadsGiveTheSameTexels)
{
    Font* copied = FontOnRoad(true);
    ASSERT_NE(copied, nullptr) << "DejaVuSans.ttf (fonts-dejavu-core) is not installed";
    // m_Files.back() is the file of the font just loaded, so this must run before the second
    // FontOnRoad call.
    Texture2D* copiedTexture = m_Files.back()->Load<Texture2D>(kTextureID);
    Font* direct = FontOnRoad(false);
    ASSERT_NE(direct, nullptr);
    Texture2D* directTexture = m_Files.back()->Load<Texture2D>(kTextureID);
    ASSERT_NE(copiedTexture, nullptr);
    ASSERT_NE(directTexture, nullptr);
    EXPECT_TRUE(directTexture->IsUnreloadable());

    // The text mixes plain ASCII with an accented letter and a full block, whose glyph is solid
    // coverage.
    const std::u16string text = u"Hello, glyphs! W\u00e9 \u2588";
    ASSERT_TRUE(Request(*copied, text));
    ASSERT_TRUE(Request(*direct, text));
    ASSERT_EQ(copied->GetCharacterRects().size(), direct->GetCharacterRects().size());

    const std::vector<uint8_t> fromCopy = Coverage(*copiedTexture);
    const std::vector<uint8_t> fromDevice = Coverage(*directTexture);
    // Two blank textures would also be equal; more than 500 covered texels show that glyphs were
    // really drawn.
    EXPECT_GT(std::count_if(fromCopy.begin(), fromCopy.end(), [](uint8_t c) { return c > 0; }), 500);
    EXPECT_TRUE(fromCopy == fromDevice);
    // The pixel copy is what the device holds.
    const uint8_t* pixels = copiedTexture->GetRawImageData();
    // The pixel copy holds one byte a texel with the bottom row first, the same layout as
    // Coverage, so the two compare byte for byte.
    EXPECT_TRUE(std::equal(fromCopy.begin(), fromCopy.end(), pixels));

    // A rebuild on the device clears what was there before.
    AdvanceFontFrame();
    // The frame is advanced first so that the glyphs requested above belong to an earlier frame
    // when the cache is reset.
    direct->ResetCachedTexture();
    const std::vector<uint8_t> cleared = Coverage(*directTexture);
    // All 65536 texels must read zero, so coverage left over from the earlier glyphs fails the
    // test.
    EXPECT_EQ(std::count(cleared.begin(), cleared.end(), 0), kSide * kSide);
}
}
}
