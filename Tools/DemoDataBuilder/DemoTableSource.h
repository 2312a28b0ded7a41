// Tables read from CSV files beside the source: a script source (DemoSpriteSources.h) may name,
// under "tables", fields whose lists of records come from a file each:
//   {"localID": n, "script": {...}, "tables": {"m_levelData": "Tables/levels.csv"}, "fields": {...}}
// The file's first row names the record's fields; each later row is one record. A name may carry
// the cell's kind after a colon: "int", "float", "bool" (true or false), "vector2" ("x y"), "ref"
// ("file:path", an object's ids; empty for none), or "enum(a|b|c)" (a member name, written as its
// index); without one the cell is text. A cell in double quotes may hold commas and doubled quotes.
// An empty line ends nothing and is skipped. A field may name a list of files instead of one: their
// records follow each other, each file with its own header row.
#pragma once

#include <string>

#include "Tools/SerializedWriter/SerializedTypeNode.h"

namespace DemoData
{
bool ExpandTableSources(SerializedTools::Json& objects, const std::string& sourceFolder, std::string& error);
}
