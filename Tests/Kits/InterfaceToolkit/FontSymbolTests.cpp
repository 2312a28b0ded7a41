// Fonts drawn from an atlas sprite, and symbols: character sequences of a font drawn as sprites of
// its atlas, matched in text, measured and printed in place of their characters.
#include <string>

#include "Kits/InterfaceToolkit/Controls/UIButton.h"
#include "Kits/InterfaceToolkit/Internal/BMSymbol.h"
#include "Kits/InterfaceToolkit/Internal/Localization.h"
#include "Kits/InterfaceToolkit/Internal/RIRIMath.h"
#include "Kits/InterfaceToolkit/Internal/RIRIText.h"
#include "Kits/InterfaceToolkit/UI/UIFont.h"
#include "Kits/InterfaceToolkit/UI/UILocalize.h"
#include "Runtime/core/gameobjects/DestroyObject.h"
#include "Runtime/handheld/PlayerPrefs.h"
#include "Runtime/scripting/ScriptingWrapper.h"
#include "Runtime/text/Font.h"
#include "Tests/Kits/InterfaceToolkit/SpriteTestSupport.h"
#include "Tests/Kits/InterfaceToolkit/ToolkitTestSupport.h"

namespace SE = RevazErevav;
using namespace ToolkitTests;

namespace
{
// Adds a ready-made atlas font to the sprite fixture and guards the static text settings, which
// outlive a single test.
class FontSymbolTest : public SpriteTest
{
protected:
    void SetUp() override
    {
        SpriteTest::SetUp();
        m_Saved = RIRIText::settings;
    }
    // The settings may still point at this test's font, so the saved copy goes back before the
    // base class tears down.
    void TearDown() override
    {
        RIRIText::settings = m_Saved;
        SpriteTest::TearDown();
    }
    // A 256 x 128 atlas holding the glyphs' region "Font" (64 x 64 at the top-left) and the symbol
    // sprites "Flag" (16 x 12) and "Wide" (30 x 12); a font on it whose glyphs are 10 wide.
    UIFont* NewAtlasFont()
    {
        UIAtlas* atlas = NewAtlas(256, 128, {{"Font", 0, 0, 64, 64}, {"Flag", 64, 0, 16, 12}, {"Wide", 96, 0, 30, 12}});
        UIFont* font = NewObject("Font16")->AddComponent<UIFont>();
        BMFont* table = font->get_bmFont();
        table->set_charSize(20);
        // The table's texture size equals the "Font" region, 64 x 64, not the whole 256 x 128
        // atlas.
        table->set_texWidth(64);
        table->set_texHeight(64);
        table->set_spriteName(Text("Font"));
        // Covers the printable ASCII codes 0x20 to 0x7E. With the same advance of 10 for each, a
        // plain text's width is its length times 10.
        for (int32_t ch = 0x20; ch < 0x7F; ++ch)
        {
            BMGlyph* glyph = table->GetGlyph(ch, true);
            glyph->width = 10;
            glyph->height = 12;
            glyph->offsetY = 2;
            glyph->advance = 10;
        }
        font->set_atlas(atlas);
        // Four characters that would take 40 as glyphs are drawn as one sprite 16 wide, so the two
        // ways of measuring cannot be confused.
        font->AddSymbol(Text("(EN)"), Text("Flag"));
        return font;
    }
    // Makes the font current for RIRIText. The font size of 20 equals the table's character size,
    // so glyph and sprite sizes come out unscaled.
    void UseFont(UIFont* font)
    {
        RIRIText::settings = RIRITextSettings();
        RIRIText::settings.bitmapFont = font;
        RIRIText::settings.fontSize = 20;
        RIRIText::settings.encoding = true;
        RIRIText::settings.symbolStyle = RIRIText::SymbolStyle::Normal;
        // Update comes last because it derives values such as useSymbols from the fields set
        // above.
        RIRIText::Update();
    }
    // Copy of the static settings as they stood before the test.
    RIRITextSettings m_Saved;
};
}

