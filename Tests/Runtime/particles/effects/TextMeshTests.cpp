// The text mesh over a dynamic DejaVu Sans font: anchor and alignment offsets, the scaled and
// flipped copy of the generated text, rebuilds only on a change, the mesh handed to a mesh
// renderer added later, and the fonts' rebuild reaching every text mesh.
#include <gtest/gtest.h>

#include <cmath>
#include <limits>

#include "Runtime/camera/mesh/Mesh.h"
#include "Runtime/camera/renderers/MeshRenderer.h"
#include "Runtime/core/gameobjects/AddComponent.h"
#include "Runtime/core/gameobjects/DestroyObject.h"
#include "Runtime/core/gameobjects/GameObject.h"
#include "Runtime/core/time/TimeManager.h"
#include "Runtime/particles/effects/TextMesh.h"
#include "Runtime/text/TextMeshGenerator.h"
#include "Tests/Runtime/core/time/ServicesTestSupport.h"
#include "Tests/Runtime/text/FontTestSupport.h"
#include "Tests/Support/ConsoleCapture.h"

namespace text_mesh_tests
{
using namespace FontTests;

// A test builds at most one text object here: m_Holder remembers just the latest one, and that is
// the one the tear-down destroys.
class TextMeshTest : public FontTest
{
protected:
    void SetUp() override
    {
        FontTest::SetUp();
        m_Font = LoadDejaVuSans();
        // Skipping returns from SetUp, so the test body does not run, yet TearDown still does.
        // That is why TearDown copes with a null m_Holder.
        if (m_Font == nullptr)
            GTEST_SKIP() << "DejaVuSans.ttf is not in the system's font folders";
        // The fixture takes the hook away; the text meshes' class puts theirs back.
        FontRebuildListeners listeners;
        listeners.applyTextMesh = m_SavedListeners.applyTextMesh;
        SetFontRebuildListeners(listeners);
    }

    void TearDown() override
    {
        if (m_Holder != nullptr)
            DestroyObjectImmediate(m_Holder, true);
        // Take-down goes from user to used: first the object whose text mesh points at m_Font,
        // then the generators made with that font, then the base fixture's state.
        TextMeshGenerator::Flush();
        FontTest::TearDown();
    }

    TextMesh& MakeText(const char* text)
    {
        m_Holder = CreateGameObjectWithHideFlags("Text", true, 0, "Transform", nullptr);
        auto* mesh = static_cast<TextMesh*>(AddComponentByClassName(m_Holder, "TextMesh"));
        // The font is set before the text because SetText already builds the mesh. Tests read
        // vertices straight after this call without calling ApplyToMesh.
        mesh->m_Font = m_Font;
        mesh->SetText(text);
        return *mesh;
    }

    // Reads element 0 without looking at the count, so the mesh must hold at least one vertex.
    static Vector3f FirstVertex(const Mesh& mesh)
    {
        return mesh.GetVertexData().GetChannelBegin<Vector3f>(kShaderChannelVertex)[0];
    }

