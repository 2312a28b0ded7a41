/*
 * Checks the paths that sources name, reads the files behind them whole and writes stored bytes as
 * hex text. The path check comes before the file system is touched, so a refused name opens
 * nothing, and a refusal leaves its reason in `error` for the caller to extend.
 */
#include "Tools/DemoDataBuilder/DemoSourceFiles.h"

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <iterator>

namespace DemoData
{
bool IsPlainFileName(const std::string& name)
{
    return !name.empty() && name != "." && name != ".." && name.find('/') == std::string::npos &&
           name.find('\\') == std::string::npos;
}

bool IsPlainRelativePath(const std::string& path)
{
    // Each piece between slashes must be plain: "Art/coin.txt" passes as "Art" and "coin.txt",
    // while a leading, doubled or trailing slash leaves an empty piece and is refused.
    size_t start = 0;
    for (size_t slash = path.find('/'); slash != std::string::npos; slash = path.find('/', start))
    {
        if (!IsPlainFileName(path.substr(start, slash - start)))
            return false;
        start = slash + 1;
    }
    return IsPlainFileName(path.substr(start));
}

bool ReadSourceFile(const std::string& sourceFolder, const std::string& fileName, const char* key,
                    std::string& contents, std::string& error)
{
    if (!IsPlainRelativePath(fileName))
    {
        error = std::string("\"") + key + "\" must name a file in the source's folder";
        return false;
    }
    std::ifstream input(std::filesystem::path(sourceFolder) / fileName, std::ios::binary);
    // The iterators read the stream's buffer directly and set none of its state bits, so the test
    // below sees a failed open.
    contents.assign(std::istreambuf_iterator<char>(input), std::istreambuf_iterator<char>());
    if (!input.good() && !input.eof())
    {
        error = "cannot read the " + std::string(key) + " file '" + fileName + "'";
        return false;
    }
    if (contents.empty())
    {
        error = "the " + std::string(key) + " file '" + fileName + "' is missing or empty";
        return false;
    }
    return true;
}

std::string BytesAsHex(const DynamicArray<uint8_t>& bytes)
{
    std::string hex;
    hex.reserve(bytes.size() * 2);
    // Two digits and the terminator snprintf writes; byte 10 becomes "0a".
    char digits[3];
    for (uint8_t byte : bytes)
    {
        std::snprintf(digits, sizeof(digits), "%02x", byte);
        hex += digits;
    }
    return hex;
}
}
