/*
 * Turns a block of UTF-8 bytes into lines, "key = value" tables or comma-separated records, moving
 * one offset forward through the buffer and never back. ReadLine does the cutting; ReadDictionary
 * and ReadCSV both pull their lines from it, so mixing the calls on one reader continues from
 * wherever the last one stopped. The small helpers above the class work on UTF-16 text, and a
 * script string is made only once a key, value or cell is complete. ReadCSV fills the static
 * mTemp, so a caller must copy a record out before asking any reader for another.
 */
#include "Kits/InterfaceToolkit/Internal/ByteReader.h"

#include <cstdint>
#include <cstdio>
#include <string>
#include <string_view>
#include <vector>

using System::Collections::Generic::Dictionary;

namespace
{
// Every backslash and n becomes a line feed.
std::u16string NewlineEscapesReplaced(std::u16string_view text)
{
    std::u16string out;
    out.reserve(text.size());
    for (std::size_t i = 0; i < text.size(); ++i)
    {
        // The bounds test comes before the look ahead, so a backslash that ends the text is copied
        // as it is. With two backslashes and an n, the first backslash is kept and the second
        // forms the line feed with the n.
        if (text[i] == u'\\' && i + 1 < text.size() && text[i + 1] == u'n')
        {
            out += u'\n';
            ++i;
        }
        else
            out += text[i];
    }
    return out;
}

std::u16string NewlineEscapesReplaced(ScriptString* line)
{
    return NewlineEscapesReplaced(std::u16string_view(line->GetChars(), static_cast<std::size_t>(line->GetLength())));
}

// The Unicode white space characters, among them the no-break space 0xA0 and the ideographic space
// 0x3000. The zero-width space 0x200B is not one, so it stays part of a key or value.
bool IsReaderWhiteSpace(char16_t ch)
{
    return (ch >= 0x09 && ch <= 0x0D) || ch == 0x20 || ch == 0x85 || ch == 0xA0 || ch == 0x1680 ||
           (ch >= 0x2000 && ch <= 0x200A) || ch == 0x2028 || ch == 0x2029 || ch == 0x202F || ch == 0x205F ||
           ch == 0x3000;
}

// Narrows the view without copying; the result points into the caller's text and lives no longer
// than it. Text of nothing but white space ends up empty.
std::u16string_view ReaderTrimmed(std::u16string_view text)
{
    while (!text.empty() && IsReaderWhiteSpace(text.front()))
        text.remove_prefix(1);
    while (!text.empty() && IsReaderWhiteSpace(text.back()))
        text.remove_suffix(1);
    return text;
}

ScriptString* ReaderString(std::u16string_view text)
{
    return ScriptRuntime::StringNewUTF16(text.data(), static_cast<int32_t>(text.size()));
}

// A quoted value: each doubled quote stands for one.
ScriptString* QuotedValue(std::u16string_view text)
{
    std::u16string value(text);
    // After one quote of a pair is erased, its partner sits at the same position, so the search
    // goes on one further; otherwise the survivor could pair with the next quote. Four quotes in a
    // row thus become two, not one.
    for (std::size_t at = value.find(u"\"\""); at != std::u16string::npos; at = value.find(u"\"\"", at + 1))
        value.erase(at, 1);
    return ReaderString(value);
}
}

ByteReader::ByteReader(ScriptArrayOf<uint8_t>* bytes) : mBuffer(bytes), mOffset(0) {}

// An asset whose bytes are null still gives a reader: get_canRead is then false, and only a direct
// ReadLine raises the error.
ByteReader::ByteReader(RevazErevav::TextAsset* asset) : mBuffer(nullptr), mOffset(0)
{
    if (asset == nullptr)
        ScriptRuntime::RaiseNullReference();
    mBuffer = asset->get_bytes();
}

ByteReader* ByteReader::Open(ScriptString* path)
{
    if (path == nullptr)
        ScriptRuntime::RaiseNew("System", "ArgumentNullException", "Value cannot be null.\nParameter name: path");
    const std::string name = ScriptRuntime::StringToUTF8(path);
    std::FILE* file = std::fopen(name.c_str(), "rb");
    if (file == nullptr)
        ScriptRuntime::RaiseNew("System", "Exception", ("Could not open the file \"" + name + "\".").c_str());
    // An empty file is data without lines, not a failure.
    const bool measured = std::fseek(file, 0, SEEK_END) == 0;
    const long length = measured ? std::ftell(file) : -1;
    // Script arrays are indexed with int32_t, which sets the upper limit on the file size. The
    // file is closed before raising, as nothing further down would do it.
    if (length < 0 || length > INT32_MAX || std::fseek(file, 0, SEEK_SET) != 0)
    {
        std::fclose(file);
        ScriptRuntime::RaiseNew("System", "Exception",
                                ("Could not read the file \"" + name + "\" into one array.").c_str());
    }
    ScriptArrayOf<uint8_t>* bytes = ScriptNewArray<uint8_t>(static_cast<int32_t>(length));
    // An empty array has no first element to take the address of, so a length of zero must be
    // settled before the read.
    const bool read = length == 0 || std::fread(&(*bytes)[0], 1, static_cast<std::size_t>(length), file) ==
                                         static_cast<std::size_t>(length);
    std::fclose(file);
    if (!read)
        ScriptRuntime::RaiseNew("System", "Exception", ("Could not read the file \"" + name + "\".").c_str());
    return ScriptNew<ByteReader>(bytes);
}

