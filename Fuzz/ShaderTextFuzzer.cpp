// libFuzzer entry over the shader text parser: each input is parsed as shader text for both
// OpenGL ES renderer codes (8 keeps only "gles " sub-programs, 11 keeps all of them), as
// text from a downloaded bundle would be. Seeds: the whole shaders the parser's tests read
// (Tests/Runtime/shaders/Fixtures); dictionary: Fuzz/ShaderText.dict, the scanner's words.
#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <sstream>

#include "Fuzz/Support/FuzzSupport.h"
#include "Runtime/shaders/ShaderErrors.h"
#include "Runtime/shaders/parser/ShaderParser.h"

void WriteFuzzSeeds(FuzzSeeds& seeds)
{
    const std::filesystem::path folder =
        std::filesystem::path(FuzzSourceFolder()) / "Tests" / "Runtime" / "shaders" / "Fixtures";
    std::error_code error;
    for (const std::filesystem::directory_entry& entry : std::filesystem::directory_iterator(folder, error))
    {
        std::ifstream file(entry.path(), std::ios::binary);
        std::ostringstream text;
        text << file.rdbuf();
        if (file.bad() || text.str().empty())
            seeds.Fail("could not read " + entry.path().string());
        else
            seeds.Add(entry.path().filename().string(), text.str());
    }
    if (error)
        seeds.Fail("could not list " + folder.string() + ": " + error.message());
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    // The parser needs no scripting runtime: the string arena and property names suffice.
    StartEngineForFuzzing();
    const char* text = reinterpret_cast<const char*>(data);
    for (int platform : {8, 11})
    {
        ShaderErrors errors;
        ShaderLab::ParseShader(text, size, platform, errors);
    }
    return 0;
}
