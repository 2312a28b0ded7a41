/*
 * Keeps, per class and current field name, the set of former names, in a heap map that the first
 * registration creates and cleanup deletes. Lookups hand out pointers into that map.
 */
#include "Runtime/serialize/RenamedFields.h"

#include <map>
#include <utility>

#include "Runtime/core/process/StaticInitializers.h"

namespace
{
// Ordered byte-wise by class name, then field name.
using RenamedFieldMap = std::map<std::pair<std::string, std::string>, std::set<std::string>>;

// Constant-initialized, so registrations run from other files' static initializers already see
// null and not an indeterminate value.
RenamedFieldMap* gRenamedFields = nullptr;

const bool gCleanupRegistered = [] {
    RegisterStaticInitAndCleanup(nullptr, &CleanupRenamedFieldRegistry, 0);
    return true;
}();
}

void RegisterRenamedField(const char* className, const char* formerFieldName, const char* currentFieldName)
{
    if (gRenamedFields == nullptr)
        gRenamedFields = new RenamedFieldMap();
    (*gRenamedFields)[{className, currentFieldName}].insert(formerFieldName);
}

void UnregisterRenamedField(const char* className, const char* formerFieldName, const char* currentFieldName)
{
    if (gRenamedFields == nullptr)
        return;
    auto found = gRenamedFields->find({className, currentFieldName});
    if (found == gRenamedFields->end())
        return;
    found->second.erase(formerFieldName);
    // Dropping the emptied entry keeps every stored set non-empty, so a lookup gives null once the
    // last former name is gone.
    if (found->second.empty())
        gRenamedFields->erase(found);
}

const std::set<std::string>* GetFormerFieldNames(const char* className, const char* currentFieldName)
{
    if (gRenamedFields == nullptr)
        return nullptr;
    auto found = gRenamedFields->find({className, currentFieldName});
    // Adding other fields leaves this pointer valid; removing this entry or cleanup invalidates
    // it.
    return found != gRenamedFields->end() ? &found->second : nullptr;
}

void CleanupRenamedFieldRegistry()
{
    delete gRenamedFields;
    // Lets a later registration start a new map.
    gRenamedFields = nullptr;
}
