/*
 * Builds a strip mesh for a liquid's surface and moves its top edge in waves. SpawnWater allocates
 * the arrays, the mesh and a material copy; before it has run, XPos and the mesh are null and
 * LateUpdate does nothing but advance m_time. Afterwards LateUpdate advances the time, rewrites
 * the vertices and hands them to the mesh, in that order. Column j owns vertex 2j on the top edge
 * and 2j + 1 on the bottom, a layout that the texture coordinates, the triangles and
 * UpdateYPositions must all share.
 */
#include "Game/Doodads/Liquid.h"
#include "Game/Doodads/LiquidSineWave.h"

#include <cmath>
#include <numbers>
#include <string>

#include "Game/Framework/FrameworkErrors.h"
#include "Game/Framework/FrameworkLog.h"
#include "Game/Framework/FrameworkText.h"
#include "Game/Presentation/CameraView.h"
#include "Game/Time/GameTime.h"
#include "Platform/ScriptRuntime/ScriptFormatting.h"
#include "ScriptEngine/Materials.h"
#include "ScriptEngine/Mathf.h"
#include "ScriptEngine/Mesh.h"
#include "ScriptEngine/ObjectModel.h"
#include "ScriptEngine/Transform.h"
#include "ScriptEngine/Values/Vectors.h"

namespace Corvane::Speck
{
using RevazErevav::Vector2;
using RevazErevav::Vector3;

float Liquid::TotalSineWave(float xPosition)
{
    float total = 0.0f;
    if (m_defaultSineWaves == nullptr)
        return total;
    // Each wave adds amplitude * sin(2π(time * speed + x) / period). With amplitude 0.5, period 4
    // and speed 1, x = 1 gives 0.5 at time 0 and -0.5 at time 2. The period test prevents a
    // division by zero and also lets a period of 0 switch a wave off.
    for (LiquidSineWave* wave : *m_defaultSineWaves)
        if (wave != nullptr && wave->period > 0.0f)
            total += wave->amplitude *
                     RevazErevav::Mathf::Sin(2.0f * std::numbers::pi_v<float> * (m_time * wave->speed + xPosition) /
                                             wave->period);
    return total;
}

void Liquid::SpawnWater(float width)
{
    // One mesh holds at most 65000 vertices, two a column: a width past that (or below 0, or no
    // number, from damaged stored sizes) is held to what one strip holds instead of sizing the
    // arrays by a wrapped or negative count.
    constexpr int32_t kMostUnits = (65000 / 2 - 1) / kColumnsPerUnit;
    // Rounding only decides the number of columns; the width keeps its fraction. A width of 4.4
    // gets the columns of 4 units, spread over 4.4.
    int32_t units = RevazErevav::Mathf::RoundToInt(width);
    if (units < 0 || units > kMostUnits)
    {
        Framework::LogError("Liquid " + Framework::Utf8(get_gameObject()->get_name()) + " cannot span a width of " +
                            ScriptRuntime::FormatFloat(width, "") + "; it spans " +
                            std::to_string(units < 0 ? 0 : kMostUnits) + " units");
        units = units < 0 ? 0 : kMostUnits;
        // The width follows the held count, so that bounds, texture scale and column spacing agree
        // with it.
        width = static_cast<float>(units);
    }
    // Must come before the bounds and the first UpdateYPositions, which use the depth and the
    // waves it may correct.
    ReportUnfitStoredShape();
    // One column more than there are gaps, to close the right edge. Zero units still gives one
    // column, with two vertices and no triangles.
    const int32_t columns = kColumnsPerUnit * units + 1;
    const int32_t vertexCount = 2 * columns;

    m_vertices = ScriptNewArray<Vector3>(vertexCount);
    auto* uv = ScriptNewArray<Vector2>(vertexCount);
    // i / 2 is the column, so both vertices of a column share u; even indices take v = 1 for the
    // top and odd ones v = 0 for the bottom.
    for (int32_t i = 0; i < vertexCount; ++i)
        (*uv)[i] = Vector2(static_cast<float>(i / 2) / static_cast<float>(columns), i % 2 == 0 ? 1.0f : 0.0f);
    auto* triangles = ScriptNewArray<int32_t>(6 * kColumnsPerUnit * units);
    for (int32_t k = 0; k < columns - 1; ++k)
    {
        // Two triangles fill the gap between columns k and k + 1, wound the same way. For k = 0
        // they are (0, 2, 1) and (1, 2, 3).
        const int32_t at = 6 * k;
        (*triangles)[at] = 2 * k;
        (*triangles)[at + 1] = 2 * k + 2;
        (*triangles)[at + 2] = 2 * k + 1;
        (*triangles)[at + 3] = 2 * k + 1;
        (*triangles)[at + 4] = 2 * k + 2;
        (*triangles)[at + 5] = 2 * k + 3;
    }

    m_liquidMesh = ScriptNew<RevazErevav::Mesh>();
    // The vertices go in first because the triangle indices refer to them.
    m_liquidMesh->set_vertices(m_vertices);
    m_liquidMesh->set_uv(uv);
    m_liquidMesh->set_triangles(triangles);
    // The box runs from 0 to width in x and from -|Z| to |Z| in z, so it holds the strip's plane
    // whichever sign Z has.
    m_liquidMesh->set_bounds(
        RevazErevav::Bounds(Vector3(width / 2.0f, 0.0f, 0.0f), Vector3(width, 1.0f, 2.0f * std::fabs(Z))));
    Framework::Required(get_gameObject()->GetComponent<RevazErevav::MeshFilter>())->set_mesh(m_liquidMesh);

    // Each surface scales its ground texture to its own width, so it draws with a copy.
    if (m_liquidMaterial != nullptr)
    {
        auto* material = ScriptNew<RevazErevav::Material>(m_liquidMaterial);
        material->SetTextureScale(Framework::Text("_ground"), Vector2(width, 1.0f));
        Framework::Required(get_gameObject()->GetComponent<RevazErevav::Renderer>())->set_material(material);
    }

    // XPos holds world positions, while the vertices are relative to the surface; UpdateYPositions
    // subtracts the left edge.
    XPos = ScriptNewArray<float>(columns);
    YPos = ScriptNewArray<float>(columns);
    const float left = get_transform()->get_position().x;
    // Zero units would divide by zero here; the single column then simply sits at the left edge.
    const float spacing = units > 0 ? width / static_cast<float>(kColumnsPerUnit * units) : 0.0f;
    for (int32_t j = 0; j < columns; ++j)
    {
        (*XPos)[j] = left + static_cast<float>(j) * spacing;
        (*YPos)[j] = 0.0f;
    }
    // Passing true computes every column, including those out of view, which would otherwise stay
    // at the height 0 set above.
    UpdateYPositions(true);
    UpdateMeshes();
}

// A stored wave whose speed, amplitude or period is no finite number would make every height NaN
// or infinite: it is named once, here, and its period set to 0, so it adds nothing and the
// per-frame sum stays as it is. A depth that is no finite number would put every vertex at NaN or
// infinite z: it takes -1.
void Liquid::ReportUnfitStoredShape()
{
    const std::string name = Framework::Utf8(get_gameObject()->get_name());
    if (m_defaultSineWaves != nullptr)
        for (int32_t i = 0; i < m_defaultSineWaves->GetLength(); ++i)
        {
            LiquidSineWave* wave = (*m_defaultSineWaves)[i];
            // Empty slots and sound waves are skipped; only a wave with a non-finite number goes
            // on to be logged.
            if (wave == nullptr ||
                (std::isfinite(wave->speed) && std::isfinite(wave->amplitude) && std::isfinite(wave->period)))
                continue;
            Framework::LogError("Liquid " + name + " has a wave " + std::to_string(i) +
                                " whose speed, amplitude or period is no finite number; it adds nothing");
            // Changes the wave object itself, so later sums pass it over through their period
            // test.
            wave->period = 0.0f;
        }
    if (!std::isfinite(Z))
    {
        Framework::LogError("Liquid " + name + " has a depth Z of " + ScriptRuntime::FormatFloat(Z, "") +
                            "; it takes -1");
        Z = -1.0f;
    }
}

void Liquid::UpdateYPositions(bool everything)
{
    // LateUpdate can arrive before SpawnWater has made the arrays.
    if (XPos == nullptr)
        return;
    // A current camera view is required from here on, even when everything is to be computed.
    const RevazErevav::Bounds view = Framework::Required(ICameraView::get_current())->get_cameraBounds();
    // The margin widens the computed range on both sides, so columns just outside the view are
    // already moving when they come in.
    const float minX = view.get_min().x - kViewMargin;
    const float maxX = view.get_max().x + kViewMargin;
    const float left = get_transform()->get_position().x;
    const float bottom = kBottom - bottomBuffer;
    for (int32_t j = 0; j < XPos->GetLength(); ++j)
    {
        const float x = (*XPos)[j];
        // Columns out of range skip the sine sum and keep their last height, but their vertices
        // are still written, so a changed bottomBuffer or Z reaches the whole strip.
        if (everything || (x >= minX && x <= maxX))
            (*YPos)[j] = TotalSineWave(x);
        (*m_vertices)[2 * j] = Vector3(x - left, (*YPos)[j], Z);
        (*m_vertices)[2 * j + 1] = Vector3(x - left, bottom, Z);
    }
}

void Liquid::UpdateMeshes()
{
    // The mesh is handed the array again after each change to its contents, since the new heights
    // are written into m_vertices and not into the mesh.
    if (m_liquidMesh != nullptr)
        m_liquidMesh->set_vertices(m_vertices);
}

void Liquid::LateUpdate()
{
    // Pausing stops only the wave time. Heights are still computed, so a column that scrolls into
    // view takes its place in the frozen wave.
    if (!isPaused)
        m_time += GameTime::get_deltaTime();
    UpdateYPositions(false);
    UpdateMeshes();
}
}

