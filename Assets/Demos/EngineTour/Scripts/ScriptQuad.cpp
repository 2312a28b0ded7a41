/*
 * Start takes a texture and a mesh from the helpers, each of which fills script arrays and hands
 * them to a new engine object, and wires them into a new game object. It relies on the scene
 * holding "Quad" and "Main Camera" with the components asked of them: the first gives the material
 * to copy, the second the projection for the logged position.
 */
#include "Assets/Demos/EngineTour/Scripts/ScriptQuad.h"

#include <cmath>
#include <string>

#include "Platform/ScriptRuntime/InternalCalls/DebugCalls.h"
#include "Platform/ScriptRuntime/ScriptInternalCall.h"

namespace
{
namespace SE = RevazErevav;

ScriptString* NewString(const char* text)
{
    return ScriptRuntime::StringNewUTF8(text);
}

SE::Texture2D* RedGreenTexture()
{
    SE::Texture2D* texture = ScriptNew<SE::Texture2D>(2, 1, SE::TextureFormat::RGBA32, false);
    texture->set_filterMode(SE::FilterMode::Point);
    auto* colors = ScriptNewArray<SE::Color>(2);
    (*colors)[0] = SE::Color(1, 0, 0, 1);
    (*colors)[1] = SE::Color(0, 1, 0, 1);
    texture->SetPixels(colors);
    // The pixels set above reach the drawn texture only through Apply.
    texture->Apply(false, false);
    return texture;
}

// A unit quad facing a camera that looks along +z, white, uv (0, 0) at the bottom left.
SE::Mesh* WhiteQuad()
{
    SE::Mesh* mesh = ScriptNew<SE::Mesh>();
    auto* vertices = ScriptNewArray<SE::Vector3>(4);
    auto* uv = ScriptNewArray<SE::Vector2>(4);
    auto* colors = ScriptNewArray<SE::Color32>(4);
    for (int32_t i = 0; i < 4; ++i)
    {
        // The low bit of i is the column and the next bit the row, so i = 2 is the top left
        // corner: vertex (-0.5, 0.5) with uv (0, 1).
        const float x = static_cast<float>(i & 1);
        const float y = static_cast<float>(i >> 1);
        (*vertices)[i] = SE::Vector3(x - 0.5f, y - 0.5f, 0.0f);
        (*uv)[i] = SE::Vector2(x, y);
        (*colors)[i] = SE::Color32(255, 255, 255, 255);
    }
    auto* triangles = ScriptNewArray<int32_t>(6);
    // Both triangles run clockwise as the camera sees them, which makes this side the front; the
    // reverse order would turn the quad away.
    const int32_t indices[6] = {0, 2, 3, 0, 3, 1};
    for (int32_t i = 0; i < 6; ++i)
        (*triangles)[i] = indices[i];
    // Vertices go first, because the uvs and colours must match their count and the triangles
    // index them.
    mesh->set_vertices(vertices);
    mesh->set_uv(uv);
    mesh->set_colors32(colors);
    mesh->set_triangles(triangles);
    return mesh;
}
}

// The "Checker" material is the one the scene's own quad draws with.
void ScriptQuad::Start()
{
    SE::GameObject* sceneQuad = SE::GameObject::Find(NewString("Quad"));
    SE::Material* checker = sceneQuad->GetComponent<SE::MeshRenderer>()->get_sharedMaterial();
    // A copy takes the new texture, so the scene's quad keeps its own.
    SE::Material* material = ScriptNew<SE::Material>(checker);
    material->set_mainTexture(RedGreenTexture());

    SE::GameObject* quad = ScriptNew<SE::GameObject>(NewString("Script Quad"));
    const SE::Vector3 position(2.5f, -2.0f, 0.0f);
    quad->get_transform()->set_position(position);
    quad->AddComponent<SE::MeshFilter>()->set_sharedMesh(WhiteQuad());
    quad->AddComponent<SE::MeshRenderer>()->set_sharedMaterial(material);

    SE::Camera* camera = SE::GameObject::Find(NewString("Main Camera"))->GetComponent<SE::Camera>();
    const SE::Vector3 screen = camera->WorldToScreenPoint(position);
    // The nearest whole pixel, counted from the bottom left.
    const std::string line = "Quad at (" + std::to_string(std::lround(screen.x)) + ", " +
                             std::to_string(std::lround(screen.y)) + ")";
    InternalCalls::Debug::Internal_Log::Call(0, NewString(line.c_str()), this);
}

SCRIPT_MEMBERS(ScriptQuad)
{
    SCRIPT_METHOD(Start);
}
