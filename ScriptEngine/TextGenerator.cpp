#include "ScriptEngine/TextGenerator.h"

#include <algorithm>

#include "Platform/ScriptRuntime/InternalCalls/TextGeneratorCalls.h"
#include "ScriptEngine/Debug.h"
#include "ScriptEngine/InternalCalls.h"
#include "ScriptEngine/Mathf.h"

namespace RevazErevav
{
namespace
{
// Ordinal equality; two nulls are equal.
bool SameString(const ScriptString* a, const ScriptString* b)
{
    if (a == b)
        return true;
    if (a == nullptr || b == nullptr || a->GetLength() != b->GetLength())
        return false;
    return std::equal(a->GetChars(), a->GetChars() + a->GetLength(), b->GetChars());
}

void Warn(const char* message)
{
    Debug::LogWarning(ScriptRuntime::StringNewUTF8(message));
}
}

bool TextGenerationSettings::CompareColors(Color left, Color right)
{
    const Color32 a(left);
    const Color32 b(right);
    return a.r == b.r && a.g == b.g && a.b == b.b && a.a == b.a;
}

bool TextGenerationSettings::CompareVector2(Vector2 left, Vector2 right)
{
    return Mathf::Approximately(left.x, right.x) && Mathf::Approximately(left.y, right.y);
}

bool TextGenerationSettings::Equals(TextGenerationSettings other)
{
    return CompareColors(color, other.color) && fontSize == other.fontSize &&
           Mathf::Approximately(scaleFactor, other.scaleFactor) && resizeTextMinSize == other.resizeTextMinSize &&
           resizeTextMaxSize == other.resizeTextMaxSize && Mathf::Approximately(lineSpacing, other.lineSpacing) &&
           fontStyle == other.fontStyle && richText == other.richText && textAnchor == other.textAnchor &&
           resizeTextForBestFit == other.resizeTextForBestFit && resizeTextMinSize == other.resizeTextMinSize &&
           resizeTextMaxSize == other.resizeTextMaxSize && updateBounds == other.updateBounds &&
           horizontalOverflow == other.horizontalOverflow && verticalOverflow == other.verticalOverflow &&
           CompareVector2(generationExtents, other.generationExtents) && CompareVector2(pivot, other.pivot) &&
           Object::op_Equality(font.Get(), other.font.Get());
}

TextGenerator::TextGenerator() : TextGenerator(50) {}

TextGenerator::TextGenerator(int32_t initialCapacity)
{
    // The capacities wrap as the script runtime's unchecked arithmetic does, and a list refuses a
    // negative one, as its capacity constructor would, before anything is owned.
    const auto wrapped = [](uint32_t value) { return static_cast<int32_t>(value); };
    const int32_t characterCapacity = wrapped(static_cast<uint32_t>(initialCapacity) + 1u);
    const int32_t vertexCapacity = wrapped((static_cast<uint32_t>(initialCapacity) + 1u) * 4u);
    if (characterCapacity < 0 || vertexCapacity < 0)
        ScriptRuntime::RaiseNew("System", "ArgumentOutOfRangeException", "Argument is out of range.");
    // The finalizer first: should Init raise, nothing is owned yet and disposal does nothing.
    ScriptRuntime::RegisterFinalizer(this, &TextGenerator::Finalize);
    m_Verts = ScriptNew<List<UIVertex>>();
    m_Verts->_items = ScriptNewArray<UIVertex>(vertexCapacity);
    m_Characters = ScriptNew<List<UICharInfo>>();
    m_Characters->_items = ScriptNewArray<UICharInfo>(characterCapacity);
    m_Lines = ScriptNew<List<UILineInfo>>();
    m_Lines->_items = ScriptNewArray<UILineInfo>(20);
    Init();
}

void TextGenerator::Init()
{
    CallEngine<InternalCalls::TextGenerator::Init>(this);
}

void TextGenerator::Dispose_cpp()
{
    CallEngine<InternalCalls::TextGenerator::Dispose_cpp>(this);
}

void TextGenerator::Dispose()
{
    Dispose_cpp();
}

void TextGenerator::Finalize(ScriptObject* object)
{
    try
    {
        static_cast<TextGenerator*>(object)->Dispose();
    }
    catch (const ScriptThrownException&)
    {
        // A finalizer has no caller to raise into.
    }
}

TextGenerationSettings TextGenerator::ValidatedSettings(TextGenerationSettings settings)
{
    if (settings.font != nullptr && settings.font->get_dynamic())
        return settings;
    if (settings.fontSize != 0 || settings.fontStyle != FontStyle::Normal)
    {
        Warn("Font size and style overrides are only supported for dynamic fonts.");
        settings.fontSize = 0;
        settings.fontStyle = FontStyle::Normal;
    }
    if (settings.resizeTextForBestFit)
    {
        Warn("BestFit is only suppoerted for dynamic fonts.");
        settings.resizeTextForBestFit = false;
    }
    return settings;
}

bool TextGenerator::Populate(ScriptString* str, TextGenerationSettings settings)
{
    if (m_HasGenerated && SameString(str, m_LastString) && settings.Equals(m_LastSettings))
        return m_LastValid;
    return PopulateAlways(str, settings);
}

bool TextGenerator::PopulateAlways(ScriptString* str, TextGenerationSettings settings)
{
    m_LastString = str;
    m_HasGenerated = true;
    m_CachedVerts = m_CachedCharacters = m_CachedLines = false;
    m_LastSettings = settings;
    const TextGenerationSettings v = ValidatedSettings(settings);
    m_LastValid = CallEngine<InternalCalls::TextGenerator::INTERNAL_CALL_Populate_Internal_cpp>(
        this, str, v.font.Get(), v.color, v.fontSize, v.scaleFactor, v.lineSpacing, v.fontStyle, v.richText,
        v.resizeTextForBestFit, v.resizeTextMinSize, v.resizeTextMaxSize, v.verticalOverflow, v.horizontalOverflow,
        v.updateBounds, v.textAnchor, v.generationExtents.x, v.generationExtents.y, v.pivot.x, v.pivot.y,
        v.generateOutOfBounds);
    return m_LastValid;
}

float TextGenerator::GetPreferredWidth(ScriptString* str, TextGenerationSettings settings)
{
    settings.horizontalOverflow = HorizontalWrapMode::Overflow;
    settings.verticalOverflow = VerticalWrapMode::Overflow;
    settings.updateBounds = true;
    Populate(str, settings);
    return get_rectExtents().get_width();
}

float TextGenerator::GetPreferredHeight(ScriptString* str, TextGenerationSettings settings)
{
    settings.verticalOverflow = VerticalWrapMode::Overflow;
    settings.updateBounds = true;
    Populate(str, settings);
    return get_rectExtents().get_height();
}

void TextGenerator::GetCharacters(List<UICharInfo>* characters)
{
    GetCharactersInternal(characters);
}

void TextGenerator::GetLines(List<UILineInfo>* lines)
{
    GetLinesInternal(lines);
}

void TextGenerator::GetVertices(List<UIVertex>* vertices)
{
    GetVerticesInternal(vertices);
}

TextGenerator::List<UIVertex>* TextGenerator::get_verts()
{
    if (!m_CachedVerts)
    {
        GetVertices(m_Verts);
        m_CachedVerts = true;
    }
    return m_Verts;
}

TextGenerator::List<UICharInfo>* TextGenerator::get_characters()
{
    if (!m_CachedCharacters)
    {
        GetCharacters(m_Characters);
        m_CachedCharacters = true;
    }
    return m_Characters;
}

TextGenerator::List<UILineInfo>* TextGenerator::get_lines()
{
    if (!m_CachedLines)
    {
        GetLines(m_Lines);
        m_CachedLines = true;
    }
    return m_Lines;
}

int32_t TextGenerator::get_characterCountVisible()
{
    if (m_LastString == nullptr || m_LastString->GetLength() == 0)
        return 0;
    return std::min(m_LastString->GetLength(), std::max(0, (get_vertexCount() - 4) / 4));
}

Rect TextGenerator::get_rectExtents()
{
    return CallEngine<InternalCalls::TextGenerator::get_rectExtents, Rect>(this);
}

int32_t TextGenerator::get_vertexCount()
{
    return CallEngine<InternalCalls::TextGenerator::get_vertexCount>(this);
}

int32_t TextGenerator::get_characterCount()
{
    return CallEngine<InternalCalls::TextGenerator::get_characterCount>(this);
}

int32_t TextGenerator::get_lineCount()
{
    return CallEngine<InternalCalls::TextGenerator::get_lineCount>(this);
}

int32_t TextGenerator::get_fontSizeUsedForBestFit()
{
    return CallEngine<InternalCalls::TextGenerator::get_fontSizeUsedForBestFit>(this);
}

ScriptArrayOf<UIVertex>* TextGenerator::GetVerticesArray()
{
    return CallEngine<InternalCalls::TextGenerator::GetVerticesArray, ScriptArrayOf<UIVertex>*>(this);
}

ScriptArrayOf<UICharInfo>* TextGenerator::GetCharactersArray()
{
    return CallEngine<InternalCalls::TextGenerator::GetCharactersArray, ScriptArrayOf<UICharInfo>*>(this);
}

ScriptArrayOf<UILineInfo>* TextGenerator::GetLinesArray()
{
    return CallEngine<InternalCalls::TextGenerator::GetLinesArray, ScriptArrayOf<UILineInfo>*>(this);
}

void TextGenerator::GetVerticesInternal(ScriptObject* vertices)
{
    CallEngine<InternalCalls::TextGenerator::GetVerticesInternal>(this, vertices);
}

void TextGenerator::GetCharactersInternal(ScriptObject* characters)
{
    CallEngine<InternalCalls::TextGenerator::GetCharactersInternal>(this, characters);
}

void TextGenerator::GetLinesInternal(ScriptObject* lines)
{
    CallEngine<InternalCalls::TextGenerator::GetLinesInternal>(this, lines);
}

SCRIPT_ENUM_MEMBERS(TextAnchor)
{
    SCRIPT_ENUM_MEMBER(UpperLeft);
    SCRIPT_ENUM_MEMBER(UpperCenter);
    SCRIPT_ENUM_MEMBER(UpperRight);
    SCRIPT_ENUM_MEMBER(MiddleLeft);
    SCRIPT_ENUM_MEMBER(MiddleCenter);
    SCRIPT_ENUM_MEMBER(MiddleRight);
    SCRIPT_ENUM_MEMBER(LowerLeft);
    SCRIPT_ENUM_MEMBER(LowerCenter);
    SCRIPT_ENUM_MEMBER(LowerRight);
}

SCRIPT_MEMBERS(TextGenerationSettings)
{
    SCRIPT_FIELD(font);
    SCRIPT_FIELD(color);
    SCRIPT_FIELD(fontSize);
    SCRIPT_FIELD(lineSpacing);
    SCRIPT_FIELD(richText);
    SCRIPT_FIELD(scaleFactor);
    SCRIPT_FIELD(fontStyle);
    SCRIPT_FIELD(textAnchor);
    SCRIPT_FIELD(resizeTextForBestFit);
    SCRIPT_FIELD(resizeTextMinSize);
    SCRIPT_FIELD(resizeTextMaxSize);
    SCRIPT_FIELD(updateBounds);
    SCRIPT_FIELD(verticalOverflow);
    SCRIPT_FIELD(horizontalOverflow);
    SCRIPT_FIELD(generationExtents);
    SCRIPT_FIELD(pivot);
    SCRIPT_FIELD(generateOutOfBounds);
    SCRIPT_METHOD(Equals);
    SCRIPT_METHOD(CompareColors).Private();
    SCRIPT_METHOD(CompareVector2).Private();
}

SCRIPT_MEMBERS(UICharInfo)
{
    SCRIPT_FIELD(cursorPos);
    SCRIPT_FIELD(charWidth);
}

SCRIPT_MEMBERS(UILineInfo)
{
    SCRIPT_FIELD(startCharIdx);
    SCRIPT_FIELD(height);
}

SCRIPT_MEMBERS(TextGenerator)
{
    builder.Interface<System::IDisposable>();
    SCRIPT_FIELD(m_Ptr).Private();
    SCRIPT_FIELD(m_LastString).Private();
    SCRIPT_FIELD(m_LastSettings).Private();
    SCRIPT_FIELD(m_HasGenerated).Private();
    SCRIPT_FIELD(m_LastValid).Private();
    SCRIPT_FIELD(m_Verts).Private();
    SCRIPT_FIELD(m_Characters).Private();
    SCRIPT_FIELD(m_Lines).Private();
    SCRIPT_FIELD(m_CachedVerts).Private();
    SCRIPT_FIELD(m_CachedCharacters).Private();
    SCRIPT_FIELD(m_CachedLines).Private();
    SCRIPT_METHOD(Dispose);
    SCRIPT_METHOD(Invalidate);
    SCRIPT_METHOD(GetCharacters);
    SCRIPT_METHOD(GetLines);
    SCRIPT_METHOD(GetVertices);
    SCRIPT_METHOD(GetPreferredWidth);
    SCRIPT_METHOD(GetPreferredHeight);
    SCRIPT_METHOD(Populate);
    SCRIPT_METHOD(get_verts);
    SCRIPT_METHOD(get_characters);
    SCRIPT_METHOD(get_lines);
    SCRIPT_METHOD(get_characterCountVisible);
    SCRIPT_METHOD(get_rectExtents);
    SCRIPT_METHOD(get_vertexCount);
    SCRIPT_METHOD(GetVerticesArray);
    SCRIPT_METHOD(get_characterCount);
    SCRIPT_METHOD(GetCharactersArray);
    SCRIPT_METHOD(get_lineCount);
    SCRIPT_METHOD(GetLinesArray);
    SCRIPT_METHOD(get_fontSizeUsedForBestFit);
    SCRIPT_METHOD(Init).Private();
    SCRIPT_METHOD(Dispose_cpp).Private();
    SCRIPT_METHOD(ValidatedSettings).Private();
    SCRIPT_METHOD(PopulateAlways).Private();
    SCRIPT_METHOD(GetVerticesInternal).Private();
    SCRIPT_METHOD(GetCharactersInternal).Private();
    SCRIPT_METHOD(GetLinesInternal).Private();
}
}
