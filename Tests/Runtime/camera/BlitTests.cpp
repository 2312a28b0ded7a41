// Full-screen blits on the recording device: every pass or one, the pass check, and the copy
// that waits for its built-in shader.
#include <gtest/gtest.h>

#include <algorithm>

#include "Runtime/camera/Blit.h"
#include "Runtime/camera/RenderLoopMaterials.h"
#include "Tests/Support/ConsoleCapture.h"
#include "Tests/Support/RecordingGfxDevice.h"

namespace blit_tests
{
int gBlitPassesSet = 0;

class BlitTest : public ::testing::Test
{
protected:
    BlitTest() : m_Saved(GetRenderLoopMaterialFunctions())
    {
        gBlitPassesSet = 0;
        RenderLoopMaterialFunctions functions = m_Saved;
        functions.getMaterialPassCount = [](Darev::Material*) { return 2; };
        functions.setMaterialPass = [](Darev::Material*, int) -> const ChannelBindings* {
            ++gBlitPassesSet;
            return nullptr;
        };
        SetRenderLoopMaterialFunctions(functions);
    }
    ~BlitTest() override { SetRenderLoopMaterialFunctions(m_Saved); }

    int Quads() const
    {
        return static_cast<int>(std::count(m_Device->calls.begin(), m_Device->calls.end(), "ImmediateEnd"));
    }

    RenderLoopMaterialFunctions m_Saved;
    ScopedRecordingGfxDevice m_Device;
};

TEST_F(BlitTest, EveryPassOrOnePassDrawsAFullScreenQuadEach)
{
    struct Case
    {
        int pass;
        int quads;
        const char* logged;
    };
    const Case cases[] = {{-1, 2, ""}, {1, 1, ""}, {5, 0, "Invalid pass number for Graphics.Blit"},
                          {-2, 0, "Invalid pass number for Graphics.Blit"}};
    for (const Case& c : cases)
    {
        m_Device->ClearCalls();
        gBlitPassesSet = 0;
        ConsoleCapture console;
        Blit(nullptr, nullptr, nullptr, c.pass, false);
        EXPECT_EQ(Quads(), c.quads) << c.pass;
        EXPECT_EQ(gBlitPassesSet, c.quads) << c.pass;
        EXPECT_NE(console.Text().find(c.logged), std::string::npos) << console.Text();
        EXPECT_FALSE(m_Device->IsInsideFrame()) << "a frame begun for the blit is ended";
    }
}

TEST_F(BlitTest, TheCopyDrawsNothingWithoutItsShader)
{
    BlitCopy(nullptr, nullptr);
    EXPECT_EQ(Quads(), 0);
}
}
