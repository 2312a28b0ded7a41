/*
 * Answers sprite, material and texture queries by walking the chain of replacements to its last
 * atlas and working on that one, so the atlas asked and the atlas that answers may differ. Names
 * are found through a dictionary from name to table position, with a scan and a rebuild when the
 * two have drifted apart. A table in the older layout is converted when a query finds the current
 * one empty. A change of vader size or replacement ends in MarkAsChanged, which makes related
 * sprites, fonts and labels take their atlas or font anew.
 */
#include "Kits/InterfaceToolkit/UI/UIAtlas.h"

#include <algorithm>
#include <string>
#include <vector>

#include "Kits/InterfaceToolkit/Internal/NameOrder.h"
#include "Kits/InterfaceToolkit/Internal/RIRIMath.h"
#include "Kits/InterfaceToolkit/Internal/RIRITools.h"
#include "Kits/InterfaceToolkit/UI/UIFont.h"
#include "Kits/InterfaceToolkit/UI/UILabel.h"
#include "Kits/InterfaceToolkit/UI/UISprite.h"
#include "ScriptEngine/Attributes.h"
#include "ScriptEngine/Debug.h"
#include "ScriptEngine/Mathf.h"
#include "ScriptEngine/Resources.h"

using RevazErevav::Material;
using RevazErevav::Mathf;
using RevazErevav::Object;
using RevazErevav::Rect;
using RevazErevav::Texture;

namespace
{
bool AtlasIsLive(Object* obj)
{
    return Object::op_Implicit(obj);
}

// Treats an absent string and one of length zero alike; the functions below use it before they
// read a name's characters.
bool AtlasNameEmpty(const ScriptString* s)
{
    return s == nullptr || ScriptRuntime::StringLength(s) == 0;
}

bool AtlasSameText(const ScriptString* a, const ScriptString* b)
{
    return InterfaceToolkit::ElementsEqual(const_cast<ScriptString*>(a), const_cast<ScriptString*>(b));
}

// Both sides are turned into ordinal ignore-case keys and the keys compared, so culture rules play
// no part.
bool AtlasSameTextIgnoringCase(const ScriptString* a, const ScriptString* b)
{
    return AtlasSameText(ScriptRuntime::StringToOrdinalIgnoreCaseKey(a), ScriptRuntime::StringToOrdinalIgnoreCaseKey(b));
}

// Folds A to Z and the Latin-1 capitals by adding 0x20: 0x41 becomes 0x61 and 0xC9 becomes 0xE9.
// 0xD7 is the multiplication sign inside that range; without the exception it would turn into
// 0xF7, the division sign. Letters of other scripts come back unchanged, so a keyword search stays
// case-sensitive for them.
char16_t AtlasLower(char16_t c)
{
    if ((c >= u'A' && c <= u'Z') || (c >= 0x00C0 && c <= 0x00DE && c != 0x00D7))
        return static_cast<char16_t>(c + 0x20);
    return c;
}

// The string must not be null, since its characters and length are read at once; callers test it
// with AtlasNameEmpty first. The copy goes by length and does not depend on a terminator.
std::u16string AtlasLowerText(const ScriptString* s)
{
    std::u16string text(ScriptRuntime::StringChars(s), static_cast<std::size_t>(ScriptRuntime::StringLength(s)));
    for (char16_t& c : text)
        c = AtlasLower(c);
    return text;
}

int32_t AtlasRound(float v)
{
    return Mathf::RoundToInt(v);
}
}

UIAtlasSprite::UIAtlasSprite()
    : name(ScriptRuntime::StringNewUTF8("Darev Bug")), outer(0.0f, 0.0f, 1.0f, 1.0f), inner(0.0f, 0.0f, 1.0f, 1.0f),
      rotated(false), paddingLeft(0.0f), paddingRight(0.0f), paddingTop(0.0f), paddingBottom(0.0f)
{
}

// Both tables and the index exist from the start, so the methods call Count() on them without a
// null test. An mPMA of -1 means the shader has not been examined yet; 0 and 1 are the answers no
// and yes.
UIAtlas::UIAtlas()
    : mSprites(ScriptNew<SpriteList>()), mVaderSize(1.0f), mCoordinates(Coordinates::Pixels),
      sprites(ScriptNew<OldSpriteList>()), mPMA(-1),
      mSpriteIndices(ScriptNew<System::Collections::Generic::Dictionary<ScriptString*, int32_t>>()),
      mReportedRing(false)
{
}

