// Liquid: the moving surface of a body of liquid, a strip mesh ten columns to the unit whose top
// edge follows a sum of sine waves. Only the columns near the game camera's view are recomputed
// each frame; the rest keep their last height. Uses the mesh filter and renderer on its object and
// the pausable game clock.
#pragma once

#include "Game/Doodads/LiquidSineWave.h"
#include "ScriptEngine/Materials.h"
#include "ScriptEngine/Mesh.h"
#include "ScriptEngine/ObjectModel.h"
#include "ScriptEngine/Values/Vectors.h"

namespace RevazErevav
{
class Material;
class Mesh;
}

namespace Corvane::Speck
{
class Liquid : public RevazErevav::ScriptBehaviour
{
    SCRIPT_CLASS(Liquid, RevazErevav::ScriptBehaviour, kGameAssemblyName, "Corvane.Speck", "Liquid")
public:
    static constexpr int32_t kColumnsPerUnit = 10;
    // How far past the camera's sides columns are still recomputed.
    static constexpr float kViewMargin = 0.1f;
    static constexpr float kBottom = -0.5f;

    // Builds the strip for a surface `width` units wide, starting at the object's x.
    void SpawnWater(float width);
    // Every column's wave height when `everything`, else only those in view; the vertices follow.
    void UpdateYPositions(bool everything);
    void UpdateMeshes();
    // The sum of the waves at world x; waves without a positive period add nothing.
    float TotalSineWave(float xPosition);
    void LateUpdate();

    float get_bottomBuffer() const { return bottomBuffer; }
    void set_bottomBuffer(float value) { bottomBuffer = value; }
    bool get_isPaused() const { return isPaused; }
    void set_isPaused(bool value) { isPaused = value; }

    // Logs each stored wave that cannot make a height and takes it out of the sum (period 0), and
    // holds a depth Z that is no finite number to -1.
    void ReportUnfitStoredShape();

    ScriptArrayOf<LiquidSineWave*>* m_defaultSineWaves = nullptr;
    RevazErevav::Material* m_liquidMaterial = nullptr;
    ScriptArrayOf<float>* XPos = nullptr;
    ScriptArrayOf<float>* YPos = nullptr;
    float Z = -1.0f;
    RevazErevav::Mesh* m_liquidMesh = nullptr;
    ScriptArrayOf<RevazErevav::Vector3>* m_vertices = nullptr;
    float m_time = 0.0f;
    float bottomBuffer = 0.0f;
    bool isPaused = false;
};
}
