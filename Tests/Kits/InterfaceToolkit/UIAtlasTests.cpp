/*
 * Checks how an atlas finds, lists, sorts, replaces and converts its sprites, and how sprite names
 * compare. A lookup uses an index from name to position, which must be refreshed after the list
 * changes, and an atlas with a replacement answers from the end of its replacement chain. States
 * that the setters refuse, such as a ring of replacements, are written straight into the stored
 * fields. Refusals are recognised by their log line or by the start of the exception's text.
 */
#include <set>
#include <string>
#include <vector>

#include "Kits/InterfaceToolkit/Internal/NameOrder.h"
#include "Kits/InterfaceToolkit/UI/UIAtlas.h"
#include "Tests/Kits/InterfaceToolkit/SpriteTestSupport.h"
#include "Tests/Kits/InterfaceToolkit/ToolkitTestSupport.h"

namespace SE = RevazErevav;
using namespace ToolkitTests;

namespace
{
class UIAtlasTest : public SpriteTest
{
};

std::vector<std::string> Names(BetterList<ScriptString*>* list)
{
    std::vector<std::string> names;
    // The list's size sets the bound, not the buffer's length, because a buffer may have room
    // beyond the entries in use.
    for (int32_t i = 0; i < list->size; ++i)
        names.push_back(UTF8((*list->buffer)[i]));
    return names;
}

std::string NameOf(UISpriteData* sd)
{
    // A failed lookup then shows up as a readable mismatch instead of a null access.
    return sd != nullptr ? UTF8(sd->name) : "none";
}

TEST(NameOrderTest, SortsCaseBlindFirstThenLowerCaseFirst)
{
    const auto before = [](const char* a, const char* b) { return InterfaceToolkit::CompareNames(Text(a), Text(b)) < 0; };
    EXPECT_TRUE(before("apple", "Banana"));
    EXPECT_TRUE(before("run1", "run10"));
    // Names compare character by character and digits are not read as numbers, so 1 against 2
    // decides before the lengths matter.
    EXPECT_TRUE(before("run10", "run2"));
    EXPECT_TRUE(before("coin", "Coin"));
    // Case only breaks ties between names that are otherwise equal. Here the extra letter decides,
    // although lower case would come first.
    EXPECT_TRUE(before("Coin", "coins"));
    EXPECT_EQ(InterfaceToolkit::CompareNames(Text("Heart"), Text("Heart")), 0);
    EXPECT_TRUE(before(nullptr, "a"));
}

TEST_F(UIAtlasTest, LookupsAreExactWhileTheFilterIgnoresCase)
{
    UIAtlas* atlas = NewAtlas(64, 64, {{"Button", 0, 0, 16, 16}, {"btn close big", 16, 0, 8, 8},
                                       {"Close btn", 24, 0, 8, 8}, {"Heart", 32, 0, 8, 8}});
    EXPECT_EQ(NameOf(atlas->GetSprite(Text("Button"))), "Button");
    EXPECT_EQ(atlas->GetSprite(Text("button")), nullptr);
    EXPECT_EQ(atlas->GetSprite(Text("")), nullptr);
    EXPECT_EQ(atlas->GetSprite(nullptr), nullptr);

    EXPECT_EQ(Names(atlas->GetListOfSprites(Text("button"))), std::vector<std::string>{"Button"});
    // Each word of the filter has to occur somewhere in the name, in any order, which is why the
    // second name matches too.
    EXPECT_EQ(Names(atlas->GetListOfSprites(Text("btn close"))),
              (std::vector<std::string>{"btn close big", "Close btn"}));
    // A filter of nothing but spaces contains no words and so excludes nothing.
    EXPECT_EQ(Names(atlas->GetListOfSprites(Text("   "))).size(), 4u);
    EXPECT_EQ(Names(atlas->GetListOfSprites()).size(), 4u);
}

TEST_F(UIAtlasTest, ADuplicateNameAnswersTheLaterEntryAndAStaleIndexTheOldPosition)
{
    UIAtlas* atlas = NewAtlas(64, 64, {{"a", 0, 0, 1, 1}, {"b", 0, 0, 1, 1}, {"icon", 2, 0, 1, 1},
                                       {"c", 0, 0, 1, 1}, {"d", 0, 0, 1, 1}, {"icon", 5, 0, 1, 1}});
    // Both entries have the same name, so x tells them apart. The repeat checks that the answer
    // stays the same after a first lookup.
    EXPECT_EQ(atlas->GetSprite(Text("icon"))->x, 5);
    EXPECT_EQ(atlas->GetSprite(Text("icon"))->x, 5);

    UIAtlas* sorted = NewAtlas(64, 64, {{"zeta", 0, 0, 1, 1}, {"Alpha", 0, 0, 1, 1}, {"mid", 0, 0, 1, 1}});
    // This lookup fills the index before the sort; without it there would be no old position to go
    // stale.
    EXPECT_EQ(NameOf(sorted->GetSprite(Text("zeta"))), "zeta");
    sorted->SortAlphabetically();
    EXPECT_EQ(Names(sorted->GetListOfSprites()), (std::vector<std::string>{"Alpha", "mid", "zeta"}));
    // The index still says "zeta" is first: the lookup answers whatever lies there now.
    EXPECT_EQ(NameOf(sorted->GetSprite(Text("zeta"))), "Alpha");
    // Marking the list discards the old positions, so the next lookup finds the name at its new
    // place, the last of three.
    sorted->MarkSpriteListAsChanged();
    EXPECT_EQ(NameOf(sorted->GetSprite(Text("zeta"))), "zeta");
}

TEST_F(UIAtlasTest, VaderSizeIsKeptWithinAQuarterAndFour)
{
    UIAtlas* atlas = NewAtlas(8, 8, {});
    atlas->set_vaderSize(10.0f);
    // Values outside the range are moved to the nearest limit and not refused.
    EXPECT_EQ(atlas->get_vaderSize(), 4.0f);
    atlas->set_vaderSize(0.1f);
    EXPECT_EQ(atlas->get_vaderSize(), 0.25f);
}

TEST_F(UIAtlasTest, AReplacementAnswersForTheAtlas)
{
    UIAtlas* a = NewAtlas(32, 32, {{"OnlyA", 0, 0, 4, 4}});
    UIAtlas* b = NewAtlas(64, 16, {{"OnlyB", 0, 0, 4, 4}});
    b->set_vaderSize(2.0f);
    SE::Material* pma = NewMaterial(NewTexture(64, 16), "Unlit/Premultiplied Colored");
    b->set_spriteMaterial(pma);

    a->set_replacement(b);
    EXPECT_EQ(a->get_replacement(), b);
    EXPECT_EQ(NameOf(a->GetSprite(Text("OnlyB"))), "OnlyB");
    // The replacement hides the atlas's own sprites entirely; a name that it lacks is not looked
    // up in the replaced atlas.
    EXPECT_EQ(a->GetSprite(Text("OnlyA")), nullptr);
    EXPECT_EQ(a->get_spriteMaterial(), pma);
    EXPECT_EQ(a->get_texture()->get_width(), 64);
    EXPECT_EQ(a->get_vaderSize(), 2.0f);
    EXPECT_TRUE(a->get_premultipliedAlpha());
    // The replaced atlas gives up its own material; the one that its getter returned above belongs
    // to the replacement.
    EXPECT_FALSE(static_cast<bool>(a->material));
    EXPECT_TRUE(a->References(b));
    EXPECT_FALSE(b->References(a));
    // A reference runs one way, from the replaced atlas to its replacement, but two atlases are
    // related if either refers to the other.
    EXPECT_TRUE(UIAtlas::CheckIfRelated(b, a));
    EXPECT_FALSE(UIAtlas::CheckIfRelated(a, nullptr));

    // Naming itself as the replacement clears the existing one.
    a->set_replacement(a);
    EXPECT_EQ(a->get_replacement(), nullptr);
}

TEST_F(UIAtlasTest, ReplacementLoopsAreBrokenOrRefused)
{
    UIAtlas* a = NewAtlas(8, 8, {});
    UIAtlas* b = NewAtlas(8, 8, {});
    UIAtlas* c = NewAtlas(8, 8, {});
    a->set_replacement(b);
    // A direct loop of two is settled in favour of the newest call: the other atlas loses its
    // replacement.
    b->set_replacement(a);
    EXPECT_EQ(b->get_replacement(), a);
    EXPECT_EQ(a->get_replacement(), nullptr);

    // c -> b -> a; closing the ring through a would make every walk endless.
    c->set_replacement(b);
    ScopedLogCapture log;
    // A longer loop is refused instead, with a message, and the atlas stays without a replacement.
    a->set_replacement(c);
    EXPECT_EQ(a->get_replacement(), nullptr);
    ASSERT_EQ(log.Lines().size(), 1u);
    EXPECT_NE(log.Lines()[0].find("its replacement chain leads back to it"), std::string::npos);
    // Shows that a lookup still comes to an end after the refusal.
    EXPECT_EQ(a->GetSprite(Text("x")), nullptr);
}

TEST_F(UIAtlasTest, AReplacementRingInStoredDataEndsBeforeItsFirstRepeat)
{
    UIAtlas* a = NewAtlas(8, 8, {{"OnlyA", 0, 0, 4, 4}});
    UIAtlas* b = NewAtlas(8, 8, {{"OnlyB", 0, 0, 4, 4}});
    UIAtlas* c = NewAtlas(16, 16, {{"OnlyC", 0, 0, 4, 4}});
    // The names appear in the expected message, so the check below can tell where the walk began
    // and where it ended.
    a->get_gameObject()->set_name(Text("A"));
    c->get_gameObject()->set_name(Text("C"));
    c->set_vaderSize(2.0f);
    // As loaded: a -> b -> c -> a, which the setter would have refused.
    StoredField<SE::ObjectRef<UIAtlas>>(a, "mReplacement") = b;
    StoredField<SE::ObjectRef<UIAtlas>>(b, "mReplacement") = c;
    StoredField<SE::ObjectRef<UIAtlas>>(c, "mReplacement") = a;
    ToolkitTestSprite* sprite = NewWidget<ToolkitTestSprite>("Sprite");
    sprite->set_atlas(c);
    sprite->set_spriteName(Text("OnlyC"));

    ScopedLogCapture log;
    // From a the walk goes to b and c and stops there, because the next step would return to a.
    // All answers below therefore come from c: its sprite, its size of 2 and its texture 16 wide.
    EXPECT_EQ(NameOf(a->GetSprite(Text("OnlyC"))), "OnlyC");
    EXPECT_EQ(a->GetSprite(Text("OnlyA")), nullptr);
    EXPECT_EQ(a->get_vaderSize(), 2.0f);
    EXPECT_EQ(a->get_texture()->get_width(), 16);
    EXPECT_EQ(a->get_spriteList()->Count(), 1);
    EXPECT_EQ(Names(a->GetListOfSprites()), std::vector<std::string>{"OnlyC"});
    EXPECT_FALSE(a->Upgrade());
    EXPECT_TRUE(a->References(c));
    EXPECT_TRUE(UIAtlas::CheckIfRelated(b, a));
    a->MarkAsChanged();
    EXPECT_EQ(UTF8(sprite->get_spriteName()), "OnlyC");
    // Reported once by each atlas whose chain was walked.
    ASSERT_FALSE(log.Lines().empty());
    EXPECT_NE(log.Lines()[0].find("atlas A leads back into itself; it ends at C"), std::string::npos)
        << log.Lines()[0];
    // A set drops repeats, so equal sizes mean that no message was logged twice. Three atlases
    // form the ring, hence three lines at most.
    EXPECT_EQ(std::set<std::string>(log.Lines().begin(), log.Lines().end()).size(), log.Lines().size());
    EXPECT_LE(log.Lines().size(), 3u);
    // Entered elsewhere, the ring ends elsewhere.
    EXPECT_EQ(NameOf(b->GetSprite(Text("OnlyA"))), "OnlyA");

    // A two-atlas ring too.
    UIAtlas* d = NewAtlas(8, 8, {{"OnlyD", 0, 0, 4, 4}});
    UIAtlas* e = NewAtlas(8, 8, {{"OnlyE", 0, 0, 4, 4}});
    StoredField<SE::ObjectRef<UIAtlas>>(d, "mReplacement") = e;
    StoredField<SE::ObjectRef<UIAtlas>>(e, "mReplacement") = d;
    EXPECT_EQ(NameOf(d->GetSprite(Text("OnlyE"))), "OnlyE");
    // Searching a ring for an atlas outside it must end with false instead of going round forever.
    EXPECT_FALSE(d->References(NewAtlas(8, 8, {})));
}

TEST_F(UIAtlasTest, AnAbsentTableOrEntryIsRefusedWithTheTableKept)
{
    UIAtlas* atlas = NewAtlas(8, 8, {{"Kept", 0, 0, 4, 4}});
    // rfind with position 0 can match only at the very start, so this tests that the text begins
    // with the exception's name.
    EXPECT_EQ(Raised([&] { atlas->set_spriteList(nullptr); }).rfind("NullReferenceException", 0), 0u);
    EXPECT_EQ(NameOf(atlas->GetSprite(Text("Kept"))), "Kept");

    // Enough entries that the sort would move some before it met the absent one.
    UIAtlas* many = NewAtlas(8, 8, {});
    UIAtlas::SpriteList* list = many->get_spriteList();
    std::vector<UISpriteData*> before;
    for (int32_t i = 0; i < 24; ++i)
    {
        UISpriteData* sd = nullptr;
        if (i != 5)
        {
            sd = ScriptNew<UISpriteData>();
            // The names run backwards from z to c, so sorting would have to move entries; number 5
            // stays null.
            sd->name = Text(std::string(1, static_cast<char>('z' - i)).c_str());
        }
        list->Add(sd);
        before.push_back(sd);
    }
    EXPECT_EQ(Raised([&] { many->SortAlphabetically(); }).rfind("NullReferenceException", 0), 0u);
    // Comparing each position with the copy taken earlier shows that the failed sort left no
    // partly changed order behind.
    for (int32_t i = 0; i < 24; ++i)
        EXPECT_EQ((*list)[i], before[static_cast<std::size_t>(i)]) << "entry " << i;
}

TEST_F(UIAtlasTest, TheOldTableIsConvertedOnceAtFirstUse)
{
    UIAtlas* atlas = NewObject("Old")->AddComponent<UIAtlas>();
    auto* old = ScriptNew<UIAtlas::Sprite>();
    old->name = Text("Panel");
    old->outer = SE::Rect(10.0f, 20.0f, 30.0f, 40.0f);
    old->inner = SE::Rect(12.0f, 25.0f, 24.0f, 30.0f);
    old->paddingLeft = 0.1f;
    StoredField<UIAtlas::OldSpriteList*>(atlas, "sprites")->Add(old);

    // Without a material the old table waits.
    EXPECT_EQ(atlas->get_spriteList()->Count(), 0);
    EXPECT_FALSE(atlas->Upgrade());

    atlas->set_spriteMaterial(NewMaterial(NewTexture(64, 64)));
    // With a material set, this first lookup triggers the conversion.
    UISpriteData* sd = atlas->GetSprite(Text("Panel"));
    ASSERT_NE(sd, nullptr);
    EXPECT_EQ(std::vector<int32_t>({sd->x, sd->y, sd->width, sd->height}), std::vector<int32_t>({10, 20, 30, 40}));
    // Borders are the gaps between the two rectangles: 12 - 10 = 2 on the left, 40 - 36 = 4 on the
    // right, and vertically 25 - 20 = 5 and 60 - 55 = 5.
    EXPECT_EQ(std::vector<int32_t>({sd->borderLeft, sd->borderRight, sd->borderBottom, sd->borderTop}),
              std::vector<int32_t>({2, 4, 5, 5}));
    // The old padding is a fraction of the sprite's width: 0.1 * 30 = 3.
    EXPECT_EQ(sd->paddingLeft, 3);
    // The old table is emptied by the conversion, so the Upgrade below finds nothing left to
    // convert.
    EXPECT_EQ(StoredField<UIAtlas::OldSpriteList*>(atlas, "sprites")->Count(), 0);
    EXPECT_FALSE(atlas->Upgrade());
}
}