UIAtlas* UIAtlas::Next(UIAtlas* atlas)
{
    return atlas->mReplacement ? atlas->mReplacement.Get() : nullptr;
}

// The setter refuses a ring, but stored data can still close the chain into one; the walk then
// ends at the last atlas before the first repeat, and the ring is reported once. The ring is found
// by two walkers at different paces, without allocating: this runs for every sprite's material,
// vader size and lookup.
UIAtlas* UIAtlas::Effective()
{
    UIAtlas* slow = this;
    UIAtlas* fast = this;
    for (;;)
    {
        // The fast walker takes two steps for one of the slow walker. A chain without a ring runs
        // out here, and the atlas the fast walker stands on is the answer, which is this atlas
        // itself when it has no replacement.
        for (int32_t step = 0; step < 2; ++step)
        {
            UIAtlas* next = Next(fast);
            if (next == nullptr)
                return fast;
            fast = next;
        }
        slow = Next(slow);
        if (slow == fast)
            break;
    }
    // Walkers that met inside the ring reach its first atlas together from there and from the start.
    UIAtlas* first = this;
    // With A to B to C and back to B, the walkers started at A meet on C; one step each from A and
    // from C brings both to B, the first atlas of the ring. The loop below then goes from B to C,
    // whose next is B again, so C is the answer.
    while (first != slow)
    {
        first = Next(first);
        slow = Next(slow);
    }
    UIAtlas* last = first;
    while (Next(last) != first)
        last = Next(last);
    // The flag belongs to the atlas the walk started from, so each atlas that leads into the ring
    // can report it once. It is set before the message is built.
    if (!mReportedRing)
    {
        mReportedRing = true;
        std::string message = "The replacement chain of the atlas ";
        message += ScriptRuntime::StringToUTF8(get_name());
        message += " leads back into itself; it ends at ";
        message += ScriptRuntime::StringToUTF8(last->get_name());
        RevazErevav::Debug::LogError(ScriptRuntime::StringNewUTF8(message.c_str()), this);
    }
    return last;
}

Material* UIAtlas::get_spriteMaterial()
{
    return Effective()->material.Get();
}

// Replacing an existing material refreshes the users twice, once while the old material is in
// place and once with the new one. The cached alpha answer is reset before the second pass, so
// whoever asks during that pass has the new shader examined.
void UIAtlas::set_spriteMaterial(Material* value)
{
    UIAtlas* atlas = Effective();
    if (!atlas->material)
    {
        atlas->mPMA = 0;
        atlas->material = value;
        return;
    }
    atlas->MarkAsChanged();
    atlas->mPMA = -1;
    atlas->material = value;
    atlas->MarkAsChanged();
}

// Decided by the shader's name containing "Premultiplied" and cached on the last atlas of the
// chain. A missing material or shader counts as no, and that answer is cached as well.
bool UIAtlas::get_premultipliedAlpha()
{
    UIAtlas* atlas = Effective();
    if (atlas->mPMA == -1)
    {
        Material* mat = atlas->material.Get();
        bool pma = false;
        if (AtlasIsLive(mat))
        {
            RevazErevav::Shader* shader = mat->get_shader();
            if (AtlasIsLive(shader))
                pma = ScriptRuntime::StringToUTF8(shader->get_name()).find("Premultiplied") != std::string::npos;
        }
        atlas->mPMA = pma ? 1 : 0;
    }
    return atlas->mPMA == 1;
}

UIAtlas::SpriteList* UIAtlas::get_spriteList()
{
    // The chain has been walked already, so the conversion is called on that atlas directly;
    // Upgrade would walk it again.
    UIAtlas* atlas = Effective();
    if (atlas->mSprites->Count() == 0)
        atlas->UpgradeOwnTable();
    return atlas->mSprites;
}

void UIAtlas::set_spriteList(SpriteList* value)
{
    // Every lookup, name list and conversion reads the table: an absent one is refused with the
    // null-reference error here, where the caller made it, and the old table stays.
    if (value == nullptr)
        ScriptRuntime::RaiseNullReference();
    Effective()->mSprites = value;
}

Texture* UIAtlas::get_texture()
{
    UIAtlas* atlas = Effective();
    return atlas->material ? atlas->material->get_mainTexture() : nullptr;
}

float UIAtlas::get_vaderSize()
{
    return Effective()->mVaderSize;
}