    ScopedManager<TimeManager> m_Time{kTimeManagerSlot};
    Font* m_Font = nullptr;
    GameObject* m_Holder = nullptr;
};

TEST_F(TextMeshTest, AnchorsAndAlignmentsPlaceTheTextBlock)
{
    const UTF16String text("Hi");
    struct Case
    {
        int anchor;
        int alignment;
        float x;  // in widths
        float y;  // in heights
    };
    // The cases fit x = (alignment - anchor % 3) / 2 and y = (anchor / 3) / 2, with whole-number
    // division for the row. Anchor 8 with alignment 0 is column 2, row 2: x = (0 - 2) / 2 = -1
    // width and y = 2 / 2 = 1 height. Alignment 2 moves the same anchor back to x = 0.
    for (const Case& c : {Case{0, 0, 0.0f, 0.0f}, Case{4, 1, 0.0f, 0.5f}, Case{8, 0, -1.0f, 1.0f}, Case{8, 2, 0.0f, 1.0f},
                          Case{1, 0, -0.5f, 0.0f}})
    {
        SCOPED_TRACE(c.anchor * 10 + c.alignment);
        TextMeshGenerator* generator = TextMeshGenerator::Get(text, m_Font, c.anchor, c.alignment, true, false,
                                                              ColorRGBA32(255, 255, 255, 255), 0, 0.0f, 4.0f, 1.0f, 0);
        ASSERT_NE(generator, nullptr);
        const Rectf& block = generator->GetTextRect();
        // With a width of zero the expected x would be 0 for any factor, and the case would prove
        // nothing.
        ASSERT_GT(block.width, 0.0f);
        const Vector2f offset = TextMeshOffset(*generator, c.alignment);
        EXPECT_NEAR(offset.x, c.x * block.width, 1e-4f);
        EXPECT_NEAR(offset.y, c.y * block.height, 1e-4f);
    }
}

TEST_F(TextMeshTest, TheMeshIsTheGeneratedTextScaledFlippedAndMoved)
{
    TextMesh& text = MakeText("Hi");
    // These fields are written directly, which rebuilds nothing, so ApplyToMesh has to follow.
    text.m_CharacterSize = 2.0f;
    text.m_OffsetZ = 0.5f;
    text.ApplyToMesh();
    // Anchor 0 with alignment 0 gives a zero block offset, so the placed vertex differs from the
    // source by scale, flip and z offset alone. The arguments must describe the same text the
    // component generates, or the vertices would not be comparable.
    TextMeshGenerator* generator = TextMeshGenerator::Get(UTF16String("Hi"), m_Font, 0, 0, true, false,
                                                          ColorRGBA32(255, 255, 255, 255), 0, 0.0f, 4.0f, 1.0f, 0);
    ASSERT_NE(generator, nullptr);
    const Vector3f source = FirstVertex(*generator->GetMesh());
    const Vector3f placed = FirstVertex(*text.GetMesh());
    const float k = m_Font->GetVaderScale() * 2.0f;
    EXPECT_NEAR(placed.x, source.x * k, 1e-5f);
    EXPECT_NEAR(placed.y, -source.y * k, 1e-5f);
    // The z offset is added after scaling: it stays 0.5 and is not multiplied by k.
    EXPECT_NEAR(placed.z, source.z * k + 0.5f, 1e-5f);
    EXPECT_EQ(text.GetMesh()->GetHideFlags(), 13u);
}

// A stored character size or z offset that is no number or infinite would give NaN or infinite
// vertices and bounds: the text shows nothing and says why.
TEST_F(TextMeshTest, ASizeOrOffsetThatIsNoFiniteNumberShowsNothing)
{
    TextMesh& text = MakeText("Hi");
    Mesh& mesh = *text.GetMesh();
    // The mesh starts filled, so an empty one after the first bad value shows that the old text
    // was taken away, not just left unbuilt.
    ASSERT_GT(mesh.GetVertexCount(), 0u);
    const float nan = std::numeric_limits<float>::quiet_NaN();
    const float inf = std::numeric_limits<float>::infinity();
    struct Case
    {
        float characterSize;
        float offsetZ;
    };
    for (const Case& c : {Case{nan, 0.0f}, Case{inf, 0.0f}, Case{-inf, 0.0f}, Case{1.0f, nan}, Case{1.0f, -inf}})
    {
        SCOPED_TRACE(c.characterSize);
        SCOPED_TRACE(c.offsetZ);
        text.m_CharacterSize = c.characterSize;
        text.m_OffsetZ = c.offsetZ;
        ConsoleCapture console;
        text.ApplyToMesh();
        EXPECT_NE(console.Text().find("A text mesh needs a finite character size and z offset."), std::string::npos)
            << console.Text();
        EXPECT_EQ(mesh.GetVertexCount(), 0u);
        // Bounds are checked apart from the vertex count, since an emptied mesh could still carry
        // NaN or infinite bounds from a bad scale.
        const AABB& bounds = mesh.GetBounds();
        for (int axis = 0; axis < 3; ++axis)
        {
            EXPECT_TRUE(std::isfinite(bounds.center[axis]));
            EXPECT_TRUE(std::isfinite(bounds.extents[axis]));
        }
    }
    text.m_CharacterSize = 1.0f;
    text.m_OffsetZ = 0.0f;
    text.ApplyToMesh();
    EXPECT_GT(mesh.GetVertexCount(), 0u) << "finite sizes build the text again";
}

TEST_F(TextMeshTest, OnlyAChangedTextOrColourRebuilds)
{
    TextMesh& text = MakeText("Hi");
    Mesh& mesh = *text.GetMesh();
    ASSERT_GT(mesh.GetVertexCount(), 0u);
    // Emptying the mesh behind the component's back turns the vertex count into a rebuild
    // detector: it stays 0 until something builds the text again.
    mesh.Clear(false);
    text.SetText("Hi");
    EXPECT_EQ(mesh.GetVertexCount(), 0u) << "the same text builds nothing";
    // Opaque white equals the colour a new text mesh starts with, so this call counts as no
    // change.
    text.SetColor(ColorRGBA32(255, 255, 255, 255));
    EXPECT_EQ(mesh.GetVertexCount(), 0u);
    text.SetColor(ColorRGBA32(255, 255, 255, 254));
    EXPECT_GT(mesh.GetVertexCount(), 0u) << "an alpha-only change rebuilds";

    mesh.Clear(false);
    // Neither text nor colour changed here, so this path must rebuild without the comparison the
    // setters make.
    RefreshAllTextMeshes();
    EXPECT_GT(mesh.GetVertexCount(), 0u) << "the fonts' rebuild reaches the text mesh";
}

TEST_F(TextMeshTest, TheMeshRendererThatComesWithTheTextMeshReceivesTheMesh)
{
    TextMesh& text = MakeText("Later");
    // MakeText adds a TextMesh by name and nothing else, so a renderer found here came along with
    // that component.
    auto* renderer = m_Holder->QueryComponent<MeshRenderer>();
    ASSERT_NE(renderer, nullptr);
    // The renderer refers to the mesh by instance id, hence the comparison of ids and not of
    // pointers.
    EXPECT_EQ(renderer->GetSharedMesh(), text.GetMesh()->GetInstanceID());
}
}
