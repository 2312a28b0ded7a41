/*
 * Checks how kit text meshes turn a string into glyph quads, and when that work is done. The
 * fixture gives each test a fixed-width font, so the expected vertex positions are whole numbers
 * that can be read off the text. Changing the text queues the mesh; the frame's update, a kit
 * camera or a direct flush commits it, so tests run a frame before they read vertices, colours or
 * character counts. The update manager and the camera list are static state that outlives a test
 * and has to be reset after it.
 */
#include <algorithm>
#include <cstdint>
#include <string>

#include "Kits/Sk2d/Camera.h"
#include "Kits/Sk2d/TextMesh.h"
#include "Kits/Sk2d/UpdateManager.h"
#include "Tests/Kits/Sk2d/Sk2dTestSupport.h"
#include "Tests/Support/ConsoleCapture.h"

namespace SE = RevazErevav;
using namespace Sk2dTests;

namespace
{
// A monospace font of codes 0-127: unit glyph quads advancing one unit, cells of a 16 x 8 atlas,
// line height 1, texel 0.1 (so a wrap width of 10 is one glyph).
sk2dFontData* MonospaceFont(SE::GameObject* holder)
{
    auto* font = holder->AddComponent<sk2dFontData>();
    font->version = 2;
    font->lineHeight = 1.0f;
    font->texelSize = SE::Vector2(0.1f, 0.1f);
    font->gradientCount = 4;
    font->chars = ScriptNewArray<sk2dFontChar*>(128);
    for (int32_t code = 0; code < 128; ++code)
    {
        auto* glyph = ScriptNew<sk2dFontChar>();
        glyph->p0 = SE::Vector3(0.0f, 0.0f, 0.0f);
        glyph->p1 = SE::Vector3(1.0f, 1.0f, 0.0f);
        // The atlas cell comes from the code alone: 'A' is 65, so column 65 % 16 = 1 and row 65 /
        // 16 = 4, which gives u 0.0625 and v 0.5.
        const float u = static_cast<float>(code % 16) / 16.0f, v = static_cast<float>(code / 16) / 8.0f;
        glyph->uv0 = SE::Vector3(u, v, 0.0f);
        glyph->uv1 = SE::Vector3(u + 1.0f / 16.0f, v + 1.0f / 8.0f, 0.0f);
        glyph->gradientUv = ScriptNewArray<SE::Vector2>(4);
        glyph->advance = 1.0f;
        (*font->chars)[code] = glyph;
    }
    return font;
}

class TextMeshTest : public Sk2dTest
{
protected:
    void SetUp() override
    {
        // The base set-up runs first because NewGameObject belongs to it. The font is made anew
        // for each test, so a test may change its fields freely.
        Sk2dTest::SetUp();
        m_Font = MonospaceFont(NewGameObject("Font"));
    }
    void TearDown() override
    {
        // The update manager lives on a persistent hidden object; the camera list is class state.
        if (SE::Object::op_Implicit(sk2dUpdateManager::inst))
            SE::Object::DestroyImmediate(sk2dUpdateManager::inst->get_gameObject());
        // Cleared after the destroy, since the host object is reached through this pointer; left
        // set, it would point the next test at a destroyed component.
        sk2dUpdateManager::inst = nullptr;
        Sk2dTest::TearDown();
        sk2dCamera::inst = nullptr;
        sk2dCamera::allCameras = nullptr;
    }
    // Returns a mesh whose text is set but not yet committed: a frame has to run before its
    // vertices and colours reflect the text.
    sk2dTextMesh* NewText(const char* text, bool inlineStyling)
    {
        SE::GameObject* go = NewGameObject("Text");
        go->AddComponent<SE::MeshFilter>();
        go->AddComponent<SE::MeshRenderer>();
        auto* mesh = go->AddComponent<sk2dTextMesh>();
        mesh->set_font(m_Font);
        mesh->set_inlineStyling(inlineStyling);
        mesh->set_text(Text(text));
        return mesh;
    }
    // Reads the first of the quad's four vertices, so quad 1 is colours[4].
    static SE::Color32 QuadColor(sk2dTextMesh* mesh, int32_t quad) { return (*mesh->colors)[4 * quad]; }
    // Shows line breaks as '|', so an expected wrap can be written on one line.
    static std::string Chars(ScriptString* text)
    {
        std::string out;
        for (char c : UTF8(text))
            out += c == '\n' ? '|' : c;
        return out;
    }