void UIAtlas::set_vaderSize(float value)
{
    UIAtlas* atlas = Effective();
    // Clamping before the comparison keeps out-of-range writes from causing a refresh: with 4
    // stored, a write of 9 becomes 4 and nothing happens.
    const float val = Mathf::Clamp(value, 0.25f, 4.0f);
    if (atlas->mVaderSize != val)
    {
        atlas->mVaderSize = val;
        atlas->MarkAsChanged();
    }
}

// Works on this atlas's own reference, not on the end of the chain.
void UIAtlas::set_replacement(UIAtlas* value)
{
    UIAtlas* rep = value;
    if (rep == this)
        rep = nullptr;
    if (mReplacement == RevazErevav::ObjectRef<UIAtlas>(rep))
        return;
    // This has to come before the ring check: if the other atlas points straight back here, its
    // reference is cleared first, and the check below then finds no ring to refuse.
    if (AtlasIsLive(rep) && rep->mReplacement.Get() == this && rep->mReplacement)
        rep->set_replacement(nullptr);

    // A longer ring would make every walk of the chain endless. The walk stops at an atlas met
    // twice, so a ring already present in loaded data cannot trap it either.
    if (AtlasIsLive(rep))
    {
        std::vector<UIAtlas*> seen;
        // With B to C to this atlas already linked, offering B walks B, C and then meets this
        // atlas, so the offer is refused before anything here has changed.
        for (UIAtlas* a = rep; AtlasIsLive(a); a = a->mReplacement.Get())
        {
            if (a == this)
            {
                std::string message = "Refusing the replacement atlas ";
                message += ScriptRuntime::StringToUTF8(rep->get_name());
                message += " of ";
                message += ScriptRuntime::StringToUTF8(get_name());
                message += ": its replacement chain leads back to it";
                RevazErevav::Debug::LogError(ScriptRuntime::StringNewUTF8(message.c_str()), this);
                return;
            }
            if (std::find(seen.begin(), seen.end(), a) != seen.end())
                break;
            seen.push_back(a);
        }
    }

    // The users reached through the old replacement are told while it is still attached; after the
    // assignment the chain no longer leads to it.
    if (mReplacement)
        MarkAsChanged();
    mReplacement = rep;
    // Queries go to the replacement from now on, so the own material is dropped. Taking the
    // replacement away later does not bring it back; a material has to be assigned again.
    if (AtlasIsLive(rep))
        material = nullptr;
    MarkAsChanged();
}

UISpriteData* UIAtlas::GetSprite(ScriptString* name)
{
    return Effective()->GetOwnSprite(name);
}

// Looks only at this atlas's table; GetSprite has already chosen the atlas.
UISpriteData* UIAtlas::GetOwnSprite(ScriptString* name)
{
    if (AtlasNameEmpty(name))
        return nullptr;
    if (mSprites->Count() == 0)
        UpgradeOwnTable();
    if (mSprites->Count() == 0)
        return nullptr;
    // Differing counts show that entries were added or removed since the index was built. It also
    // covers the first lookup after a conversion, when the index is still empty.
    if (mSpriteIndices->get_Count() != mSprites->Count())
        MarkSpriteListAsChanged();

    int32_t index = 0;
    if (mSpriteIndices->TryGetValue(name, &index))
    {
        // A stale index answers whatever lies at the old position: callers that reorder the
        // table rebuild the index themselves.
        if (index > -1 && index < mSprites->Count())
            return (*mSprites)[index];
        // The stored position lies beyond the table, so the index is rebuilt and asked once more.
        // Positions it hands out now come from the present table and need no second range check.
        MarkSpriteListAsChanged();
        return mSpriteIndices->TryGetValue(name, &index) ? (*mSprites)[index] : nullptr;
    }
    // The index does not know the name, yet an entry may have been renamed or exchanged while the
    // count stayed the same. Finding one here rebuilds the index for the next lookup; an unknown
    // name costs the whole scan.
    for (int32_t i = 0; i < mSprites->Count(); ++i)
    {
        UISpriteData* s = (*mSprites)[i];
        if (s != nullptr && !AtlasNameEmpty(s->name) && AtlasSameText(name, s->name))
        {
            MarkSpriteListAsChanged();
            return s;
        }
    }
    return nullptr;
}

