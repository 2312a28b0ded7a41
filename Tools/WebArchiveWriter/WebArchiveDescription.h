// The JSON description web_archive_write reads: the header fields and the contained files,
// each either raw bytes in hex or a serialized file described as serialized_write takes it.
//   {"compressed": true, "formatVersion": 3, "text1": "...", "text2": "...", "word": 0,
//    "marks": [[1, 1000]], "readyMarkCount": 1,
//    "files": [{"name": "CAB-x", "serialized": {...}}, {"name": "raw", "hex": "00ff"}]}
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "Tools/SerializedWriter/SerializedDescription.h"
#include "Tools/WebArchiveWriter/WebArchiveBuilder.h"

namespace WebArchiveTools
{
bool ParseArchiveDescription(const SerializedTools::Json& description, ArchiveFields& fields,
                             std::vector<ContainedFile>& files, std::string& error);
} // namespace WebArchiveTools