TEST_F(FontSymbolTest, ASymbolCachesItsSpritesGeometryOnceFound)
{
    // In the last group 1 becomes the symbol's x offset and 3 its y offset. The advance adds the
    // horizontal padding to the width: 1 + 16 + 2 = 19.
    UIAtlas* atlas = NewAtlas(256, 128, {{"Flag", 10, 20, 16, 8, {}, {1, 0, 2, 3}}});
    auto* symbol = ScriptNew<BMSymbol>();
    symbol->sequence = Text(":)");
    EXPECT_FALSE(symbol->Validate(atlas)) << "no sprite name";
    symbol->spriteName = Text("Missing");
    EXPECT_FALSE(symbol->Validate(atlas));
    EXPECT_FALSE(symbol->Validate(nullptr));
    // The failed attempts above must not be remembered: once the name is one the atlas has, the
    // same symbol validates.
    symbol->spriteName = Text("Flag");
    ASSERT_TRUE(symbol->Validate(atlas));
    EXPECT_EQ(symbol->get_offsetX(), 1);
    EXPECT_EQ(symbol->get_offsetY(), 3);
    EXPECT_EQ(symbol->get_width(), 16);
    EXPECT_EQ(symbol->get_height(), 8);
    EXPECT_EQ(symbol->get_advance(), 19);
    EXPECT_EQ(symbol->get_uvRect(), RIRIMath::ConvertToTexCoords(SE::Rect(10, 20, 16, 8), 256, 128));
    // The length counts the characters of ":)", not anything of the sprite.
    EXPECT_EQ(symbol->get_length(), 2);

    // A sprite found on an atlas without a texture leaves nothing cached.
    UIAtlas* bare = NewObject("Bare")->AddComponent<UIAtlas>();
    auto* sd = ScriptNew<UISpriteData>();
    sd->name = Text("Flag");
    bare->get_spriteList()->Add(sd);
    auto* other = ScriptNew<BMSymbol>();
    other->spriteName = Text("Flag");
    EXPECT_FALSE(other->Validate(bare));
}

TEST_F(FontSymbolTest, AnAtlasFontTakesItsRegionAndMaterialFromTheAtlas)
{
    UIFont* font = NewAtlasFont();
    EXPECT_EQ(font->get_sprite(), font->get_atlas()->GetSprite(Text("Font")));
    EXPECT_EQ(font->get_uvRect(), RIRIMath::ConvertToTexCoords(SE::Rect(0, 0, 64, 64), 256, 128));
    EXPECT_EQ(font->get_material(), font->get_atlas()->get_spriteMaterial());
    EXPECT_FALSE(font->get_packedFontShader());
    font->set_uvRect(SE::Rect(0, 0, 1, 1));
    EXPECT_EQ(font->get_uvRect(), RIRIMath::ConvertToTexCoords(SE::Rect(0, 0, 64, 64), 256, 128))
        << "a region write is ignored while the sprite is found";
    EXPECT_TRUE(font->UsesSprite(Text("Font")));
    // A sprite counts as used if the font's glyphs or one of its symbols draw from it. "Wide" is
    // in the atlas, but no symbol names it here.
    EXPECT_TRUE(font->UsesSprite(Text("Flag")));
    EXPECT_FALSE(font->UsesSprite(Text("Wide")));

    // Leaving the atlas keeps its material and region.
    SE::Material* material = font->get_material();
    font->set_atlas(nullptr);
    EXPECT_EQ(font->get_material(), material);
}