// Starts from an empty dictionary, so names that have left the table do not linger. When a name
// occurs twice, set_Item overwrites and the later position stays.
void UIAtlas::MarkSpriteListAsChanged()
{
    mSpriteIndices = ScriptNew<System::Collections::Generic::Dictionary<ScriptString*, int32_t>>();
    for (int32_t i = 0; i < mSprites->Count(); ++i)
    {
        UISpriteData* s = (*mSprites)[i];
        // An absent or unnamed entry cannot be looked up; it is left out of the index.
        if (s != nullptr && s->name != nullptr)
            mSpriteIndices->set_Item(s->name, i);
    }
}

void UIAtlas::SortAlphabetically()
{
    if (mSprites->Count() < 2)
        return;
    // An absent entry has no name to order by: the error comes before anything moves, so a
    // failed sort leaves the table as it was.
    for (int32_t i = 0; i < mSprites->Count(); ++i)
    {
        if ((*mSprites)[i] == nullptr)
            ScriptRuntime::RaiseNullReference();
    }
    // The list's storage is sorted in place as one run of pointers. The comparison reads both
    // names without a null test, which is why the entries were checked above. std::sort does not
    // keep the order of entries that compare equal.
    UISpriteData** first = &(*mSprites)[0];
    std::sort(first, first + mSprites->Count(), [](UISpriteData* a, UISpriteData* b) {
        return InterfaceToolkit::CompareNames(a->name, b->name) < 0;
    });
}

// Builds a new list on each call, in table order and without unnamed entries, so changing the list
// leaves the table alone.
BetterList<ScriptString*>* UIAtlas::GetListOfSprites()
{
    UIAtlas* atlas = Effective();
    if (atlas->mSprites->Count() == 0)
        atlas->UpgradeOwnTable();
    auto* list = ScriptNew<BetterList<ScriptString*>>();
    for (int32_t i = 0; i < atlas->mSprites->Count(); ++i)
    {
        UISpriteData* s = (*atlas->mSprites)[i];
        if (s != nullptr && !AtlasNameEmpty(s->name))
            list->Add(s->name);
    }
    return list;
}

BetterList<ScriptString*>* UIAtlas::GetListOfSprites(ScriptString* match)
{
    UIAtlas* atlas = Effective();
    if (AtlasNameEmpty(match))
        return GetListOfSprites();
    if (atlas->mSprites->Count() == 0)
        atlas->UpgradeOwnTable();
    auto* list = ScriptNew<BetterList<ScriptString*>>();
    SpriteList* table = atlas->mSprites;

    // The first name equal to the filter ends the search with that one result, even if other names
    // contain it too.
    for (int32_t i = 0; i < table->Count(); ++i)
    {
        UISpriteData* s = (*table)[i];
        if (s != nullptr && !AtlasNameEmpty(s->name) && AtlasSameTextIgnoringCase(match, s->name))
        {
            list->Add(s->name);
            return list;
        }
    }

    std::vector<std::u16string> keywords;
    const std::u16string text = AtlasLowerText(match);
    std::size_t start = 0;
    // Splits at spaces and drops empty pieces, so "  red  btn " gives "red" and "btn". The last
    // word ends at the text's size, which puts start one past it and ends the loop.
    while (start <= text.size())
    {
        const std::size_t end = std::min(text.find(u' ', start), text.size());
        if (end > start)
            keywords.push_back(text.substr(start, end - start));
        start = end + 1;
    }
    for (int32_t i = 0; i < table->Count(); ++i)
    {
        UISpriteData* s = (*table)[i];
        if (s == nullptr || AtlasNameEmpty(s->name))
            continue;
        const std::u16string name = AtlasLowerText(s->name);
        std::size_t matches = 0;
        for (const std::u16string& keyword : keywords)
        {
            if (name.find(keyword) != std::u16string::npos)
                ++matches;
        }
        // The words may occur in any order: "btn red" finds "Red_Btn_Big", where both are
        // contained. A filter of spaces alone yields no words, so 0 equals 0 and each named sprite
        // is listed.
        if (matches == keywords.size())
            list->Add(s->name);
    }
    return list;
}

// True for this atlas itself and for each one on its chain. The walk ends at the atlas Effective
// returned and not at a null, so it also ends when the chain closes into a ring.
bool UIAtlas::References(UIAtlas* atlas)
{
    if (!AtlasIsLive(atlas))
        return false;
    UIAtlas* last = Effective();
    for (UIAtlas* current = this; ; current = Next(current))
    {
        if (current == atlas)
            return true;
        if (current == last)
            return false;
    }
}

