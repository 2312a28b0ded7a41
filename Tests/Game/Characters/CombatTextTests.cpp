// The floating combat text over a stored text element: a changed hit counting from the hit to the
// damage dealt while it shrinks, the heal and gain texts, and its end with its lifetime.
#include "Game/Characters/CombatText.h"
#include "Game/Framework/FrameworkObjects.h"
#include "Game/Framework/FrameworkText.h"
#include "Tests/Game/Characters/BodyScenes.h"

namespace combat_text_tests
{
namespace SE = RevazErevav;

// A text element that keeps what it is given.
class TextRecord : public ScriptObject, public virtual Corvane::UI::UIText
{
    SCRIPT_CLASS(TextRecord, ScriptObject, kGameAssemblyName, "CombatTextTests", "TextRecord")
public:
    ScriptString* get_text() override { return text; }
    void set_text(ScriptString* value) override { text = value; }
    // Size, transform, hiding and clipping are inert, as the test here reads back only the text
    // and the tint.
    float get_textWidth() override { return 0.0f; }
    float get_textHeight() override { return 0.0f; }
    SE::Transform* get_transform() override { return nullptr; }
    bool get_isHidden() override { return false; }
    void Hide(bool) override {}
    SE::Color get_tintColor() override { return tint; }
    void set_tintColor(SE::Color value) override { tint = value; }
    void set_ClippingRect(Corvane::Util::Rect3D) override {}
    void Unclip() override {}
    ScriptString* text = nullptr;
    // Starts opaque, so an alpha under 0.5 later in the test has to come from a fade and not from
    // the record's own default.
    SE::Color tint{1.0f, 1.0f, 1.0f, 1.0f};
};

// Hands the record out as its text element, so what the combat text writes can be read back
// without a real UI element.
class StoredTxt : public CvUITxt
{
    SCRIPT_CLASS(StoredTxt, CvUITxt, kGameAssemblyName, "CombatTextTests", "StoredTxt")
public:
    Corvane::UI::UIText* get_uiText() override { return record; }
    TextRecord* record = nullptr;
};

class CombatTextTest : public body_scenes::BodySceneTest
{
protected:
    // Builds a combat text that floats one unit in one second; the record is in place before the
    // caller runs Init, which already shows a text.
    CombatText* Made()
    {
        SE::GameObject* object = Object("Combat");
        auto* txt = object->AddComponent<StoredTxt>();
        txt->record = ScriptNew<TextRecord>();
        auto* text = object->AddComponent<CombatText>();
        text->combatText = txt;
        text->floatHeight = 1.0f;
        text->floatTime = 1.0f;
        return text;
    }
    static std::string Shown(CombatText* text) { return Framework::Utf8(text->combatText->get_text()); }
};

TEST_F(CombatTextTest, AReducedHitCountsDownWhileItShrinksAndTheTextEndsWithItsLifetime)
{
    CombatText* text = Made();
    // A hit of 3 that dealt 1: the text opens at -3 and has to arrive at -1.
    text->Init(3, 1, nullptr, false);
    EXPECT_EQ(Shown(text), "-3");
    // 48 steps of 0.02 s make 0.96 s, just inside the one second of floatTime, so the object can
    // still be read; the 5 steps further down bring it to 1.06 s, past the end.
    Step(48);
    EXPECT_EQ(Shown(text), "-1") << "counted down by its end";
    EXPECT_NEAR(text->get_transform()->get_localScale().x, 0.5f, 0.01f);
    EXPECT_LT(text->combatText->get_tintColor().a, 0.5f) << "faded after its first half second";
    // Taken while the text still lives, because the text component goes together with its object.
    SE::GameObject* object = text->get_gameObject();
    Step(5);
    EXPECT_FALSE(Framework::IsAlive(object)) << "destroyed after its lifetime";

    CombatText* heal = Made();
    heal->Init(2, nullptr);
    EXPECT_EQ(Shown(heal), "+2");
    // No step runs between the two calls, so XP has to replace the heal's text at once.
    heal->XP(50, nullptr);
    EXPECT_EQ(Shown(heal), "+50 px");
}
}

SCRIPT_MEMBERS(combat_text_tests::TextRecord)
{
    builder.Interface<Corvane::UI::UIText>();
}

SCRIPT_MEMBERS(combat_text_tests::StoredTxt)
{
    SCRIPT_FIELD(record);
}
