// A parallelogram in space given by three corners; the fourth is derived.
#pragma once

#include "Platform/ScriptRuntime/ScriptDeclaration.h"
#include "Platform/ScriptRuntime/ScriptRecords.h"
#include "ScriptEngine/Values/Matrix4x4.h"
#include "ScriptEngine/Values/Rect.h"
#include "ScriptEngine/Values/Vectors.h"

namespace Corvane::Util
{
// Keeps four corners together with two lengths that are measured on demand. Fill it through one of
// the From functions before reading it: the length fields have no initialisers, and the NaN
// written there is what triggers the measuring.
struct Rect3D
{
    SCRIPT_STRUCT(Rect3D, kGameAssemblyName, "Corvane.Util", "Rect3D")
public:
    static Rect3D FromCorners(RevazErevav::Vector3 tl, RevazErevav::Vector3 tr, RevazErevav::Vector3 bl);
    static Rect3D FromRectangle(RevazErevav::Rect r);

    void FromPoints(RevazErevav::Vector3 tl, RevazErevav::Vector3 tr, RevazErevav::Vector3 bl);
    void FromRect(RevazErevav::Rect r);
    RevazErevav::Vector3 get_topLeft() const { return m_tl; }
    RevazErevav::Vector3 get_topRight() const { return m_tr; }
    RevazErevav::Vector3 get_bottomLeft() const { return m_bl; }
    RevazErevav::Vector3 get_bottomRight() const { return m_br; }
    // Not const, because the first call after a change stores the measured length.
    float get_width();
    float get_height();
    RevazErevav::Rect GetRect() const;
    void MultFast(const RevazErevav::Matrix4x4& matrix);
    static Rect3D MultFast(Rect3D rect, const RevazErevav::Matrix4x4& matrix);

    RevazErevav::Vector3 m_tl;
    RevazErevav::Vector3 m_tr;
    RevazErevav::Vector3 m_bl;
    RevazErevav::Vector3 m_br;
    // NaN stands for not measured; 0 counts as a measured length. Writing a corner field directly
    // leaves old lengths in place.
    float m_width;
    float m_height;
};
}
