// Bitmap-font text: sk2dTextMeshData (the settings), sk2dTextGeomGen (the stateless generator of one
// quad per character slot, shared with the static sprite batcher) and sk2dTextMesh, which owns a mesh
// of maxChars quads and queues its changes with the update manager, committed once a frame. The
// generator's statics are shared: main thread only.
#pragma once

#include "Kits/Sk2d/Font.h"

class sk2dTextMeshData : public ScriptObject
{
    SCRIPT_CLASS_WITH_CONSTRUCTORS(sk2dTextMeshData, ScriptObject, kSk2dAssemblyName, "", "sk2dTextMeshData")
public:
    // The value encodes the position as row times three plus column, rows running from top to
    // bottom. MiddleRight is 5: 5 / 3 gives row 1, the middle, and 5 % 3 gives column 2, the
    // right. Inserting or reordering names breaks that pattern and changes what stored numbers
    // mean.
    enum class TextAnchor : int32_t
    {
        UpperLeft = 0,
        UpperCenter,
        UpperRight,
        MiddleLeft,
        MiddleCenter,
        MiddleRight,
        LowerLeft,
        LowerCenter,
        LowerRight,
    };

    sk2dTextMeshData();

    int32_t version;
    RevazErevav::ObjectRef<sk2dFontData> font;
    ScriptString* text;
    RevazErevav::Color color;
    RevazErevav::Color color2;
    bool useGradient;
    int32_t textureGradient;
    TextAnchor anchor;
    int32_t renderLayer;
    RevazErevav::Vector3 scale;
    bool kerning;
    // Counts quads, not vertices: at four vertices a quad, 16 characters need 64 vertices. A
    // change here alters the size of the mesh, whereas new text can reuse the same slots.
    int32_t maxChars;
    bool inlineStyling;
    bool formatting;
    int32_t wordWrapWidth;
    float spacing;
    float lineSpacing;
};
// Nested in C++ but registered under the plain name TextAnchor, while GeomData below carries its
// enclosing class in its registered name.
SCRIPT_ENUM(sk2dTextMeshData::TextAnchor, kSk2dAssemblyName, "", "TextAnchor");

class sk2dTextGeomGen : public ScriptObject
{
    SCRIPT_CLASS(sk2dTextGeomGen, ScriptObject, kSk2dAssemblyName, "", "sk2dTextGeomGen")
public:
    // Holds pointers, not copies. A later change inside the settings object shows through a
    // GeomData made earlier, while formattedText stays the string it was given even if the text
    // mesh has since formatted a new one.
    class GeomData : public ScriptObject
    {
        SCRIPT_CLASS(GeomData, ScriptObject, kSk2dAssemblyName, "", "sk2dTextGeomGen/GeomData")
    public:
        sk2dTextMeshData* textMeshData = nullptr;
        sk2dFontData* fontInst = nullptr;
        ScriptString* formattedText = nullptr;
    };

    static GeomData* Data(sk2dTextMeshData* textMeshData, sk2dFontData* fontData, ScriptString* formattedText);
    static void GetTextMeshGeomDesc(int32_t& numVertices, int32_t& numIndices, GeomData* geomData);
    // One offset serves all four arrays, so they must be laid out in step, with a given vertex at
    // the same index in each.
    static int32_t SetTextMeshGeom(ScriptArrayOf<RevazErevav::Vector3>* pos, ScriptArrayOf<RevazErevav::Vector2>* uv,
                                   ScriptArrayOf<RevazErevav::Vector2>* uv2, ScriptArrayOf<RevazErevav::Color32>* color,
                                   int32_t offset, GeomData* geomData);
    // The two starting points use different units: offset is a place in the index array, vStart
    // the number of a vertex. With 8 vertices already in a shared mesh, the next quad starts at
    // vertex 8, wherever its indices are written.
    static void SetTextMeshIndices(ScriptArrayOf<int32_t>* indices, int32_t offset, int32_t vStart, GeomData* geomData,
                                   int32_t target);
    static RevazErevav::Vector2 GetMeshDimensionsForString(ScriptString* str, GeomData* geomData);
    // Height is anchored for the text as a whole but width for a line, so lines of unequal width
    // can each be shifted by their own amount.
    static float GetYAnchorForHeight(float textHeight, GeomData* geomData);
    static float GetXAnchorForWidth(float lineWidth, GeomData* geomData);

    // Tints untinted colours into colours: per channel a x b / 255, the first two vertices of a
    // quad by color, the other two by color2 with a gradient; premultiplied alpha afterwards.
    static void TintColors(ScriptArrayOf<RevazErevav::Color32>* untinted, ScriptArrayOf<RevazErevav::Color32>* colors,
                           int32_t offset, int32_t count, sk2dTextMeshData* data, bool premultipliedAlpha);
    // The word-wrapped form of a text for the given settings.
    static ScriptString* FormatText(ScriptString* unformatted, sk2dTextMeshData* data, sk2dFontData* font);

