// DejaVu Sans 16 as a dynamic engine font for the benchmarks that lay out or measure text.
#pragma once

class Font;

// Written once into a file of its own and loaded (the engine started first); null when the
// system has no DejaVuSans.ttf.
Font* BenchmarkFont();
