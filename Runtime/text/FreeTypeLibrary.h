// The text module's one FreeType library, started with the Font class on the engine's allocator
// (the font label), and the bitmap 1-bit and 2-bit glyphs are converted through. Only the text
// module's sources include this header (it brings in FreeType's).
#pragma once

#include <ft2build.h>
#include FT_FREETYPE_H

// Allocates the library's memory record from the engine and makes the library with the default
// modules. FreeType's error code (7, out of memory, when the record cannot be had).
FT_Error InitFreeTypeLibrary(FT_Library& library, const FT_MemoryRec_& memory);
// Nothing for a null library.
void DoneFreeTypeLibrary(FT_Library library);

// The engine's memory record: allocations under the font label, 16-byte aligned, allowed to fail
// (FreeType reports that itself).
FT_MemoryRec_ GetEngineFreeTypeMemory();

// The library the Font class started; null when FreeType could not start or the class is down.
FT_Library GetFreeTypeLibrary();