    // One slot for the whole program, not one per text mesh, so its contents cannot be taken to
    // belong to a particular text between calls.
    static inline GeomData* tmpData = nullptr;
    // White is neutral under the a x b / 255 product of TintColors: 200 x 255 / 255 stays 200.
    static inline RevazErevav::Color32 meshTopColor{255, 255, 255, 255};
    static inline RevazErevav::Color32 meshBottomColor{255, 255, 255, 255};
    static inline float meshGradientTexU = 0.0f;
    static inline int32_t curGradientCount = 1;
};

class sk2dTextMesh : public RevazErevav::ScriptBehaviour
{
    SCRIPT_CLASS_WITH_CONSTRUCTORS(sk2dTextMesh, RevazErevav::ScriptBehaviour, kSk2dAssemblyName, "", "sk2dTextMesh")
public:
    // Each flag is a separate bit, so several pending changes fit in one number: text and colours
    // together are 1 | 2 = 3. In C++ that result is an integer, hence the int32_t of updateFlags
    // and SetNeedUpdate.
    enum UpdateFlags : int32_t
    {
        UpdateNone = 0,
        UpdateText = 1,
        UpdateColors = 2,
        UpdateBuffers = 4,
    };
    using TextAnchor = sk2dTextMeshData::TextAnchor;

    sk2dTextMesh();

    // The older flat settings, copied into data by the upgrade.
    RevazErevav::ObjectRef<sk2dFontData> _font;
    ScriptString* _text;
    RevazErevav::Color _color;
    RevazErevav::Color _color2;
    bool _useGradient;
    int32_t _textureGradient;
    TextAnchor _anchor;
    RevazErevav::Vector3 _scale;
    bool _kerning;
    int32_t _maxChars;
    bool _inlineStyling;
    bool _formatting;
    int32_t _wordWrapWidth;
    float spacing;
    float lineSpacing;
    sk2dTextMeshData* data;

    // Run-time state, not stored.
    RevazErevav::ObjectRef<sk2dFontData> _fontInst;
    // Derived from the text, the settings and the font, the inputs of the generator's FormatText,
    // so a change to one of them can leave it stale.
    ScriptString* _formattedText;
    ScriptArrayOf<RevazErevav::Vector3>* vertices;
    ScriptArrayOf<RevazErevav::Vector2>* uvs;
    ScriptArrayOf<RevazErevav::Vector2>* uv2;
    ScriptArrayOf<RevazErevav::Color32>* colors;
    // Kept beside colors so that a new tint starts from the original values. Tinting 128 by 128
    // gives 64; applying the same tint to that result instead would darken it to 32.
    ScriptArrayOf<RevazErevav::Color32>* untintedColors;
    int32_t updateFlags;
    RevazErevav::ObjectRef<RevazErevav::Mesh> mesh;
    RevazErevav::ObjectRef<RevazErevav::MeshFilter> meshFilter;
    RevazErevav::ObjectRef<RevazErevav::Renderer> _cachedRenderer;

    sk2dFontData* get_font();
    void set_font(sk2dFontData* value);
    ScriptString* get_text();
    void set_text(ScriptString* value);
    RevazErevav::Color get_color();
    void set_color(RevazErevav::Color value);
    RevazErevav::Color get_color2();
    void set_color2(RevazErevav::Color value);
    bool get_useGradient();
    void set_useGradient(bool value);
    TextAnchor get_anchor();
    void set_anchor(TextAnchor value);
    RevazErevav::Vector3 get_scale();
    void set_scale(RevazErevav::Vector3 value);
    bool get_kerning();
    void set_kerning(bool value);
    int32_t get_maxChars();
    void set_maxChars(int32_t value);
    int32_t get_textureGradient();
    void set_textureGradient(int32_t value);
    bool get_inlineStyling();
    void set_inlineStyling(bool value);
    bool get_formatting();
    void set_formatting(bool value);
    int32_t get_wordWrapWidth();
    void set_wordWrapWidth(int32_t value);
    float get_Spacing();
    void set_Spacing(float value);
    float get_LineSpacing();
    void set_LineSpacing(float value);
    int32_t get_SortingOrder();
    void set_SortingOrder(int32_t value);
    ScriptString* get_FormattedText();

    void Commit();
    void DoNotUse__CommitInternal();
    void Init() { Init(false); }
    void Init(bool force);
    virtual bool UsesSpriteCollection(sk2dSpriteCollectionData* spriteCollection);
    virtual void ForceBuild();
    ScriptString* FormatText(ScriptString* unformattedString);
    int32_t NumTotalCharacters();
    int32_t NumDrawnCharacters();
    RevazErevav::Vector2 GetMeshDimensionsForString(ScriptString* str);
    RevazErevav::Bounds GetEstimatedMeshBoundsForString(ScriptString* str);
    void MakeVaderPerfect();

    void Awake();
    void OnDestroy();

private:
    void UpgradeData();
    void SetNeedUpdate(int32_t flags);
    void UpdateMaterial();
    void FormatTextInternal();
    void AdjustBounds();
    RevazErevav::Renderer* CachedRenderer();
};
