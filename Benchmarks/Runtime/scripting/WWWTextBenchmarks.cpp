// Script-side web text: URL-encoding 1 MiB of mixed bytes through WWWTranscoder against a plain
// C++ escaping loop over the same bytes and table, and a 1,000-field form's body against
// appending the same name=value bytes to a vector.
#include <benchmark/benchmark.h>

#include <cstdint>
#include <cstring>
#include <string>
#include <vector>

#include "Benchmarks/Runtime/Support/BenchmarkEngine.h"
#include "ScriptEngine/Random.h"
#include "ScriptEngine/WWWForm.h"
#include "ScriptEngine/WWWTranscoder.h"

namespace
{
using RevazErevav::WWWForm;
using RevazErevav::WWWTranscoder;
using Bytes = ScriptArrayOf<uint8_t>;

// 1,048,576 bytes. MixedBytes computes i * 37 in int32_t, which stays below 39 million at this
// size; a much larger count could overflow it.
constexpr int32_t kMixedBytes = 1 << 20;
constexpr int kFormFields = 1000;

// Letters, digits, spaces, forbidden characters and high bytes, in a repeating mix.
std::vector<uint8_t> MixedBytes()
{
    std::vector<uint8_t> bytes(kMixedBytes);
    // The i / 7 term shifts the pattern by one every seven bytes: i = 1 gives 37, which is '%', i
    // = 2 gives 74, which is 'J', and i = 7 gives 260, kept as 4.
    for (int32_t i = 0; i < kMixedBytes; ++i)
        bytes[static_cast<size_t>(i)] = static_cast<uint8_t>((i * 37 + i / 7) & 0xFF);
    return bytes;
}

void BM_WWWTranscoderURLEncode1MiB(benchmark::State& state)
{
    StartEngineForBenchmarks();
    const std::vector<uint8_t> mixed = MixedBytes();
    Bytes* input = ScriptNewArray<uint8_t>(kMixedBytes);
    // The array was made with kMixedBytes elements, the size of the vector, so the copy fills it
    // exactly.
    std::memcpy(input->begin(), mixed.data(), mixed.size());
    for (auto _ : state)
        benchmark::DoNotOptimize(WWWTranscoder::URLEncode(input));
}
BENCHMARK(BM_WWWTranscoderURLEncode1MiB)->Unit(benchmark::kMillisecond);

void BM_PlainURLEscape1MiB(benchmark::State& state)
{
    const std::vector<uint8_t> mixed = MixedBytes();
    const std::string forbidden = "@&;:<>=?\"'/\\!#%+$,{}|^[]`";
    bool escaped[256] = {};
    // Control bytes and those above 126 are settled by the first two tests, so the search and its
    // cast to char only see 32 to 126. Space is not marked here; the loop handles it.
    for (int b = 0; b < 256; ++b)
        escaped[b] = b < 32 || b > 126 || forbidden.find(static_cast<char>(b)) != std::string::npos;
    const char* hex = "0123456789abcdef";
    for (auto _ : state)
    {
        std::vector<uint8_t> out;
        // Room for two output bytes per input byte. An escaped byte takes three, so the vector can
        // still grow during the pass.
        out.reserve(mixed.size() * 2);
        for (uint8_t b : mixed)
        {
            // Tested before the table, which leaves space unmarked and would let it through as it
            // is.
            if (b == ' ')
                out.push_back('+');
            else if (!escaped[b])
                out.push_back(b);
            else
            {
                // The high four bits come first, then the low four, in lower case: '&' is 0x26 and
                // becomes %26, while 0xE9 becomes %e9.
                out.push_back('%');
                out.push_back(static_cast<uint8_t>(hex[b >> 4]));
                out.push_back(static_cast<uint8_t>(hex[b & 15]));
            }
        }
        benchmark::DoNotOptimize(out.data());
    }
}
BENCHMARK(BM_PlainURLEscape1MiB)->Unit(benchmark::kMillisecond);

std::string FieldName(int i)
{
    return "field" + std::to_string(i);
}

std::string FieldValue(int i)
{
    // Multiplying by 7 varies the length of the values: field 1 holds value7 and field 999 holds
    // value6993.
    return "value" + std::to_string(i * 7);
}

// The fields are added once, before the loop, so only get_data is timed, on a form that no longer
// changes.
void BM_WWWFormData1000Fields(benchmark::State& state)
{
    StartEngineForBenchmarks();
    auto* form = ScriptNew<WWWForm>();
    for (int i = 0; i < kFormFields; ++i)
        form->AddField(ScriptRuntime::StringNewUTF8(FieldName(i).c_str()),
                       ScriptRuntime::StringNewUTF8(FieldValue(i).c_str()));
    for (auto _ : state)
        benchmark::DoNotOptimize(form->get_data());
}
BENCHMARK(BM_WWWFormData1000Fields);

void BM_AppendFormBytes1000(benchmark::State& state)
{
    std::vector<std::string> names, values;
    for (int i = 0; i < kFormFields; ++i)
    {
        // Names and values are formatted ahead of the loop, which leaves only the appending to be
        // timed.
        names.push_back(FieldName(i));
        values.push_back(FieldValue(i));
    }
    for (auto _ : state)
    {
        std::vector<uint8_t> body;
        // The finished body is 18,729 bytes, so the vector outgrows this reserve several times in
        // each pass, and those reallocations are part of the result.
        body.reserve(1024);
        for (int i = 0; i < kFormFields; ++i)
        {
            // The separator goes before every field but the first, so the body reads
            // field0=value0&field1=value7 and so on, with no '&' at the end.
            if (i > 0)
                body.push_back('&');
            body.insert(body.end(), names[static_cast<size_t>(i)].begin(), names[static_cast<size_t>(i)].end());
            body.push_back('=');
            body.insert(body.end(), values[static_cast<size_t>(i)].begin(), values[static_cast<size_t>(i)].end());
        }
        benchmark::DoNotOptimize(body.data());
    }
}
BENCHMARK(BM_AppendFormBytes1000);
}
