// The renamed-field registry: for (class name, current field name), the names the field
// had before. Classes register at start-up; readers that match fields by name (data with
// type trees) consult it. Binary reads are positional and never need it.
#pragma once

#include <set>
#include <string>

void RegisterRenamedField(const char* className, const char* formerFieldName, const char* currentFieldName);
// Forgets one registered rename (a module's clean-up undoing its set-up); unknown ones are ignored.
void UnregisterRenamedField(const char* className, const char* formerFieldName, const char* currentFieldName);
// The former names of a field, or null when it was never renamed.
const std::set<std::string>* GetFormerFieldNames(const char* className, const char* currentFieldName);
// Released at shut-down; a later registration starts a new registry.
void CleanupRenamedFieldRegistry();
