// Text laid out for the UI system's text elements: the settings of one layout, the character
// and line records, and TextGenerator, which keeps its last string and settings and asks the
// engine for a layout only when either changed, fetching the vertex, character and line lists
// lazily, at most once per layout. The layout itself is the engine's, behind internal calls.
#pragma once

#include <cstdint>

#include "Platform/ScriptRuntime/CoreLibrary.h"
#include "ScriptEngine/Canvas.h"
#include "ScriptEngine/Font.h"
#include "ScriptEngine/Values/Color.h"
#include "ScriptEngine/Values/Rect.h"
#include "ScriptEngine/Values/Vectors.h"

namespace RevazErevav
{
enum class TextAnchor : int32_t
{
    UpperLeft = 0,
    UpperCenter = 1,
    UpperRight = 2,
    MiddleLeft = 3,
    MiddleCenter = 4,
    MiddleRight = 5,
    LowerLeft = 6,
    LowerCenter = 7,
    LowerRight = 8,
};

enum class HorizontalWrapMode : int32_t
{
    Wrap = 0,
    Overflow = 1,
};

enum class VerticalWrapMode : int32_t
{
    Truncate = 0,
    Overflow = 1,
};
}
SCRIPT_ENUM(RevazErevav::TextAnchor, kEngineAssemblyName, "RevazErevav", "TextAnchor");
SCRIPT_ENUM(RevazErevav::HorizontalWrapMode, kEngineAssemblyName, "RevazErevav", "HorizontalWrapMode");
SCRIPT_ENUM(RevazErevav::VerticalWrapMode, kEngineAssemblyName, "RevazErevav", "VerticalWrapMode");

namespace RevazErevav
{
struct TextGenerationSettings
{
    SCRIPT_STRUCT(TextGenerationSettings, kEngineAssemblyName, "RevazErevav", "TextGenerationSettings")
public:
    ObjectRef<Font> font;
    Color color;
    int32_t fontSize;
    float lineSpacing;
    bool richText;
    float scaleFactor;
    FontStyle fontStyle;
    TextAnchor textAnchor;
    bool resizeTextForBestFit;
    int32_t resizeTextMinSize;
    int32_t resizeTextMaxSize;
    bool updateBounds;
    VerticalWrapMode verticalOverflow;
    HorizontalWrapMode horizontalOverflow;
    Vector2 generationExtents;
    Vector2 pivot;
    bool generateOutOfBounds;

    // Every setting but generateOutOfBounds; colours as their 8-bit values, floats approximately.
    bool Equals(TextGenerationSettings other);

private:
    static bool CompareColors(Color left, Color right);
    static bool CompareVector2(Vector2 left, Vector2 right);
};

struct UICharInfo
{
    SCRIPT_STRUCT(UICharInfo, kEngineAssemblyName, "RevazErevav", "UICharInfo")
public:
    Vector2 cursorPos;
    float charWidth;
};
SCRIPT_VALUE_RECORD(UICharInfo, ScriptRecords::UICharInfo);

struct UILineInfo
{
    SCRIPT_STRUCT(UILineInfo, kEngineAssemblyName, "RevazErevav", "UILineInfo")
public:
    int32_t startCharIdx;
    int32_t height;
};
SCRIPT_VALUE_RECORD(UILineInfo, ScriptRecords::UILineInfo);

class TextGenerator : public ScriptObject
{
    SCRIPT_CLASS_WITH_CONSTRUCTORS(TextGenerator, ScriptObject, kEngineAssemblyName, "RevazErevav", "TextGenerator")
public:
    template <class T>
    using List = System::Collections::Generic::List<T>;

    TextGenerator();
    explicit TextGenerator(int32_t initialCapacity);

    void Dispose();
    void Invalidate() { m_HasGenerated = false; }

    void GetCharacters(List<UICharInfo>* characters);
    void GetLines(List<UILineInfo>* lines);
    void GetVertices(List<UIVertex>* vertices);
    float GetPreferredWidth(ScriptString* str, TextGenerationSettings settings);
    float GetPreferredHeight(ScriptString* str, TextGenerationSettings settings);
    // Lays out again only when the string or the settings changed since the last layout.
    bool Populate(ScriptString* str, TextGenerationSettings settings);

    List<UIVertex>* get_verts();
    List<UICharInfo>* get_characters();
    List<UILineInfo>* get_lines();
    // The characters the vertices cover: (vertexCount - 4) / 4, at most the string's length.
    int32_t get_characterCountVisible();

    Rect get_rectExtents();
    int32_t get_vertexCount();
    ScriptArrayOf<UIVertex>* GetVerticesArray();
    int32_t get_characterCount();
    ScriptArrayOf<UICharInfo>* GetCharactersArray();
    int32_t get_lineCount();
    ScriptArrayOf<UILineInfo>* GetLinesArray();
    int32_t get_fontSizeUsedForBestFit();

    void* m_Ptr = nullptr;
    ScriptString* m_LastString = nullptr;
    TextGenerationSettings m_LastSettings{};
    bool m_HasGenerated = false;
    bool m_LastValid = false;
    List<UIVertex>* m_Verts = nullptr;
    List<UICharInfo>* m_Characters = nullptr;
    List<UILineInfo>* m_Lines = nullptr;
    bool m_CachedVerts = false;
    bool m_CachedCharacters = false;
    bool m_CachedLines = false;

private:
    void Init();
    void Dispose_cpp();
    static void Finalize(ScriptObject* object);
    TextGenerationSettings ValidatedSettings(TextGenerationSettings settings);
    bool PopulateAlways(ScriptString* str, TextGenerationSettings settings);
    void GetVerticesInternal(ScriptObject* vertices);
    void GetCharactersInternal(ScriptObject* characters);
    void GetLinesInternal(ScriptObject* lines);
};
}
