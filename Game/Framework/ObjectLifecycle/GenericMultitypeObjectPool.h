// A pool of several kinds: finds the typed pool of an integer type id among the typed pools below
// its root, each id once.
#pragma once

#include "Game/Framework/ObjectLifecycle/ObjectPoolFaces.h"
#include "Game/Framework/ScriptVector.h"
#include "ScriptEngine/EngineAssembly.h"

namespace Corvane::ObjectLifecycle
{
class GenericMultitypeObjectPool : public ScriptObject, public virtual MultitypeObjectPool
{
    SCRIPT_CLASS_WITH_CONSTRUCTORS(GenericMultitypeObjectPool, ScriptObject, kGameAssemblyName,
                                   "Corvane.ObjectLifecycle", "GenericMultitypeObjectPool`1")
public:
    // The typed pools on the root's descendants (not the root itself), depth first.
    explicit GenericMultitypeObjectPool(RevazErevav::Transform* poolRoot);
    // Raises "Illegal duplication of objectTypeId <id> in pools <this> and <earlier>" when
    // validating finds two pools of one id; no pool is stored then.
    explicit GenericMultitypeObjectPool(const ScriptVector<TypedObjectPool*>& pools, bool validate = true);
    GenericMultitypeObjectPool() = default;

    ScriptObject* GetInstance(int32_t objectTypeId) override;
    ScriptVector<int32_t> get_supportedTypeIds() const;
    int32_t get_numSupportedTypes() const { return static_cast<int32_t>(servicePools.size()); }

    ScriptVector<TypedObjectPool*> servicePools;

private:
    TypedObjectPool* FindPool(int32_t objectTypeId);
    void Store(const ScriptVector<TypedObjectPool*>& pools, bool validate);
};
}
