// The placed-object base: a Doodad is a poolable component on a prefab that reads its per-use
// settings from the parameter components of its placement, keyed by their exact run-time type.
#pragma once

#include "Game/Pools/PrefabPool.h"

namespace Corvane::Speck
{
class DoodadParameters;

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
};

struct IDoodad
{
    SCRIPT_VIRTUAL_INTERFACE(IDoodad, kGameAssemblyName, "Corvane.Speck", "IDoodad")
public:
    virtual ~IDoodad() = default;
    virtual void OnInit(ScriptArrayOf<DoodadParameters*>* parameters) = 0;
    virtual bool get_supportsPooling() = 0;
    virtual RevazErevav::Vector2 get_position() = 0;
};

class Doodad : public PrefabPoolable, public virtual IDoodad
{
    SCRIPT_CLASS(Doodad, PrefabPoolable, kGameAssemblyName, "Corvane.Speck", "Doodad")
public:
    // Placements and spawners take pooled kinds from the prefab pool.
    bool get_supportsPooling() override { return false; }
    // Creates the map when absent and loads it from the placement's parameters; kinds call this
    // before they read a parameter.
    void OnInit(ScriptArrayOf<DoodadParameters*>* doodadParams) override;
    RevazErevav::Vector2 get_position() override;
    virtual void DoUpdate() {}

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

    DoodadParameterMap* m_doodadParameters = nullptr;
};
}