    sk2dFontData* m_Font = nullptr;
};

TEST_F(TextMeshTest, InlineColourCodesTintTheFollowingGlyphsAndDrawAsTextWithoutStyling)
{
    // The code is ^c and four hex digits, red, green, blue and alpha: F00F is opaque red, and the
    // B after it is the second glyph drawn.
    sk2dTextMesh* styled = NewText("A^cF00FB", true);
    sk2dTextMesh* plain = NewText("A^cF00FB", false);
    sk2dTextMesh* broken = NewText("^cXYZWA", true);
    RunFrame();
    EXPECT_EQ(styled->NumDrawnCharacters(), 2);
    const SE::Color32 white = QuadColor(styled, 0), red = QuadColor(styled, 1);
    EXPECT_EQ((std::vector<int>{white.r, white.g, white.b, white.a}), (std::vector<int>{255, 255, 255, 255}));
    EXPECT_EQ((std::vector<int>{red.r, red.g, red.b, red.a}), (std::vector<int>{255, 0, 0, 255}));
    EXPECT_FLOAT_EQ((*styled->vertices)[4].x, 1.0f) << "B follows A: codes take no width";
    EXPECT_EQ((*styled->vertices)[8].x, 0.0f) << "the rest of the quads collapse";

    // Without styling the code's seven characters after A are drawn too, so the last B is glyph 7
    // and stands seven advances in.
    EXPECT_EQ(plain->NumDrawnCharacters(), 8);
    EXPECT_FLOAT_EQ((*plain->vertices)[4 * 7].x, 7.0f);

    // X, Y, Z and W are not hex digits; the code is still consumed, and the A after it is drawn in
    // magenta as a visible sign of the error.
    const SE::Color32 magenta = QuadColor(broken, 0);
    EXPECT_EQ((std::vector<int>{magenta.r, magenta.g, magenta.b, magenta.a}), (std::vector<int>{255, 0, 255, 255}));
}

TEST_F(TextMeshTest, ACharacterCountNoMeshCanHoldIsHeldToWhatOneMeshHolds)
{
    struct Case
    {
        int32_t stored, held;
    };
    // A glyph takes four vertices, so 16250 characters fill 65000. The stored 1 << 30 would need
    // 2^32, which overflows an int32_t, and a negative count is held to none.
    for (const Case c : {Case{1 << 30, 16250}, Case{-5, 0}})
    {
        sk2dTextMesh* text = NewText("Hi", false);
        text->set_maxChars(c.stored);
        // Capturing starts after the setter, so the message looked for is the one the frame's
        // commit writes.
        ConsoleCapture console;
        RunFrame();
        EXPECT_NE(console.Text().find("cannot hold " + std::to_string(c.stored) + " characters; it holds " +
                                      std::to_string(c.held)),
                  std::string::npos)
            << c.stored;
        EXPECT_EQ(text->get_maxChars(), c.held);
        EXPECT_EQ(text->vertices->GetLength(), 4 * c.held);
        EXPECT_EQ(text->NumDrawnCharacters(), std::min(2, c.held));
    }
}

TEST_F(TextMeshTest, ChangesQueueOnceAFrameAndTheQueueKeepsDuplicates)
{
    sk2dTextMesh* mesh = NewText("one", false);
    // Commits the initial text and empties the queue, so the count below comes from the two
    // changes alone.
    RunFrame();
    mesh->set_text(Text("two"));
    mesh->set_text(Text("three"));
    // The mesh queues itself on its first change and not again until it is committed; the later
    // text simply replaces the earlier one.
    EXPECT_EQ(sk2dUpdateManager::inst->textMeshes->Count(), 1);
    EXPECT_EQ(UTF8(mesh->get_FormattedText()), "one") << "not committed before the frame";
    RunFrame();
    EXPECT_EQ(UTF8(mesh->get_FormattedText()), "three");
    EXPECT_EQ(sk2dUpdateManager::inst->textMeshes->Count(), 0);

    // Direct calls bypass that check in the mesh, and the queue does not look for duplicates
    // itself: three calls make three entries, and one frame clears them.
    for (int32_t i = 0; i < 3; ++i)
        sk2dUpdateManager::QueueCommit(mesh);
    EXPECT_EQ(sk2dUpdateManager::inst->textMeshes->Count(), 3);
    RunFrame();
    EXPECT_EQ(sk2dUpdateManager::inst->textMeshes->Count(), 0);
    SE::GameObject* host = sk2dUpdateManager::inst->get_gameObject();
    EXPECT_EQ(UTF8(host->get_name()), "@sk2dUpdateManager");
}

TEST_F(TextMeshTest, TheQueueCommitsOnlyComponentsOfACommittableClass)
{
    sk2dTextMesh* mesh = NewText("one", false);
    RunFrame();
    ClearConsole();
    // An update manager serves here as a component that exists but is not of a class the queue can
    // commit.
    auto* other = NewGameObject("Other")->AddComponent<sk2dUpdateManager>();
    sk2dUpdateManager::QueueCommit(other);
    EXPECT_EQ(sk2dUpdateManager::get_Instance()->textMeshes->Count(), 0);
    EXPECT_EQ(Errors(), (std::vector<std::string>{"sk2dUpdateManager: a sk2dUpdateManager cannot be queued for commit"}));

    // An entry that reached the queue some other way is skipped with an error; the text mesh
    // queued after it is still committed and the queue empties.
    ClearConsole();
    sk2dUpdateManager::inst->textMeshes->Add(other);
    mesh->set_text(Text("two"));
    sk2dUpdateManager::FlushQueues();
    EXPECT_EQ(UTF8(mesh->get_FormattedText()), "two");
    EXPECT_EQ(sk2dUpdateManager::inst->textMeshes->Count(), 0);
    EXPECT_EQ(Errors(),
              (std::vector<std::string>{"sk2dUpdateManager: a sk2dUpdateManager in the queue cannot be committed"}));
}

TEST_F(TextMeshTest, ARenderingKitCameraCommitsTheQueueBeforeItCulls)
{
    SE::GameObject* cameraObject = NewGameObject("Camera");
    cameraObject->AddComponent<SE::Camera>();
    cameraObject->AddComponent<sk2dCamera>();
    sk2dTextMesh* mesh = NewText("before", false);
    // This frame commits "before", so the change made after the manager is disabled is the one
    // left for the camera.
    RunFrame();
    sk2dUpdateManager::inst->set_enabled(false); // no LateUpdate: only the camera commits
    mesh->set_text(Text("after"));
    RunFrame();
    EXPECT_EQ(UTF8(mesh->get_FormattedText()), "after");
}

TEST_F(TextMeshTest, TextureGradientsWrapAtTheFontsRowCount)
{
    sk2dTextMesh* mesh = NewText("A", false);
    // Row 5 of a font with 4 rows wraps to 5 % 4 = 1.
    mesh->set_textureGradient(5);
    EXPECT_EQ(mesh->get_textureGradient(), 1);
    // A font stored with a negative row count: the remainder keeps the dividend's sign, and the
    // lowest int over -1 rows is 0 rather than a trap.
    const int32_t rows = m_Font->gradientCount;
    m_Font->gradientCount = -1;
    mesh->set_textureGradient(INT32_MIN);
    EXPECT_EQ(mesh->get_textureGradient(), 0);
    // -7 over -4 rows is 1 with remainder -3, so the stored index is negative.
    m_Font->gradientCount = -4;
    mesh->set_textureGradient(-7);
    EXPECT_EQ(mesh->get_textureGradient(), -3);
    m_Font->gradientCount = rows;
}

TEST_F(TextMeshTest, WordWrapBreaksAfterTheLastSpaceAndInsideWordsWiderThanTheLine)
{
    sk2dTextMesh* mesh = NewText("", false);
    mesh->set_formatting(true);
    // The width counts texels: 25 x 0.1 = 2.5 units, and a third glyph would reach 3.
    mesh->set_wordWrapWidth(25); // 2.5 units: two glyphs a line
    EXPECT_EQ(Chars(mesh->FormatText(Text("ABCDE"))), "AB|CD|E");
    // B would end at 3 units, so the line breaks after the space, the last place a break is
    // allowed, and BC moves down whole.
    EXPECT_EQ(Chars(mesh->FormatText(Text("A BC"))), "A |BC") << "the space stays at the end of the line";
    // Width 0 turns wrapping off rather than breaking after every glyph.
    mesh->set_wordWrapWidth(0);
    EXPECT_EQ(Chars(mesh->FormatText(Text("ABCDE"))), "ABCDE");
}

TEST_F(TextMeshTest, LineBreaksBreakEvenWhenADictionaryFontHasNoGlyphForThem)
{
    m_Font->useDictionary = true;
    // Keys and values are parallel lists, so they are added in pairs. The newline, code 10, is
    // left out on purpose to make its lookup miss.
    for (int32_t code : {0, 65, 66})
    {
        m_Font->charDictKeys->Add(code);
        m_Font->charDictValues->Add((*m_Font->chars)[code]);
    }
    sk2dTextMesh* mesh = NewText("A\nB", false);
    RunFrame();
    EXPECT_EQ(mesh->NumDrawnCharacters(), 3) << "no glyph 10: counted as a character";
    EXPECT_FLOAT_EQ((*mesh->vertices)[4].x, 0.0f) << "B starts the second line";
    // The second line lies one line height, 1 unit, below the first.
    EXPECT_FLOAT_EQ((*mesh->vertices)[4].y, (*mesh->vertices)[0].y - 1.0f);
    EXPECT_EQ((*mesh->vertices)[8].x, 0.0f);
    EXPECT_EQ((*mesh->vertices)[11].x, 0.0f) << "no third quad";
}
}
