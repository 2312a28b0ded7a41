// What the demo data sources share: the files they name beside them and the stored bytes they
// hand to the serialized writer.
#pragma once

#include <cstdint>
#include <string>

#include "Runtime/serialize/DynamicArray.h"

namespace DemoData
{
// Only a plain name: a source never reaches outside its folder.
bool IsPlainFileName(const std::string& name);
// Plain names joined by "/": a file in the source's folder or a folder below it.
bool IsPlainRelativePath(const std::string& path);
// The whole file `fileName` of `sourceFolder`; false with the reason when the name is not a
// plain relative path, or the file cannot be read or is empty. `key` names the source's field in the reason.
bool ReadSourceFile(const std::string& sourceFolder, const std::string& fileName, const char* key,
                    std::string& contents, std::string& error);
// Two lower-case hex digits a byte, as the writer's "data" takes them.
std::string BytesAsHex(const DynamicArray<uint8_t>& bytes);
}