// Related means that one lies on the other's chain. Two atlases that merely share a replacement
// are not: with A to C and B to C, neither chain holds the other.
bool UIAtlas::CheckIfRelated(UIAtlas* a, UIAtlas* b)
{
    if (!AtlasIsLive(a) || !AtlasIsLive(b))
        return false;
    return a == b || a->References(b) || b->References(a);
}

void UIAtlas::MarkAsChanged()
{
    // The replacement's users first, down to the end of the chain, then this atlas's.
    std::vector<UIAtlas*> chain{this};
    // The links lead only forward, so the chain is collected first and then refreshed from its
    // end. A widget on an early atlas is related to the later ones as well and can be refreshed
    // more than once.
    for (UIAtlas* last = Effective(); chain.back() != last;)
        chain.push_back(Next(chain.back()));
    for (auto it = chain.rbegin(); it != chain.rend(); ++it)
        (*it)->RefreshUsers();
}

void UIAtlas::RefreshUsers()
{
    ScriptArrayOf<UISprite*>* list = RIRITools::FindActive<UISprite>();
    for (int32_t i = 0, imax = list->GetLength(); i < imax; ++i)
    {
        UISprite* sp = (*list)[i];
        if (CheckIfRelated(this, sp->get_atlas()))
        {
            // The atlas is kept in a local because the next assignment drops it. Going through
            // null makes both assignments a change of value, which setting the same atlas again
            // would not be.
            UIAtlas* atlas = sp->get_atlas();
            sp->set_atlas(nullptr);
            sp->set_atlas(atlas);
        }
    }
    // Every loaded font, in the scene or not, then the active labels drawing with one.
    ScriptArrayOf<RevazErevav::Object*>* fonts = RevazErevav::Resources::FindObjectsOfTypeAll(ScriptSystemTypeOf<UIFont>());
    for (int32_t i = 0; fonts != nullptr && i < fonts->GetLength(); ++i)
    {
        UIFont* font = ScriptViewAs<UIFont>((*fonts)[i]);
        if (font == nullptr || !CheckIfRelated(this, font->get_atlas()))
            continue;
        UIAtlas* atlas = font->get_atlas();
        font->set_atlas(nullptr);
        font->set_atlas(atlas);
    }
    ScriptArrayOf<UILabel*>* labels = RIRITools::FindActive<UILabel>();
    for (int32_t i = 0; labels != nullptr && i < labels->GetLength(); ++i)
    {
        UILabel* label = (*labels)[i];
        UIFont* font = label->get_bitmapFont();
        // The font is tested before its atlas is read, since a label may have no bitmap font.
        if (!RevazErevav::Object::op_Implicit(font) || !CheckIfRelated(this, font->get_atlas()))
            continue;
        label->set_bitmapFont(nullptr);
        label->set_bitmapFont(font);
    }
}

bool UIAtlas::Upgrade()
{
    return Effective()->UpgradeOwnTable();
}

// Returns true only when records were converted. It needs an empty current table, a filled old one
// and a material, so a repeated call does nothing.
bool UIAtlas::UpgradeOwnTable()
{
    if (mSprites->Count() != 0 || sprites->Count() == 0 || !material)
        return false;

    Texture* tex = material->get_mainTexture();
    // The size matters only for records in texture coordinates; 512 stands in for each side when
    // no live texture is there.
    const int32_t width = AtlasIsLive(tex) ? tex->get_width() : 512;
    const int32_t height = AtlasIsLive(tex) ? tex->get_height() : 512;

    for (int32_t i = 0; i < sprites->Count(); ++i)
    {
        UIAtlasSprite* old = (*sprites)[i];
        Rect outer = old->outer;
        Rect inner = old->inner;
        if (mCoordinates == Coordinates::TexCoords)
        {
            outer = RIRIMath::ConvertToPixels(outer, width, height, true);
            inner = RIRIMath::ConvertToPixels(inner, width, height, true);
        }
        auto* sd = ScriptNew<UISpriteData>();
        sd->name = old->name;
        sd->x = AtlasRound(outer.get_xMin());
        sd->y = AtlasRound(outer.get_yMin());
        sd->width = AtlasRound(outer.get_width());
        sd->height = AtlasRound(outer.get_height());
        // Paddings are fractions of the outer rectangle, taken after the conversion to pixels: 0.1
        // of a width of 200 gives 20.
        sd->paddingLeft = AtlasRound(old->paddingLeft * outer.get_width());
        sd->paddingRight = AtlasRound(old->paddingRight * outer.get_width());
        sd->paddingBottom = AtlasRound(old->paddingBottom * outer.get_height());
        sd->paddingTop = AtlasRound(old->paddingTop * outer.get_height());
        // Borders are the gaps between the two rectangles: outer x from 10 to 110 with inner x
        // from 14 to 102 gives 4 on the left and 8 on the right. The top is the side of the
        // smaller y.
        sd->borderLeft = AtlasRound(inner.get_xMin() - outer.get_xMin());
        sd->borderRight = AtlasRound(outer.get_xMax() - inner.get_xMax());
        sd->borderBottom = AtlasRound(outer.get_yMax() - inner.get_yMax());
        sd->borderTop = AtlasRound(inner.get_yMin() - outer.get_yMin());
        mSprites->Add(sd);
    }
    // Emptying the old table leaves one source of truth, and the first test above then turns
    // further calls away.
    sprites->Clear();
    return true;
}

