/*
 * Holds a widget's mesh in parallel lists, where one index across positions, texture coordinates
 * and colours describes one vertex, and turns it into what a draw call takes. The fill comes
 * first, then the transform, then the write, which reads the transformed positions and so appends
 * nothing when no transform has run.
 */
#include "Kits/InterfaceToolkit/Internal/UIGeometry.h"

using RevazErevav::Color32;
using RevazErevav::Vector2;
using RevazErevav::Vector3;
using RevazErevav::Vector4;

UIGeometry::UIGeometry()
    : verts(ScriptNew<BetterList<Vector3>>()), uvs(ScriptNew<BetterList<Vector2>>()),
      cols(ScriptNew<BetterList<Color32>>()), mRtpVerts(ScriptNew<BetterList<Vector3>>()), mRtpNormal(0, 0, 0),
      mRtpTan(0, 0, 0, 0)
{
}

void UIGeometry::Clear()
{
    verts->Clear();
    uvs->Clear();
    cols->Clear();
    mRtpVerts->Clear();
}

void UIGeometry::ApplyTransform(RevazErevav::Matrix4x4 widgetToPanel)
{
    const int32_t count = verts->size;
    // Emptied before the zero check, so a widget whose fill left no vertices also loses its old
    // copy and the next write appends nothing. The old normal and tangent stay, but the write
    // returns before using them.
    mRtpVerts->Clear();
    if (count == 0)
        return;
    for (int32_t i = 0; i < count; ++i)
        mRtpVerts->Add(widgetToPanel.MultiplyPoint3x4((*verts->buffer)[i]));
    // Directions are normalised because a scale in the matrix would change their length: a uniform
    // scale of 2 turns (0, 0, -1) into (0, 0, -2), which comes back to (0, 0, -1).
    mRtpNormal = widgetToPanel.MultiplyVector(Vector3::get_back()).get_normalized();
    const Vector3 tangent = widgetToPanel.MultiplyVector(Vector3::get_right()).get_normalized();
    mRtpTan = Vector4(tangent.x, tangent.y, tangent.z, -1.0f);
}

void UIGeometry::WriteToBuffers(BetterList<Vector3>* v, BetterList<Vector2>* u, BetterList<Color32>* c,
                                BetterList<Vector3>* n, BetterList<Vector4>* t)
{
    if (mRtpVerts == nullptr || mRtpVerts->size <= 0)
        return;
    // A fill that left fewer coordinates or colours than vertices, or normals asked for without
    // tangents, would read or write past the lists: refuse it before anything is appended, so the
    // draw call's lists stay whole.
    if (uvs->size < mRtpVerts->size || cols->size < mRtpVerts->size)
        ScriptRuntime::RaiseIndexOutOfRange();
    if (n != nullptr && t == nullptr)
        ScriptRuntime::RaiseNullReference();
    if (n == nullptr)
    {
        for (int32_t i = 0; i < mRtpVerts->size; ++i)
        {
            v->Add((*mRtpVerts->buffer)[i]);
            u->Add((*uvs->buffer)[i]);
            c->Add((*cols->buffer)[i]);
        }
        return;
    }
    for (int32_t i = 0; i < mRtpVerts->size; ++i)
    {
        v->Add((*mRtpVerts->buffer)[i]);
        u->Add((*uvs->buffer)[i]);
        c->Add((*cols->buffer)[i]);
        n->Add(mRtpNormal);
        t->Add(mRtpTan);
    }
}

SCRIPT_MEMBERS(UIGeometry)
{
    SCRIPT_FIELD(verts);
    SCRIPT_FIELD(uvs);
    SCRIPT_FIELD(cols);
    SCRIPT_FIELD(mRtpVerts).Private();
    SCRIPT_FIELD(mRtpNormal).Private();
    SCRIPT_FIELD(mRtpTan).Private();
    SCRIPT_METHOD(get_hasVertices);
    SCRIPT_METHOD(get_hasTransformed);
    SCRIPT_METHOD(Clear);
    SCRIPT_METHOD(ApplyTransform);
    SCRIPT_METHOD(WriteToBuffers);
}
