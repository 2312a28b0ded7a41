// 1,000 sprite animators each switching frames in one update against setting the same
// precomputed vertex arrays on 1,000 meshes through the script-side Mesh calls; a tile-map build
// after one tile changed on a 128x128 map (16 chunks, 3D colliders) against a forced build of it;
// 100 text meshes of 16 characters changing text every frame, committed by the update manager,
// against setting the same precomputed arrays on 100 meshes.
#include <benchmark/benchmark.h>

#include <vector>

#include <gc/gc_allocator.h>

#include "Benchmarks/Runtime/Support/BenchmarkEngine.h"
#include "Kits/Sk2d/SpriteAnimation.h"
#include "Kits/Sk2d/TextMesh.h"
#include "Kits/Sk2d/UpdateManager.h"
#include "Kits/Sk2d/TileMap.h"
#include "Runtime/core/delayedcalls/DelayedCallManager.h"
#include "Runtime/core/objects/ManagerContext.h"
#include "Runtime/core/time/TimeManager.h"
#include "Runtime/materials/Material.h"
#include "Runtime/scripting/ScriptClassManager.h"
#include "Runtime/scripting/ScriptingWrapper.h"
#include "ScriptEngine/TypedLookups.h"

namespace SE = RevazErevav;

namespace Sk2dBenchmarks
{
namespace
{
// Sets the number of animators and of the baseline's meshes alike, so both benchmarks do their
// work on equal counts. The benchmark names carry the number as plain text and do not follow a
// change here.
constexpr int kAnimators = 1000;

void StartKit()
{
    // The initializer runs on the first call only, so each scene builder can call this before
    // making its objects, whichever benchmark runs first.
    static const bool started = [] {
        StartEngineForBenchmarks();
        ScriptClassManager& scripting = GetScriptClassManager();
        scripting.SetAssemblyNames({kEngineAssemblyName, kGameAssemblyName, kSk2dAssemblyName});
        scripting.AwakeFromLoad(kAwakeDefault);
        SetManagerInContext(kTimeManagerSlot, CreateObjectOfType<TimeManager>(kMemManager));
        SetManagerInContext(kDelayedCallManagerSlot, CreateObjectOfType<DelayedCallManager>(kMemManager));
        return true;
    }();
    (void)started;
}

ScriptString* Text(const char* text)
{
    return ScriptRuntime::StringNewUTF8(text);
}

// Makes a square with its lower-left corner at the origin. The corners go row by row, not round
// the edge: (0,0), (size,0), (0,size), (size,size). Texture coordinates copy the corner's x and y,
// so they stay within 0 to 1 only for sizes up to 1. The bounds are stored as centre, then full
// size: for size 1, (0.5, 0.5, 0) and (1, 1, 0).
sk2dSpriteDefinition* Quad(const char* name, float size)
{
    auto* definition = ScriptNew<sk2dSpriteDefinition>();
    definition->name = Text(name);
    definition->positions = ScriptNewArray<SE::Vector3>(4);
    definition->uvs = ScriptNewArray<SE::Vector2>(4);
    const SE::Vector3 corners[] = {{0, 0, 0}, {size, 0, 0}, {0, size, 0}, {size, size, 0}};
    for (int i = 0; i < 4; ++i)
    {
        (*definition->positions)[i] = corners[i];
        (*definition->uvs)[i] = SE::Vector2(corners[i].x, corners[i].y);
    }
    (*definition->boundsData)[0] = SE::Vector3(size * 0.5f, size * 0.5f, 0.0f);
    (*definition->boundsData)[1] = SE::Vector3(size, size, 0.0f);
    (*definition->untrimmedBoundsData)[0] = (*definition->boundsData)[0];
    (*definition->untrimmedBoundsData)[1] = (*definition->boundsData)[1];
    definition->colliderType = ColliderType::Box;
    // These values are constants and do not follow size. Read as centre and half extents they span
    // 0 to 1 in x and y, which fits a quad of size 1, the size both callers pass.
    definition->colliderVertices = ScriptNewArray<SE::Vector3>(2);
    (*definition->colliderVertices)[0] = SE::Vector3(0.5f, 0.5f, 0.0f);
    (*definition->colliderVertices)[1] = SE::Vector3(0.5f, 0.5f, 0.5f);
    return definition;
}

// Two quads of the same vertex count; with box colliders for the map's tiles, without for the
// animated sprites (a thousand boxes on one spot would measure the physics' broadphase instead).
sk2dSpriteCollectionData* MakeCollection(bool boxColliders)
{
    // The lambda is called on the spot, so every call builds a new collection; the two functions
    // below keep one of each kind in their statics. It creates game objects, so StartKit must have
    // run first.
    return [boxColliders] {
        auto* holder = ScriptNew<SE::GameObject>(Text("Collection"));
        auto* made = holder->AddComponent<sk2dSpriteCollectionData>();
        auto* material = static_cast<SE::Material*>(GetScriptingWrapper(Darev::CreateMaterialObject(kAwakeInstantiated)));
        made->materials = ScriptNewArray<SE::Material*>(1);
        (*made->materials)[0] = material;
        // Both quads start out equal but for the name; then corner 1 of the second moves from x =
        // 1 to x = 1.5. A switch between them therefore writes different positions while the
        // vertex count stays 4, and the texture coordinates and bounds stay the same for both.
        made->spriteDefinitions = ScriptNewArray<sk2dSpriteDefinition*>(2);
        (*made->spriteDefinitions)[0] = Quad("a", 1.0f);
        (*made->spriteDefinitions)[1] = Quad("b", 1.0f);
        (*(*made->spriteDefinitions)[1]->positions)[1].x = 1.5f;
        for (sk2dSpriteDefinition* definition : *made->spriteDefinitions)
        {
            definition->material = material;
            // Undoes the Box type that Quad gives every definition.
            if (!boxColliders)
                definition->colliderType = ColliderType::Unset;
        }
        return made;
    }();
}

sk2dSpriteCollectionData* TileCollection()
{
    static sk2dSpriteCollectionData* collection = MakeCollection(true);
    return collection;
}

sk2dSpriteCollectionData* SpriteCollection()
{
    static sk2dSpriteCollectionData* collection = MakeCollection(false);
    return collection;
}

struct Animators
{
    // The collector does not scan ordinary heap memory, so the vectors use its traceable
    // allocator: the pointers in their buffers then keep the animators and meshes alive.
    std::vector<sk2dSpriteAnimator*, traceable_allocator<sk2dSpriteAnimator*>> animators;
    std::vector<SE::Mesh*, traceable_allocator<SE::Mesh*>> meshes;
    // Indexed by sprite id. These point at the collection's own position arrays, not at copies, so
    // writing through them would change the sprites too.
    ScriptArrayOf<SE::Vector3>* vertices[2];
    ScriptArrayOf<SE::Vector2>* uvs;
};

Animators& MadeAnimators()
{
    static Animators made = [] {
        StartKit();
        Animators result;
        sk2dSpriteCollectionData* collection = SpriteCollection();
        // One clip serves all the animators. Its rate belongs with the 1/60 second step of the
        // benchmark: 60 frames a second times 1/60 is one frame per update. At 30, every other
        // update would stay on the same frame and measure no switch.
        auto* clip = ScriptNew<sk2dSpriteAnimationClip>();
        clip->fps = 60.0f;
        clip->frames = ScriptNewArray<sk2dSpriteAnimationFrame*>(2);
        for (int i = 0; i < 2; ++i)
        {
            auto* frame = ScriptNew<sk2dSpriteAnimationFrame>();
            frame->spriteCollection = collection;
            frame->spriteId = i;
            (*clip->frames)[i] = frame;
        }
        for (int i = 0; i < kAnimators; ++i)
        {
            auto* gameObject = ScriptNew<SE::GameObject>(Text("Animated"));
            gameObject->AddComponent<SE::MeshFilter>();
            gameObject->AddComponent<SE::MeshRenderer>();
            sk2dSprite* sprite = sk2dSprite::AddComponent(gameObject, collection, 0);
            auto* animator = gameObject->AddComponent<sk2dSpriteAnimator>();
            animator->Play(clip);
            result.animators.push_back(animator);
            // The baseline gets a mesh of its own that is not handed to the object's mesh filter,
            // so the two benchmarks write to separate meshes.
            auto* mesh = ScriptNew<SE::Mesh>();
            mesh->set_vertices(sprite->meshVertices);
            result.meshes.push_back(mesh);
        }
        for (int i = 0; i < 2; ++i)
            result.vertices[i] = (*collection->spriteDefinitions)[i]->positions;
        // One array is enough, as both quads have equal texture coordinates: the corner moved in
        // the second one changed its position only.
        result.uvs = (*collection->spriteDefinitions)[0]->uvs;
        return result;
    }();
    return made;
}
}

// Each update steps every animator one frame on: a vertex-only switch between two quads.
void BM_Sk2dAnimators1000FrameSwitch(benchmark::State& state)
{
    // Fetched before the loop, so that building the scene on first use is not timed.
    Animators& made = MadeAnimators();
    for (auto _ : state)
        for (sk2dSpriteAnimator* animator : made.animators)
            animator->UpdateAnimation(1.0f / 60.0f);
}
BENCHMARK(BM_Sk2dAnimators1000FrameSwitch);

// The mesh side of the same switch, from arrays made beforehand: vertices, normals, tangents,
// texture coordinates and bounds on 1,000 meshes.
void BM_ScriptMeshSetPrecomputed1000(benchmark::State& state)
{
    Animators& made = MadeAnimators();
    // Empty arrays keep the calls for normals and tangents in the measured work though the quads
    // have neither. They are made once, outside the loop, so no allocation is timed.
    auto* noNormals = ScriptNewArray<SE::Vector3>(0);
    auto* noTangents = ScriptNewArray<SE::Vector4>(0);
    // The same centre and size that Quad stores for a quad of size 1.
    const SE::Bounds bounds(SE::Vector3(0.5f, 0.5f, 0.0f), SE::Vector3(1.0f, 1.0f, 0.0f));
    int flip = 0;
    for (auto _ : state)
    {
        // Goes 1, 0, 1 and so on, so each pass writes other positions than the pass before.
        flip ^= 1;
        for (SE::Mesh* mesh : made.meshes)
        {
            mesh->set_vertices(made.vertices[flip]);
            mesh->set_normals(noNormals);
            mesh->set_tangents(noTangents);
            mesh->set_uv(made.uvs);
            mesh->set_bounds(bounds);
        }
    }
}
BENCHMARK(BM_ScriptMeshSetPrecomputed1000);

namespace
{
// A 128x128 map of 32x32 chunks with every tile set, built once.
sk2dTileMap* BuiltMap()
{
    static sk2dTileMap* map = [] {
        StartKit();
        auto* holder = ScriptNew<SE::GameObject>(Text("Map"));
        // A component added to an inactive object is not woken, so the map has its collection and
        // settings before any of its building code runs. The object is never activated; Build is
        // called directly.
        holder->SetActive(false);
        auto* made = holder->AddComponent<sk2dTileMap>();
        made->spriteCollection = TileCollection();
        auto* settings = SE::ScriptableObject::CreateInstance<sk2dTileMapData>();
        settings->tileSize = SE::Vector3(1.0f, 1.0f, 0.0f);
        made->data = settings;
        // The first build sets up the empty map before tiles are written to it, and the second
        // turns the written tiles into chunks. No width, height or chunk size is set here, so the
        // loop bounds of 128 depend on the map's defaults. The tiles form a chequerboard: (0,0)
        // gets sprite 0, (1,0) sprite 1, (1,1) sprite 0.
        made->Build();
        for (int y = 0; y < 128; ++y)
            for (int x = 0; x < 128; ++x)
                made->SetTile(x, y, 0, (x + y) & 1);
        made->Build();
        return made;
    }();
    return map;
}
}

void BM_Sk2dTileMapBuildOneTileChanged(benchmark::State& state)
{
    sk2dTileMap* map = BuiltMap();
    int tile = 0;
    for (auto _ : state)
    {
        // The value alternates 1, 0, 1, so each pass changes the tile the last one wrote. With
        // chunks of 32 tiles, 70 / 32 = 2 with 6 left over, so the tile lies inside chunk (2, 2),
        // away from its edges.
        map->SetTile(70, 70, 0, tile ^= 1);
        map->Build();
    }
}
BENCHMARK(BM_Sk2dTileMapBuildOneTileChanged);

void BM_Sk2dTileMapForceBuild(benchmark::State& state)
{
    // The same map as in the benchmark above, but no tile is written between builds, so the work
    // comes from the forcing alone.
    sk2dTileMap* map = BuiltMap();
    for (auto _ : state)
        map->ForceBuild();
}
BENCHMARK(BM_Sk2dTileMapForceBuild);

namespace
{
constexpr int kTextMeshes = 100;

struct TextMeshes
{
    std::vector<sk2dTextMesh*, traceable_allocator<sk2dTextMesh*>> meshes;
    // Entry k of texts, vertices and uvs belongs together. Both texts have 16 characters, so that
    // a change of text does not change the amount of work.
    ScriptString* texts[2] = {};
    // What a commit of each text writes, for the baseline.
    ScriptArrayOf<SE::Vector3>* vertices[2] = {};
    ScriptArrayOf<SE::Vector2>* uvs[2] = {};
};

// Gives every code from 0 to 127 a glyph, spaces included, so no lookup for plain ASCII text meets
// an empty entry.
sk2dFontData* MonospaceFont()
{
    auto* holder = ScriptNew<SE::GameObject>(Text("Font"));
    auto* font = holder->AddComponent<sk2dFontData>();
    font->lineHeight = 1.0f;
    font->chars = ScriptNewArray<sk2dFontChar*>(128);
    for (int code = 0; code < 128; ++code)
    {
        auto* glyph = ScriptNew<sk2dFontChar>();
        glyph->p1 = SE::Vector3(1.0f, 1.0f, 0.0f);
        // The glyphs lie on a grid of 16 columns and 8 rows; code / 16 is an integer division and
        // gives the row. For 'A', code 65, the column is 1 and the row 4, so the cell runs from
        // (0.0625, 0.5) to (0.125, 0.625).
        const float u = static_cast<float>(code % 16) / 16.0f, v = static_cast<float>(code / 16) / 8.0f;
        glyph->uv0 = SE::Vector3(u, v, 0.0f);
        glyph->uv1 = SE::Vector3(u + 1.0f / 16.0f, v + 1.0f / 8.0f, 0.0f);
        glyph->advance = 1.0f;
        (*font->chars)[code] = glyph;
    }
    return font;
}

TextMeshes& MadeTextMeshes()
{
    static TextMeshes* made = [] {
        StartKit();
        auto* result = new TextMeshes();
        result->texts[0] = Text("Score 0000012345");
        result->texts[1] = Text("Lives 3 Pixels 9");
        sk2dFontData* font = MonospaceFont();
        for (int i = 0; i < kTextMeshes; ++i)
        {
            auto* go = ScriptNew<SE::GameObject>(Text("Text"));
            go->AddComponent<SE::MeshFilter>();
            go->AddComponent<SE::MeshRenderer>();
            auto* mesh = go->AddComponent<sk2dTextMesh>();
            mesh->set_font(font);
            mesh->set_text(result->texts[0]);
            result->meshes.push_back(mesh);
        }
        // Commits the first text on all the meshes, so their first build happens here and not in a
        // timed loop.
        sk2dUpdateManager::FlushQueues();
        for (int k = 0; k < 2; ++k)
        {
            // One mesh is enough to record from, as all share the font and settings. The flush
            // must come before the arrays are read, since set_text alone leaves the commit
            // pending. The values are copied out, so committing the second text cannot overwrite
            // what was saved for the first.
            sk2dTextMesh* first = result->meshes[0];
            first->set_text(result->texts[k]);
            sk2dUpdateManager::FlushQueues();
            const int32_t n = first->vertices->GetLength();
            result->vertices[k] = ScriptNewArray<SE::Vector3>(n);
            result->uvs[k] = ScriptNewArray<SE::Vector2>(n);
            for (int32_t v = 0; v < n; ++v)
            {
                (*result->vertices[k])[v] = (*first->vertices)[v];
                (*result->uvs[k])[v] = (*first->uvs)[v];
            }
        }
        return result;
    }();
    return *made;
}
}

void BM_Sk2dTextMeshes100CommitText(benchmark::State& state)
{
    TextMeshes& made = MadeTextMeshes();
    int flip = 0;
    for (auto _ : state)
    {
        flip ^= 1;
        for (sk2dTextMesh* mesh : made.meshes)
            mesh->set_text(made.texts[flip]);
        // One flush commits all the texts set in this pass. It belongs inside the loop: without it
        // only the setting of the strings would be timed.
        sk2dUpdateManager::FlushQueues();
    }
}
BENCHMARK(BM_Sk2dTextMeshes100CommitText);

void BM_ScriptMeshSetPrecomputedText100(benchmark::State& state)
{
    TextMeshes& made = MadeTextMeshes();
    std::vector<SE::Mesh*, traceable_allocator<SE::Mesh*>> meshes;
    // These are the text meshes' own meshes, already filled by the flushes during setup, so the
    // baseline only rewrites vertices and texture coordinates on them.
    for (sk2dTextMesh* text : made.meshes)
        meshes.push_back(text->mesh.Get());
    int flip = 0;
    for (auto _ : state)
    {
        flip ^= 1;
        for (SE::Mesh* mesh : meshes)
        {
            mesh->set_vertices(made.vertices[flip]);
            mesh->set_uv(made.uvs[flip]);
            // The bounds are worked out from the new vertices here, where the sprite baseline sets
            // a known value.
            mesh->RecalculateBounds();
        }
    }
}
BENCHMARK(BM_ScriptMeshSetPrecomputedText100);
}
