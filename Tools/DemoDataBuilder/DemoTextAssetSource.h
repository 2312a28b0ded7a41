// Text assets read from files beside the source: {"localID": n, "textAsset": {"name":
// "Localization", "file": "Localization.csv"}} becomes a TextAsset named `name` holding the file's
// bytes as they stand (a table the game reads by its resource name, listed in the resource
// manager's container by the data file itself).
#pragma once

#include <string>

#include "Tools/SerializedWriter/SerializedTypeNode.h"

namespace DemoData
{
bool ExpandTextAssetSources(SerializedTools::Json& objects, const std::string& sourceFolder, std::string& error);
}