SCRIPT_MEMBERS(Corvane::Speck::Liquid)
{
    SCRIPT_FIELD(m_defaultSineWaves);
    SCRIPT_FIELD(m_liquidMaterial);
    // From here on, the entries marked NotSerialized are run-time state: SpawnWater rebuilds the
    // arrays and the mesh, while Z and the waves come from stored data.
    SCRIPT_FIELD(XPos).NotSerialized();
    SCRIPT_FIELD(YPos).NotSerialized();
    SCRIPT_FIELD(Z);
    SCRIPT_FIELD(m_liquidMesh).Private().NotSerialized();
    SCRIPT_FIELD(m_vertices).Private().NotSerialized();
    SCRIPT_FIELD(m_time).Private().NotSerialized();
    SCRIPT_FIELD(bottomBuffer).Private().NotSerialized();
    SCRIPT_FIELD(isPaused).Private().NotSerialized();
    SCRIPT_METHOD(SpawnWater);
    SCRIPT_METHOD(UpdateYPositions);
    SCRIPT_METHOD(UpdateMeshes);
    SCRIPT_METHOD(TotalSineWave);
    SCRIPT_METHOD(LateUpdate);
    SCRIPT_METHOD(get_bottomBuffer);
    SCRIPT_METHOD(set_bottomBuffer);
    SCRIPT_METHOD(get_isPaused);
    SCRIPT_METHOD(set_isPaused);
}
