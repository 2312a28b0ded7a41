// The save file of one slot: the container of its seven members in their saved order
// (SaveDataContainer) as compact JSON text and the reading of it, and the summary the file select
// shows without loading the slot (SaveFileSummary); both types have headers of their own. Reading
// is strict about JSON types: a document that is no object, or a member of the wrong type, is
// refused with its reason. What the writer writes reads back: a null id in a list stays null, and
// a time that is no finite number goes by its name ("NaN", "Infinity", "-Infinity").
#pragma once

#include <string>
#include <string_view>

#include "Game/Progress/SaveDataContainer.h"
#include "Game/Progress/SaveFileSummary.h"

namespace Corvane::Speck
{
namespace SaveFile
{
// The compact document, members in declaration order, maps in their order, null as null.
std::string Write(SaveDataContainer* container);
// The container of a document; null with the reason when it is no valid save document.
SaveDataContainer* Read(std::string_view text, std::string* reason);
// The summary of a read document for slot `index`.
SaveFileSummary Summarize(SaveDataContainer* container, int32_t index);
// The shortest text of the float that reads back as the same float, with ".0" on whole values.
std::string FloatText(float value);
}
}
