// Body layouts. URL-encoded: name=value pairs joined by "&", both escaped byte by byte.
// Multipart: every part is preceded by CR LF, "--" and the boundary, then its Content-Type and
// Content-disposition lines, a blank line and the raw bytes; the body ends with the boundary
// closed by "--" and CR LF. A part name that is not plain printable ASCII, or that holds "=?",
// a double quote or a backslash (which would end or escape the quoted name), is written as an
// encoded word, =?utf-8?Q?...?=, in which a backslash is escaped too.
#include "ScriptEngine/WWWForm.h"

#include <algorithm>
#include <cstring>
#include <memory>
#include <string>
#include <vector>

#include "ScriptEngine/Random.h"
#include "ScriptEngine/WWWTranscoder.h"

namespace RevazErevav
{
namespace
{
using Bytes = WWWForm::Bytes;
using System::Text::Encoding;
template <class T>
using List = System::Collections::Generic::List<T>;

constexpr int32_t kBoundaryLength = 40;
constexpr uint8_t kPngSignature[8] = {0x89, 'P', 'N', 'G', 0x0D, 0x0A, 0x1A, 0x0A};

// The multipart body under construction: pieces are copied into a buffer that grows by
// doubling.
class ByteWriter
{
public:
    ByteWriter() { m_Bytes.reserve(1024); }
    void Write(const char* ascii) { Append(reinterpret_cast<const uint8_t*>(ascii), std::strlen(ascii)); }
    void Write(char c) { *MakeRoom(1) = static_cast<uint8_t>(c); ++m_Size; }
    void Write(const Bytes* bytes) { Append(bytes->begin(), static_cast<std::size_t>(bytes->GetLength())); }
    void WriteUTF8(ScriptString* text) { Write(Encoding::get_UTF8()->GetBytes(text)); }
    Bytes* Finish() const
    {
        Bytes* result = ScriptNewArray<uint8_t>(static_cast<int32_t>(m_Size));
        if (m_Size > 0)
            std::memcpy(result->begin(), m_Bytes.data(), m_Size);
        return result;
    }

private:
    // The buffer's bytes past m_Size are scratch: room is made without writing it.
    uint8_t* MakeRoom(std::size_t count)
    {
        if (m_Size + count > m_Bytes.size())
            m_Bytes.resize(std::max(m_Bytes.size() * 2, m_Size + count));
        return m_Bytes.data() + m_Size;
    }
    void Append(const uint8_t* data, std::size_t count)
    {
        if (count > 0)
            std::memcpy(MakeRoom(count), data, count);
        m_Size += count;
    }
    std::vector<uint8_t> m_Bytes;
    std::size_t m_Size = 0;
};

// The name's UTF-8 bytes escaped into out, which has room for nine bytes per UTF-16 unit (three
// UTF-8 bytes, each escaped); a null name raises as the encoding does.
uint8_t* WriteURLEncodedName(ScriptString* name, uint8_t* out)
{
    if (name == nullptr)
        ScriptRuntime::RaiseNew("System", "ArgumentNullException", "Value cannot be null.\nParameter name: s");
    const auto length = static_cast<std::size_t>(name->GetLength());
    if (uint8_t* end = WWWTranscoder::URLEncodeASCIIInto(name->GetChars(), length, out))
        return end;
    const std::string utf8 = ScriptRuntime::StringToUTF8(name);
    return WWWTranscoder::URLEncodeInto(reinterpret_cast<const uint8_t*>(utf8.data()), utf8.size(), out);
}

// name=value pairs joined by "&", escaped straight into one buffer that always has room for
// the next pair's worst case (grown by doubling, never zero-filled), of which the used part
// becomes the body. One pass: the fields are each reached once.
Bytes* URLEncodedBody(List<ScriptString*>& names, List<Bytes*>& values)
{
    const int32_t count = values.Count();
    // Room for short fields without growing; most forms never grow.
    std::size_t capacity = 64 + 32 * static_cast<std::size_t>(count);
    std::unique_ptr<uint8_t[]> buffer(new uint8_t[capacity]);
    std::size_t used = 0;
    for (int32_t i = 0; i < count; ++i)
    {
        ScriptString* name = names[i];
        const Bytes* value = values[i];
        const std::size_t valueLength = static_cast<std::size_t>(value->GetLength());
        const std::size_t worst =
            2 + 9 * static_cast<std::size_t>(name != nullptr ? name->GetLength() : 0) + 3 * valueLength;
        if (used + worst > capacity)
        {
            capacity = std::max(2 * capacity, used + worst);
            std::unique_ptr<uint8_t[]> grown(new uint8_t[capacity]);
            std::memcpy(grown.get(), buffer.get(), used);
            buffer = std::move(grown);
        }
        uint8_t* out = buffer.get() + used;
        if (i > 0)
            *out++ = '&';
        out = WriteURLEncodedName(name, out);
        *out++ = '=';
        out = WWWTranscoder::URLEncodeInto(value->begin(), valueLength, out);
        used = static_cast<std::size_t>(out - buffer.get());
    }
    Bytes* body = ScriptNewArray<uint8_t>(static_cast<int32_t>(used));
    if (used > 0)
        std::memcpy(body->begin(), buffer.get(), used);
    return body;
}

bool NeedsEncodedWord(ScriptString* name)
{
    if (!WWWTranscoder::SevenBitClean(name, Encoding::get_UTF8()))
        return true;
    const char16_t* chars = ScriptRuntime::StringChars(name);
    const int32_t length = ScriptRuntime::StringLength(name);
    for (int32_t i = 0; i < length; ++i)
    {
        if (chars[i] == u'"' || chars[i] == u'\\')
            return true;
        if (chars[i] == u'=' && i + 1 < length && chars[i + 1] == u'?')
            return true;
    }
    return false;
}

ScriptString* PartName(ScriptString* name)
{
    if (!NeedsEncodedWord(name))
        return name;
    Encoding* utf8 = Encoding::get_UTF8();
    // Quoted-printable leaves a backslash as it is; inside the quoted name it must not stay.
    std::string encoded;
    for (char c : ScriptRuntime::StringToUTF8(WWWTranscoder::QPEncode(name, utf8)))
        encoded += c == '\\' ? std::string("=5C") : std::string(1, c);
    const std::string word = "=?" + ScriptRuntime::StringToUTF8(utf8->get_HeaderName()) + "?Q?" + encoded + "?=";
    return ScriptRuntime::StringNewUTF8WithLength(word.data(), word.size());
}

bool IsPng(const Bytes* contents)
{
    return contents->GetLength() > 8 && std::memcmp(contents->begin(), kPngSignature, sizeof(kPngSignature)) == 0;
}

ScriptString* Concat(ScriptString* text, const char* suffix)
{
    const std::string joined = ScriptRuntime::StringToUTF8(text) + suffix;
    return ScriptRuntime::StringNewUTF8WithLength(joined.data(), joined.size());
}

void RequireFormArgument(const void* argument, const char* name)
{
    if (argument == nullptr)
    {
        const std::string message = std::string("Value cannot be null.\nParameter name: ") + name;
        ScriptRuntime::RaiseNew("System", "ArgumentNullException", message.c_str());
    }
}
}

WWWForm::WWWForm()
{
    formData = ScriptNew<List<Bytes*>>();
    fieldNames = ScriptNew<List<ScriptString*>>();
    fileNames = ScriptNew<List<ScriptString*>>();
    types = ScriptNew<List<ScriptString*>>();
    boundary = ScriptNewArray<uint8_t>(kBoundaryLength);
    for (uint8_t& b : *boundary)
    {
        int32_t n = Random::Range(48, 110);
        if (n > 57)
            n += 7;
        if (n > 90)
            n += 6;
        b = static_cast<uint8_t>(n);
    }
    containsFiles = false;
}

void WWWForm::AddField(ScriptString* fieldName, ScriptString* value)
{
    AddField(fieldName, value, Encoding::get_UTF8());
}

void WWWForm::AddField(ScriptString* fieldName, ScriptString* value, Encoding* e)
{
    RequireFormArgument(value, "value");
    RequireFormArgument(e, "e");
    Bytes* bytes = e->GetBytes(value);
    const std::string type = "text/plain; charset=\"" + ScriptRuntime::StringToUTF8(e->get_WebName()) + "\"";
    fieldNames->Add(fieldName);
    fileNames->Add(nullptr);
    formData->Add(bytes);
    types->Add(ScriptRuntime::StringNewUTF8WithLength(type.data(), type.size()));
}

void WWWForm::AddBinaryData(ScriptString* fieldName, Bytes* contents)
{
    AddBinaryData(fieldName, contents, nullptr, nullptr);
}

void WWWForm::AddBinaryData(ScriptString* fieldName, Bytes* contents, ScriptString* fileName, ScriptString* mimeType)
{
    containsFiles = true;
    if (contents == nullptr)
        ScriptRuntime::RaiseNullReference();
    const bool png = IsPng(contents);
    if (fileName == nullptr)
        fileName = Concat(fieldName, png ? ".png" : ".dat");
    if (mimeType == nullptr)
        mimeType = ScriptRuntime::StringNewUTF8(png ? "image/png" : "application/octet-stream");
    fieldNames->Add(fieldName);
    fileNames->Add(fileName);
    formData->Add(contents);
    types->Add(mimeType);
}

System::Collections::Hashtable* WWWForm::get_headers()
{
    auto* headers = ScriptNew<System::Collections::Hashtable>();
    ScriptString* value = nullptr;
    if (!containsFiles)
    {
        value = ScriptRuntime::StringNewUTF8("application/x-www-form-urlencoded");
    }
    else
    {
        const std::string text = "multipart/form-data; boundary=\"" +
                                 ScriptRuntime::StringToUTF8(Encoding::get_UTF8()->GetString(boundary)) + "\"";
        value = ScriptRuntime::StringNewUTF8WithLength(text.data(), text.size());
    }
    headers->set_Item(ScriptRuntime::StringNewUTF8("Content-Type"), value);
    return headers;
}

Bytes* WWWForm::get_data()
{
    if (!containsFiles)
        return URLEncodedBody(*fieldNames, *formData);
    ByteWriter out;
    const int32_t count = formData->Count();
    for (int32_t i = 0; i < count; ++i)
    {
        out.Write("\r\n--");
        out.Write(boundary);
        out.Write("\r\nContent-Type: ");
        out.WriteUTF8((*types)[i]);
        out.Write("\r\nContent-disposition: form-data; name=\"");
        out.WriteUTF8(PartName((*fieldNames)[i]));
        out.Write("\"");
        if ((*fileNames)[i] != nullptr)
        {
            out.Write("; filename=\"");
            out.WriteUTF8(PartName((*fileNames)[i]));
            out.Write("\"");
        }
        out.Write("\r\n\r\n");
        out.Write((*formData)[i]);
    }
    out.Write("\r\n--");
    out.Write(boundary);
    out.Write("--\r\n");
    return out.Finish();
}

SCRIPT_MEMBERS(WWWForm)
{
    SCRIPT_FIELD(formData).Private();
    SCRIPT_FIELD(fieldNames).Private();
    SCRIPT_FIELD(fileNames).Private();
    SCRIPT_FIELD(types).Private();
    SCRIPT_FIELD(boundary).Private();
    SCRIPT_FIELD(containsFiles).Private();
    builder.Method<static_cast<void (WWWForm::*)(ScriptString*, ScriptString*)>(&WWWForm::AddField)>("AddField");
    builder.Method<static_cast<void (WWWForm::*)(ScriptString*, ScriptString*, Encoding*)>(&WWWForm::AddField)>(
        "AddField");
    builder.Method<static_cast<void (WWWForm::*)(ScriptString*, Bytes*)>(&WWWForm::AddBinaryData)>("AddBinaryData");
    builder.Method<static_cast<void (WWWForm::*)(ScriptString*, Bytes*, ScriptString*, ScriptString*)>(
        &WWWForm::AddBinaryData)>("AddBinaryData");
    SCRIPT_METHOD(get_headers);
    SCRIPT_METHOD(get_data);
}
}