TEST_F(FontSymbolTest, SymbolsMatchInListOrderWhereTheirWholeSequenceStands)
{
    UIFont* font = NewAtlasFont();
    // The list now runs "(EN)", "(", ":(". At index 0 both "(EN)" and "(" fit the text, and the
    // earlier entry wins.
    font->AddSymbol(Text("("), Text("Wide"));
    font->AddSymbol(Text(":("), Text("Missing"));
    ScriptString* text = Text("(EN):(");
    EXPECT_EQ(UTF8(font->MatchSymbol(text, 0, 6)->spriteName), "Flag");
    // The characters ":(" do match here, but a symbol that cannot be validated against the atlas
    // is not returned.
    EXPECT_EQ(font->MatchSymbol(text, 4, 6), nullptr) << "its sprite is missing";
    EXPECT_EQ(UTF8(font->MatchSymbol(text, 5, 6)->spriteName), "Wide");
    // Three characters cannot hold "(EN)", so the search goes on to the next entry, "(".
    EXPECT_EQ(font->MatchSymbol(Text("(EN"), 0, 3)->spriteName, font->GetSymbol(Text("("), false)->spriteName)
        << "too few characters for (EN)";

    // Keeps the part before the first colon, which is the exception's type, so the checks do not
    // depend on the message text.
    const auto kind = [](const std::string& raised) { return raised.substr(0, raised.find(':')); };
    // The text has 2 characters but the call claims 4; comparing the third one with "(EN)" raises.
    EXPECT_EQ(kind(Raised([&] { font->MatchSymbol(Text("(E"), 0, 4); })), "IndexOutOfRangeException")
        << "a length past the text";
    EXPECT_EQ(kind(Raised([&] { font->MatchSymbol(text, -1, 6); })), "IndexOutOfRangeException");
    EXPECT_EQ(kind(Raised([&] { font->MatchSymbol(nullptr, 0, 6); })), "NullReferenceException");

    // Renaming changes the entry in place: the old sequence is no longer found and the count stays
    // 3 until the removal below leaves "(EN)" and ":(".
    font->RenameSymbol(Text("("), Text("<"));
    EXPECT_EQ(font->GetSymbol(Text("("), false), nullptr);
    font->RemoveSymbol(Text("<"));
    EXPECT_EQ(font->get_symbols()->Count(), 2);
}

TEST_F(FontSymbolTest, ADynamicFontWithoutAMaterialLeavesTheOwnMaterialsTexture)
{
    ::Font* engineFont = CreateObjectOfType<::Font>();
    // The engine font is created directly, so it has no material, and script code reaches it
    // through its wrapper.
    auto* dynamicFont = static_cast<SE::Font*>(GetScriptingWrapper(engineFont));
    ASSERT_EQ(dynamicFont->get_material(), nullptr);
    SE::Texture2D* texture = NewTexture(8, 8);
    SE::Material* own = NewMaterial(texture);
    UIFont* font = NewObject("Dynamic")->AddComponent<UIFont>();
    // The own material is set before the dynamic font, so that assigning the font has a texture it
    // could overwrite. A font with no material must leave that texture alone.
    font->set_material(own);
    font->set_dynamicFont(dynamicFont);
    EXPECT_EQ(font->get_material(), own);
    EXPECT_EQ(own->get_mainTexture(), texture);
    EXPECT_EQ(font->get_dynamicTexture(), nullptr);
    // This engine object was created by hand above, so it is destroyed by hand as well.
    DestroySingleObject(engineFont);
}

TEST_F(FontSymbolTest, SymbolsAreMeasuredAndPrintedInPlaceOfTheirCharacters)
{
    UIFont* font = NewAtlasFont();
    UseFont(font);
    ASSERT_TRUE(RIRIText::settings.useSymbols);
    // The symbol advances by 16 and the "a" by 10, which makes 26.
    EXPECT_FLOAT_EQ(RIRIText::CalculatePrintedSize(Text("(EN)a")).x, 26.0f);

    Streams s;
    RIRIText::settings.tint = SE::Color(1, 0, 0, 0.5f);
    RIRIText::Print(Text("(EN)a"), s.verts, s.uvs, s.cols);
    // Two quads of four vertices: the first four belong to the symbol and the next four to the
    // "a".
    ASSERT_EQ(s.Count(), 8);
    // The quad is the sprite's 16 x 12, starting at the pen position 0 and reaching from y 0 down
    // to -12.
    ExpectQuad(s, 0, {{0, -12}, {0, 0}, {16, 0}, {16, -12}});
    EXPECT_FLOAT_EQ(s.V(4).x, 16.0f) << "the glyph after it";
    const SE::Rect uv = RIRIMath::ConvertToTexCoords(SE::Rect(64, 0, 16, 12), 256, 128);
    EXPECT_FLOAT_EQ((*s.uvs->buffer)[0].x, uv.get_xMin());
    EXPECT_FLOAT_EQ((*s.uvs->buffer)[2].y, uv.get_yMax());
    EXPECT_EQ((*s.cols->buffer)[0].r, 255) << "a Normal symbol keeps its own colours";
    EXPECT_EQ((*s.cols->buffer)[0].g, 255);
    // A Normal symbol ignores the tint's colour but takes its alpha: 0.5 of 255 is 127.5, stored
    // as 127.
    EXPECT_EQ((*s.cols->buffer)[0].a, 127);
    EXPECT_EQ((*s.cols->buffer)[4].g, 0) << "the text is tinted";

    // Print reads the style itself, so Colored takes effect without another Update. The tint's
    // green is 0, hence the symbol's green is 0 too.
    RIRIText::settings.symbolStyle = RIRIText::SymbolStyle::Colored;
    Streams colored;
    RIRIText::Print(Text("(EN)"), colored.verts, colored.uvs, colored.cols);
    EXPECT_EQ((*colored.cols->buffer)[0].g, 0);

    RIRIText::settings.symbolStyle = RIRIText::SymbolStyle::None;
    // Switching symbols off does need Update, since useSymbols is a derived value. The text then
    // measures as five glyphs of 10, which is 50.
    RIRIText::Update();
    EXPECT_FALSE(RIRIText::settings.useSymbols);
    EXPECT_FLOAT_EQ(RIRIText::CalculatePrintedSize(Text("(EN)a")).x, 50.0f);
}