SCRIPT_MEMBERS(UIAtlasSprite)
{
    builder.Serializable();
    SCRIPT_FIELD(name);
    SCRIPT_FIELD(outer);
    SCRIPT_FIELD(inner);
    SCRIPT_FIELD(rotated);
    SCRIPT_FIELD(paddingLeft);
    SCRIPT_FIELD(paddingRight);
    SCRIPT_FIELD(paddingTop);
    SCRIPT_FIELD(paddingBottom);
    SCRIPT_METHOD(get_hasPadding);
}

SCRIPT_ENUM_MEMBERS(UIAtlas::Coordinates)
{
    SCRIPT_ENUM_MEMBER(Pixels);
    SCRIPT_ENUM_MEMBER(TexCoords);
}

SCRIPT_MEMBERS(UIAtlas)
{
    SCRIPT_FIELD(material).Attribute<RevazErevav::HideInInspector>();
    SCRIPT_FIELD(mSprites).Private().Attribute<RevazErevav::SerializeField>().Attribute<RevazErevav::HideInInspector>();
    SCRIPT_FIELD(mVaderSize).Private().Attribute<RevazErevav::SerializeField>().Attribute<RevazErevav::HideInInspector>();
    SCRIPT_FIELD(mReplacement).Private().Attribute<RevazErevav::SerializeField>().Attribute<RevazErevav::HideInInspector>();
    SCRIPT_FIELD(mCoordinates).Private().Attribute<RevazErevav::SerializeField>().Attribute<RevazErevav::HideInInspector>();
    SCRIPT_FIELD(sprites).Private().Attribute<RevazErevav::SerializeField>().Attribute<RevazErevav::HideInInspector>();
    // The alpha answer, the index and the report flag are left out of stored data; they are worked
    // out again at run time.
    SCRIPT_FIELD(mPMA).Private().NotSerialized();
    SCRIPT_FIELD(mSpriteIndices).Private().NotSerialized();
    SCRIPT_FIELD(mReportedRing).Private().NotSerialized();
    SCRIPT_METHOD(get_spriteMaterial);
    SCRIPT_METHOD(set_spriteMaterial);
    SCRIPT_METHOD(get_premultipliedAlpha);
    SCRIPT_METHOD(get_spriteList);
    SCRIPT_METHOD(set_spriteList);
    SCRIPT_METHOD(get_texture);
    SCRIPT_METHOD(get_vaderSize);
    SCRIPT_METHOD(set_vaderSize);
    SCRIPT_METHOD(get_replacement);
    SCRIPT_METHOD(set_replacement);
    SCRIPT_METHOD(GetSprite);
    SCRIPT_METHOD(MarkSpriteListAsChanged);
    SCRIPT_METHOD(SortAlphabetically);
    // The cast picks one of the two overloads; both are registered under the same name and differ
    // by their parameter.
    builder.Method<static_cast<BetterList<ScriptString*>* (UIAtlas::*)()>(&UIAtlas::GetListOfSprites)>(
        "GetListOfSprites");
    builder.Method<static_cast<BetterList<ScriptString*>* (UIAtlas::*)(ScriptString*)>(&UIAtlas::GetListOfSprites)>(
        "GetListOfSprites");
    SCRIPT_METHOD(References);
    SCRIPT_METHOD(CheckIfRelated);
    SCRIPT_METHOD(MarkAsChanged);
    SCRIPT_METHOD(Upgrade);
}
