// UIGeometry: one widget's mesh data between the steps of drawing. The widget's fill appends
// quads to `verts`, `uvs` and `cols` in widget space; `ApplyTransform` copies the positions into
// panel space with one normal and tangent for the whole (flat) widget; `WriteToBuffers` appends
// the transformed copy to a draw call's lists. A moved widget is transformed again without a
// refill. Every widget owns one, made with it.
#pragma once

#include "Kits/InterfaceToolkit/Internal/BetterList.h"
#include "ScriptEngine/Values/Color.h"
#include "ScriptEngine/Values/Matrix4x4.h"
#include "ScriptEngine/Values/Vectors.h"

class UIGeometry : public ScriptObject
{
    SCRIPT_CLASS_WITH_CONSTRUCTORS(UIGeometry, ScriptObject, kInterfaceToolkitAssemblyName, "", "UIGeometry")
public:
    UIGeometry();

    BetterList<RevazErevav::Vector3>* verts;
    BetterList<RevazErevav::Vector2>* uvs;
    BetterList<RevazErevav::Color32>* cols;

    bool get_hasVertices() const { return verts->size > 0; }
    // The transformed copy is current only while it holds one entry per vertex.
    bool get_hasTransformed() const
    {
        return mRtpVerts != nullptr && mRtpVerts->size > 0 && mRtpVerts->size == verts->size;
    }
    // Counts to 0, storage kept; the normal and tangent stay.
    void Clear();
    void ApplyTransform(RevazErevav::Matrix4x4 widgetToPanel);
    // n absent: positions, texture coordinates and colours only; n present needs t as well. A fill
    // short of coordinates or colours raises an index error before anything is appended.
    void WriteToBuffers(BetterList<RevazErevav::Vector3>* v, BetterList<RevazErevav::Vector2>* u,
                        BetterList<RevazErevav::Color32>* c, BetterList<RevazErevav::Vector3>* n,
                        BetterList<RevazErevav::Vector4>* t);

    const BetterList<RevazErevav::Vector3>* TransformedVertices() const { return mRtpVerts; }
    RevazErevav::Vector3 Normal() const { return mRtpNormal; }
    RevazErevav::Vector4 Tangent() const { return mRtpTan; }

private:
    BetterList<RevazErevav::Vector3>* mRtpVerts;
    RevazErevav::Vector3 mRtpNormal;
    RevazErevav::Vector4 mRtpTan;
};