TEST_F(FontSymbolTest, AChangedAtlasRefreshesItsFontsAndTheirSymbols)
{
    UIFont* font = NewAtlasFont();
    UseFont(font);
    // Reading the sprite and matching the symbol first fills their cached values; without that the
    // later checks could pass on a first lookup and prove nothing about refreshing.
    ASSERT_NE(font->get_sprite(), nullptr);
    BMSymbol* symbol = font->MatchSymbol(Text("(EN)"), 0, 4);
    ASSERT_NE(symbol, nullptr);
    ASSERT_EQ(symbol->get_width(), 16);

    // The flag grows in the atlas; the change reaches the font's region and its symbols.
    UIAtlas* atlas = font->get_atlas();
    atlas->GetSprite(Text("Flag"))->SetRect(64, 0, 20, 12);
    atlas->GetSprite(Text("Font"))->SetRect(0, 64, 64, 64);
    // SetRect alters only the sprite data. This call makes the font and its symbols drop what they
    // cached: the region moves to y 64 and the flag's width goes from 16 to 20.
    atlas->MarkAsChanged();
    EXPECT_EQ(font->get_uvRect(), RIRIMath::ConvertToTexCoords(SE::Rect(0, 64, 64, 64), 256, 128));
    EXPECT_EQ(font->MatchSymbol(Text("(EN)"), 0, 4)->get_width(), 20);
}

TEST_F(FontSymbolTest, ALocalizedSpriteShowsTheSpriteNamedForTheLanguage)
{
    // The lambda below captures nothing, so the path it returns must have static storage. It is
    // assigned anew on each run.
    static std::string s_Prefs;
    ScopedTemporaryFolder prefs;
    s_Prefs = prefs.Path();
    const PlayerPrefsFolderFunction previous = GetPlayerPrefsFolderFunction();
    // Redirected before Localization::Set, so that any preference written by the test lands in the
    // temporary folder.
    SetPlayerPrefsFolderFunction([] { return s_Prefs; });
    auto* table = ScriptNew<Localization::TextTable>();
    // The sprite's name is used as a key, and its translation is the name of another sprite in the
    // same atlas.
    table->set_Item(Text("Flag"), Text("Wide"));
    Localization::Set(Text("Deutsch"), table);

    UIAtlas* atlas = NewAtlas(256, 128, {{"Flag", 64, 0, 16, 12}, {"Wide", 96, 0, 30, 12}});
    SE::GameObject* go = NewObject("Flag");
    ToolkitTestSprite* sprite = go->AddComponent<ToolkitTestSprite>();
    sprite->set_atlas(atlas);
    sprite->set_spriteName(Text("Flag"));
    UILocalize* localize = go->AddComponent<UILocalize>();
    localize->key = Text("Flag");
    // Start swaps in the translated sprite name and also resizes the widget to that sprite, 30 x
    // 12 instead of 16 x 12.
    EXPECT_EQ(Raised([&] { localize->Start(); }), "");
    EXPECT_EQ(UTF8(sprite->get_spriteName()), "Wide");
    EXPECT_EQ(sprite->get_width(), 30);
    EXPECT_EQ(sprite->get_height(), 12);

    // Localization keeps its state in static fields, so they are put back to the unloaded state,
    // with -1 for no chosen column, or the next test would see "Deutsch".
    Localization::localizationHasBeenSet = false;
    Localization::mLanguages = nullptr;
    Localization::mOldDictionary = nullptr;
    Localization::mDictionary = nullptr;
    Localization::mLanguageIndex = -1;
    Localization::mLanguage = nullptr;
    ::PlayerPrefs::DeleteAll();
    // The previous folder returns only after DeleteAll, which would otherwise delete preferences
    // outside the temporary folder.
    SetPlayerPrefsFolderFunction(previous);
}

