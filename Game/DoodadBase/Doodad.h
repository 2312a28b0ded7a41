// The placed-object base: a Doodad is a poolable component on a prefab that reads its per-use
// settings from the parameter components of its placement, keyed by their exact run-time type.
#pragma once

#include "Game/Framework/FrameworkSupport.h"
#include "Game/Presentation/PrefabPoolable.h"
#include "Platform/ScriptRuntime/CoreLibrary.h"

namespace ZiruvoZedez
{
class BoneAnimation;
}

namespace Corvane::Speck
{
struct Anim;
class CvAnim;
class DoodadParameters;
class HistoryService;
class InventoryService;
struct DoodadHistoryData;

// The parameter components of one initialisation, by exact type; the first of a type wins.
class DoodadParameterMap : public ScriptObject
{
    SCRIPT_CLASS(DoodadParameterMap, ScriptObject, kGameAssemblyName, "Corvane.Speck", "DoodadParameterMap")
public:
    // Exactly `type`, or null.
    DoodadParameters* Find(const ScriptClass* type) const;
    int32_t get_Count() const { return static_cast<int32_t>(m_Entries.size()); }

    struct Entry
    {
        const ScriptClass* type;
        DoodadParameters* parameter;
    };
    ScriptVector<Entry> m_Entries;
};

// The base of every parameter component; it sits on a placement object, never on a prefab.
class DoodadParameters : public RevazErevav::ScriptBehaviour
{
    SCRIPT_CLASS(DoodadParameters, RevazErevav::ScriptBehaviour, kGameAssemblyName, "Corvane.Speck",
                 "DoodadParameters")
public:
    // Empties the map, then adds each present entry under its run-time type unless that type is
    // there already.
    static void LoadParameterDictionary(ScriptArrayOf<DoodadParameters*>* allParameters,
                                        DoodadParameterMap* dictionaryToLoad);
    // A new array of the types followed by `typeToAdd`; with either absent a warning and the array
    // unchanged.
    static ScriptArrayOf<System::Type*>* CombineTypes(ScriptArrayOf<System::Type*>* typeArray, System::Type* typeToAdd);
    // A new array of A's types followed by B's; with either absent a warning and A, else B.
    static ScriptArrayOf<System::Type*>* CombineTypes(ScriptArrayOf<System::Type*>* typeArrayA,
                                                      ScriptArrayOf<System::Type*>* typeArrayB);
};

struct IDoodad
{
    SCRIPT_VIRTUAL_INTERFACE(IDoodad, kGameAssemblyName, "Corvane.Speck", "IDoodad")
public:
    virtual ~IDoodad() = default;
    virtual void OnInit(ScriptArrayOf<DoodadParameters*>* parameters) = 0;
    // The parameter types a placement of this kind should carry.
    virtual ScriptArrayOf<System::Type*>* get_doodadParameterTypes() = 0;
    virtual void DrawGizmos() = 0;
    virtual bool get_supportsPooling() = 0;
    virtual RevazErevav::Vector2 get_position() = 0;
    virtual RevazErevav::GameObject* get_gameObject() = 0;
};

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
