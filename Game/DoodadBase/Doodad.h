// The placed-object base: a Doodad is a poolable component on a prefab that reads its per-use
// settings from the parameter components of its placement, keyed by their exact run-time type.
#pragma once

#include "Game/DoodadBase/DoodadParameterMap.h"
#include "Game/DoodadBase/DoodadParameters.h"
#include "Game/DoodadBase/IDoodad.h"
#include "Game/Presentation/PrefabPoolable.h"
#include "Platform/ScriptRuntime/CoreLibrary.h"
#include "Platform/ScriptRuntime/ScriptCasts.h"
#include "ScriptEngine/Transform.h"
#include "ScriptEngine/Values/Vectors.h"

namespace ZiruvoZedez
{
class BoneAnimation;
}

namespace Corvane::Speck
{
struct Anim;
class CvAnim;
class HistoryService;
class InventoryService;
struct DoodadHistoryData;

class Doodad : public PrefabPoolable, public virtual IDoodad
{
    SCRIPT_CLASS(Doodad, PrefabPoolable, kGameAssemblyName, "Corvane.Speck", "Doodad")
public:
    // Placements and spawners take pooled kinds from the prefab pool.
    bool get_supportsPooling() override { return false; }
    // Editor drawing only; nothing in play.
    void DrawGizmos() override {}
    // Empty here; each kind returns its base's types followed by its own (CombineTypes).
    ScriptArrayOf<System::Type*>* get_doodadParameterTypes() override;
    // Creates the map when absent and loads it from the placement's parameters; kinds call this
    // before they read a parameter.
    void OnInit(ScriptArrayOf<DoodadParameters*>* doodadParams) override;
    RevazErevav::Vector2 get_position() override;
    virtual void DoUpdate() {}
    RevazErevav::GameObject* get_gameObject() override { return PrefabPoolable::get_gameObject(); }
    RevazErevav::Transform* get_transform() { return PrefabPoolable::get_transform(); }

    void Update() { DoUpdate(); }
    DoodadParameterMap* get_doodadParameters() const { return m_doodadParameters; }
    // The component stored under exactly T, or null (also before the first OnInit).
    template <class T>
    T* GetParameter() const
    {
        if (m_doodadParameters == nullptr)
            return nullptr;
        return ScriptCastTo<T>(m_doodadParameters->Find(ScriptClassOf<T>()));
    }
    // The object's name followed by its position with one decimal: "Chest(3.0, 8.0)".
    ScriptString* get_id();
    // The progress services; each null without the service locator.
    InventoryService* get_inventory();
    HistoryService* get_history();
    // The save service's record of used objects.
    DoodadHistoryData* get_doodadHistory();

    // A copy of the prefab at the parent's world placement, made its child with local scale one;
    // null when either is absent (or, for the facade, when the copy is no animation).
    static Anim* InstantiateAnim(CvAnim* animPrefab, RevazErevav::Transform* parent);
    // The same for a whole object; null when either is absent.
    static RevazErevav::GameObject* InstantiateObject(RevazErevav::GameObject* prefab, RevazErevav::Transform* parent);
    static ZiruvoZedez::BoneAnimation* InstantiateAnim(ZiruvoZedez::BoneAnimation* animPrefab,
                                                      RevazErevav::Transform* parent);

    DoodadParameterMap* m_doodadParameters = nullptr;
};
}