TEST_F(FontSymbolTest, ALocalizedSpriteThatAButtonSwapsBecomesTheButtonsNormalSprite)
{
    static std::string s_Prefs;
    ScopedTemporaryFolder prefs;
    s_Prefs = prefs.Path();
    const PlayerPrefsFolderFunction previous = GetPlayerPrefsFolderFunction();
    SetPlayerPrefsFolderFunction([] { return s_Prefs; });
    auto* table = ScriptNew<Localization::TextTable>();
    table->set_Item(Text("Flag"), Text("Wide"));
    Localization::Set(Text("Deutsch"), table);

    UIAtlas* atlas = NewAtlas(256, 128, {{"Flag", 64, 0, 16, 12}, {"Wide", 96, 0, 30, 12}});
    // Says whether the button's tween target is the localized sprite, and which normal sprite the
    // button should have afterwards.
    struct Case
    {
        bool aimedAtTheSprite;
        const char* normalSprite;
    };
    for (const Case& c : {Case{true, "Wide"}, Case{false, "Flag"}})
    {
        SE::GameObject* buttonObject = NewObject("Button");
        SE::GameObject* go = NewObject("Flag", buttonObject);
        ToolkitTestSprite* sprite = go->AddComponent<ToolkitTestSprite>();
        sprite->set_atlas(atlas);
        sprite->set_spriteName(Text("Flag"));
        // In the second case the button has a sprite of its own with the same name, "Flag", so a
        // match by name alone would wrongly rename the button's sprite.
        if (!c.aimedAtTheSprite)
        {
            ToolkitTestSprite* own = buttonObject->AddComponent<ToolkitTestSprite>();
            own->set_atlas(atlas);
            own->set_spriteName(Text("Flag"));
        }
        UIButton* button = buttonObject->AddComponent<UIButton>();
        button->tweenTarget = c.aimedAtTheSprite ? go : buttonObject;
        ASSERT_EQ(UTF8(button->get_normalSprite()), "Flag") << "the button takes its sprite's name first";
        UILocalize* localize = go->AddComponent<UILocalize>();
        localize->key = Text("Flag");
        // The localized sprite is a child of the button. Its new name is passed on to the button
        // only when the button's target is that sprite; otherwise a later state change would put
        // "Flag" back.
        localize->Start();
        EXPECT_EQ(UTF8(button->get_normalSprite()), c.normalSprite) << c.aimedAtTheSprite;
        EXPECT_EQ(UTF8(sprite->get_spriteName()), "Wide") << c.aimedAtTheSprite;
        EXPECT_EQ(sprite->get_width(), 30) << c.aimedAtTheSprite;
    }

    // The same clean-up order holds here: static tables first, then the stored preferences, and
    // the folder function last.
    Localization::localizationHasBeenSet = false;
    Localization::mLanguages = nullptr;
    Localization::mOldDictionary = nullptr;
    Localization::mDictionary = nullptr;
    Localization::mLanguageIndex = -1;
    Localization::mLanguage = nullptr;
    ::PlayerPrefs::DeleteAll();
    SetPlayerPrefsFolderFunction(previous);
}
