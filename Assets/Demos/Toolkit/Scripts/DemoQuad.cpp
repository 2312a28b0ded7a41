/*
 * Appends four corners, with their texture coordinates and colours, to the lists it is given, and
 * then lets onPostFill work on them.
 */
#include "Assets/Demos/Toolkit/Scripts/DemoQuad.h"

void DemoQuad::OnFill(BetterList<Vector3>* verts, BetterList<Vector2>* uvs, BetterList<RevazErevav::Color32>* cols)
{
    // Taken before the adds, so onPostFill learns where this quad begins: with 8 vertices already
    // listed, first is 8 and the quad takes 8 to 11.
    const int32_t first = verts->size;
    const Vector4 d = get_drawingDimensions();
    verts->Add(Vector3(d.x, d.y, 0.0f));
    verts->Add(Vector3(d.x, d.w, 0.0f));
    verts->Add(Vector3(d.z, d.w, 0.0f));
    verts->Add(Vector3(d.z, d.y, 0.0f));
    uvs->Add(Vector2(0.0f, 0.0f));
    uvs->Add(Vector2(0.0f, 1.0f));
    uvs->Add(Vector2(1.0f, 1.0f));
    uvs->Add(Vector2(1.0f, 0.0f));
    Color c = mColor;
    c.a = finalAlpha;
    const RevazErevav::Color32 col(c);
    for (int32_t i = 0; i < 4; ++i)
        cols->Add(col);
    if (onPostFill != nullptr)
        onPostFill->Invoke(this, first, verts, uvs, cols);
}

SCRIPT_MEMBERS(DemoQuad)
{
    SCRIPT_FIELD(material);
}