// Returns the bytes up to the next line feed or carriage return, decoded as UTF-8, and steps over
// that one end byte. For a CR LF pair the LF stays behind, and the next call drops it only if it
// skips empty lines.
ScriptString* ByteReader::ReadLine(bool skipEmptyLines)
{
    if (mBuffer == nullptr)
        ScriptRuntime::RaiseNullReference();
    const int32_t max = mBuffer->GetLength();
    if (skipEmptyLines)
    {
        while (mOffset < max && (*mBuffer)[mOffset] < 32)
            ++mOffset;
    }
    // Must come before the element address is taken below. The offset can stand one past the end
    // after a last line without a line end, so it is pulled back here.
    if (mOffset >= max)
    {
        mOffset = max;
        return nullptr;
    }
    int32_t end = mOffset;
    while (end < max && (*mBuffer)[end] != 10 && (*mBuffer)[end] != 13)
        ++end;
    ScriptString* line = ScriptRuntime::StringNewUTF8WithLength(reinterpret_cast<const char*>(&(*mBuffer)[mOffset]),
                                                                static_cast<std::size_t>(end - mOffset));
    mOffset = end + 1;
    return line;
}

Dictionary<ScriptString*, ScriptString*>* ByteReader::ReadDictionary()
{
    auto* dict = ScriptNew<Dictionary<ScriptString*, ScriptString*>>();
    while (get_canRead())
    {
        ScriptString* line = ReadLine(true);
        // get_canRead may be true with only line ends left, as after "a=b" and CR LF; the skipping
        // then runs to the end and no line comes back.
        if (line == nullptr)
            break;
        const std::u16string_view text(line->GetChars(), static_cast<std::size_t>(line->GetLength()));
        if (text.starts_with(u"//"))
            continue;
        // Leading equals signs are passed over and the key ends at the next one, so "==a = b=c"
        // gives the key "a" and the value "b=c".
        const std::size_t keyStart = text.find_first_not_of(u'=');
        if (keyStart == std::u16string_view::npos)
            continue;
        const std::size_t separator = text.find(u'=', keyStart);
        // "a=" has nothing after the separator and is dropped, while "a= " passes and stores an
        // empty value.
        if (separator == std::u16string_view::npos || separator + 1 >= text.size())
            continue;
        const std::u16string_view key = ReaderTrimmed(text.substr(keyStart, separator - keyStart));
        // Trimming comes before the escapes are replaced, so a line feed written as an escape at
        // either end of the value survives.
        const std::u16string value = NewlineEscapesReplaced(ReaderTrimmed(text.substr(separator + 1)));
        dict->set_Item(ReaderString(key), ReaderString(value));
    }
    return dict;
}

// Scans a record character by character, with wordStart marking where the current cell begins. The
// line k,"a ""b"", c",d gives three cells: k, then a "b", c with its inner comma, then d. Blank
// lines between records are skipped.
BetterList<ScriptString*>* ByteReader::ReadCSV()
{
    if (mTemp == nullptr)
        mTemp = ScriptNew<BetterList<ScriptString*>>();
    mTemp->Clear();
    std::u16string line;
    bool insideQuotes = false;
    int32_t wordStart = 0;
    while (get_canRead())
    {
        if (insideQuotes)
        {
            // The quoted value goes on over the line end.
            ScriptString* next = ReadLine(false);
            if (next == nullptr)
                return nullptr;
            // The new line is appended to the text so far, so wordStart still points at the start
            // of the quoted value. The scan resumes from there with insideQuotes set and passes
            // the doubled quotes again.
            line += u'\n';
            line += NewlineEscapesReplaced(next);
        }
        else
        {
            ScriptString* next = ReadLine(true);
            if (next == nullptr)
                return nullptr;
            line = NewlineEscapesReplaced(next);
            wordStart = 0;
        }
        // Taken anew on each pass, because appending to line may move its characters.
        const std::u16string_view text(line);
        const int32_t max = static_cast<int32_t>(text.size());
        const auto word = [&text](int32_t from, int32_t to) { return text.substr(from, to - from); };
        for (int32_t i = wordStart; i < max; ++i)
        {
            const char16_t ch = text[i];
            if (ch == u',')
            {
                if (!insideQuotes)
                {
                    mTemp->Add(ReaderString(word(wordStart, i)));
                    wordStart = i + 1;
                }
            }
            else if (ch == u'"')
            {
                if (!insideQuotes)
                {
                    insideQuotes = true;
                    wordStart = i + 1;
                }
                else if (i + 1 >= max)
                {
                    mTemp->Add(QuotedValue(word(wordStart, i)));
                    return mTemp;
                }
                else if (text[i + 1] == u'"')
                    ++i; // a doubled quote is text
                else
                {
                    mTemp->Add(QuotedValue(word(wordStart, i)));
                    insideQuotes = false;
                    if (text[i + 1] == u',')
                    {
                        // Steps over the comma after the closing quote, which would otherwise add
                        // an empty cell.
                        ++i;
                        wordStart = i + 1;
                    }
                }
            }
        }
        if (wordStart < max)
        {
            if (insideQuotes)
                continue;
            mTemp->Add(ReaderString(word(wordStart, max)));
        }
        return mTemp;
    }
    return nullptr;
}

SCRIPT_MEMBERS(ByteReader)
{
    SCRIPT_STATIC_FIELD(mTemp).Private();
    SCRIPT_FIELD(mBuffer).Private();
    SCRIPT_FIELD(mOffset).Private();
    SCRIPT_METHOD(Open);
    SCRIPT_METHOD(get_canRead);
    // ReadLine has two overloads, so each is picked out by a cast to its exact signature.
    builder.Method<static_cast<ScriptString* (ByteReader::*)()>(&ByteReader::ReadLine)>("ReadLine");
    builder.Method<static_cast<ScriptString* (ByteReader::*)(bool)>(&ByteReader::ReadLine)>("ReadLine");
    SCRIPT_METHOD(ReadDictionary);
    SCRIPT_METHOD(ReadCSV);
}
