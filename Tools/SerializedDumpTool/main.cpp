// serialized_dump: prints a serialized file as its JSON description: header settings,
// external references and every object, with the fields of the classes whose types are
// given or that the engine registers (from their own type trees), and the bytes (hex) of
// the others.
//   serialized_dump FILE [--types DESCRIPTION.json]
#include <cstdarg>
#include <cstdio>
#include <cstring>
#include <fstream>
#include <iterator>
#include <sstream>

#include "Runtime/core/logging/Console.h"
#include "Runtime/core/objects/ClassRegistry.h"
#include "Runtime/core/process/StaticInitializers.h"
#include "Runtime/core/sync/CurrentThread.h"
#include "Runtime/player/ClassCallbackList.h"
#include "Runtime/player/EngineLifecycle.h"
#include "Tools/SerializedWriter/SerializedDescription.h"

namespace
{
int PrintToStandardError(int, const char* format, va_list arguments)
{
    std::vfprintf(stderr, format, arguments);
    return 0;
}

bool ReadWholeFile(const char* path, std::string& contents)
{
    std::ifstream input(path, std::ios::binary);
    if (!input)
        return false;
    contents.assign(std::istreambuf_iterator<char>(input), std::istreambuf_iterator<char>());
    return true;
}
}

int main(int argc, char** argv)
{
    const char* filePath = nullptr;
    const char* typesPath = nullptr;
    bool usageError = false;
    for (int index = 1; index < argc; ++index)
    {
        if (std::strcmp(argv[index], "--types") == 0 && index + 1 < argc)
            typesPath = argv[++index];
        else if (filePath == nullptr)
            filePath = argv[index];
        else
            usageError = true;
    }
    if (filePath == nullptr || usageError)
    {
        std::fprintf(stderr, "usage: %s FILE [--types DESCRIPTION.json]\n", argv[0]);
        return 2;
    }
    // Stdout carries only the JSON.
    SetConsolePrinterHook(PrintToStandardError);
    // The engine's classes, for their names and type trees.
    EngineStartOptions options;
    options.startScripting = false;
    StartEngine(options);

    std::vector<SerializedTools::ClassType> types;
    std::string error;
    if (typesPath != nullptr)
    {
        std::string text;
        if (!ReadWholeFile(typesPath, text))
        {
            std::fprintf(stderr, "%s: cannot read '%s'\n", argv[0], typesPath);
            return 1;
        }
        const SerializedTools::Json description = SerializedTools::Json::parse(text, nullptr, false);
        if (description.is_discarded() || !SerializedTools::ParseClassTypes(description, types, error))
        {
            std::fprintf(stderr, "%s: %s: %s\n", argv[0], typesPath, error.empty() ? "not valid JSON" : error.c_str());
            return 1;
        }
    }

    std::string contents;
    if (!ReadWholeFile(filePath, contents))
    {
        std::fprintf(stderr, "%s: cannot read '%s'\n", argv[0], filePath);
        return 1;
    }
    const std::vector<uint8_t> bytes(contents.begin(), contents.end());
    SerializedTools::Json description;
    if (!SerializedTools::DumpSerializedFile(bytes, filePath, types, description, error, true))
    {
        std::fprintf(stderr, "%s: %s\n", argv[0], error.c_str());
        return 1;
    }
    const std::string text = description.dump(2, ' ', false, SerializedTools::Json::error_handler_t::replace);
    std::fwrite(text.data(), 1, text.size(), stdout);
    std::fputc('\n', stdout);
    return 0;
}
