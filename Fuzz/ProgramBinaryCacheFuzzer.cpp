// libFuzzer entry over the program binary cache's file reading: each input is a cache file in
// a private temporary folder, read as the device reads it when it links a program from the
// cache (the format word, then the binary, whatever the file's length), and handed to a
// stand-in for the driver's program-binary entry point that reads every byte it is given.
// No GL context is needed.
// Seeds: cache files of the layout the device writes (format word, binary).
#include <cstdint>
#include <cstdlib>
#include <string>
#include <vector>

#include "Fuzz/Support/FuzzSupport.h"
#include "Runtime/core/files/FileUtility.h"
#include "Runtime/gfxdevice/opengles/ProgramBinaryCacheGLES.h"

namespace
{
const std::string& ProgramBinaryFuzzFolder()
{
    static const std::string folder = MakeFuzzTemporaryFolder("program-binary-fuzz");
    return folder;
}

// The driver's side of glProgramBinaryOES: it reads length bytes of the binary.
uint32_t ReadProgramBinaryAsDriver(uint32_t format, const uint8_t* binary, int32_t length)
{
    uint32_t sum = format;
    for (int32_t i = 0; i < length; ++i)
        sum = sum * 31 + binary[i];
    return sum;
}

std::vector<uint8_t> ProgramBinaryFuzzFile(uint32_t format, const std::string& binary)
{
    std::vector<uint8_t> file(4);
    for (int i = 0; i < 4; ++i)
        file[i] = static_cast<uint8_t>(format >> (8 * i));
    file.insert(file.end(), binary.begin(), binary.end());
    return file;
}
}

void WriteFuzzSeeds(FuzzSeeds& seeds)
{
    seeds.Add("empty-binary", ProgramBinaryFuzzFile(0x8741, ""));
    seeds.Add("small-binary", ProgramBinaryFuzzFile(0x8741, "linked program binary"));
    seeds.Add("short", std::vector<uint8_t>{0x41, 0x87});
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    const std::string path = ProgramBinaryFuzzFolder() + "/0123456789abcdef0123456789abcdef";
    if (!WriteBytesToFile(data, static_cast<int>(size), path))
        std::abort();
    uint32_t format = 0;
    std::vector<uint8_t> binary;
    if (ReadProgramBinaryFile(path, format, binary))
        ReadProgramBinaryAsDriver(format, binary.data(), static_cast<int32_t>(binary.size()));
    return 0;
}
