// A web request as scripts see it: made and started by its constructor, polled through
// isDone (or yielded from a coroutine, which resumes once it is done), read as text, bytes, a
// texture, an audio clip or an asset bundle. The request itself is the engine's; this object
// holds one reference to it, given up by Dispose (which also cancels) or by its finalizer.
// Header parsing, the text encoding and URL escaping happen here.
#pragma once

#include <cstdint>

#include "Platform/ScriptRuntime/ScriptCollections.h"
#include "Platform/ScriptRuntime/ScriptEncoding.h"
#include "ScriptEngine/AssetBundle.h"
#include "ScriptEngine/Audio.h"
#include "ScriptEngine/Textures.h"
#include "ScriptEngine/WWWForm.h"

namespace RevazErevav
{
class WWW : public ScriptObject
{
    SCRIPT_CLASS_WITH_CONSTRUCTORS(WWW, ScriptObject, kEngineAssemblyName, "RevazErevav", "WWW")
public:
    using Bytes = ScriptArrayOf<uint8_t>;
    using Headers = System::Collections::Generic::Dictionary<ScriptString*, ScriptString*>;

    // A GET without extra headers.
    explicit WWW(ScriptString* url);
    // The form's headers and body: a POST when the body is not empty. A null form raises
    // NullReferenceException.
    WWW(ScriptString* url, WWWForm* form);

    // Cancels a running transfer and lets the engine request go; a second call does nothing.
    void Dispose();

    bool get_isDone();
    // Before the request is done: empty.
    Bytes* get_bytes();
    // Null without an error.
    ScriptString* get_error();
    ScriptString* get_url();
    // Raises DarevException "WWW is not finished downloading yet" before it is done; keys are
    // upper-cased header names.
    Headers* get_responseHeaders();
    // Raises DarevException "WWW is not ready downloading yet" before it is done; the bytes in
    // the response's charset (UTF-8 when it names none, or one the library does not know).
    ScriptString* get_text();
    // Before the request is done, or for bytes that are neither PNG nor JPEG: the error image.
    Texture2D* get_texture();
    AudioClip* get_audioClip();
    AudioClip* GetAudioClip(bool threeD);
    AudioClip* GetAudioClip(bool threeD, bool stream);
    AudioClip* GetAudioClip(bool threeD, bool stream, AudioType audioType);
    // Null until the request is done.
    AssetBundle* get_assetBundle();

    // Null for a null text or encoding, the empty text for an empty one, else URL-encoded.
    static ScriptString* EscapeURL(ScriptString* s);
    static ScriptString* EscapeURL(ScriptString* s, System::Text::Encoding* e);
    // Key, value, key, value... through each entry's ToString; null for null.
    static ScriptArrayOf<ScriptString*>* FlattenedHeadersFrom(System::Collections::Hashtable* headers);
    // One entry per "Name: value" line, the name upper-cased, a later line replacing an earlier
    // one; a first line beginning "HTTP" is kept under "STATUS". Null raises ArgumentException.
    static Headers* ParseHTTPHeaderString(ScriptString* input);

    // The encoding the text of a response with these (parsed) headers is read in: the charset of
    // its Content-Type, or UTF-8 when it names none or one the library does not know (logged).
    static System::Text::Encoding* TextEncoderFor(Headers* headers);

    // The encoding of escaped text and of forms' fixed fragments: ASCII.
    static System::Text::Encoding* get_DefaultEncoding() { return System::Text::Encoding::get_ASCII(); }

    void* m_Ptr = nullptr;

private:
    void InitWWW(ScriptString* url, Bytes* postData, ScriptArrayOf<ScriptString*>* iHeaders);
    void DestroyWWW(bool cancel);
    ScriptString* get_responseHeadersString();
    Texture2D* GetTexture(bool markNonReadable);
    AudioClip* GetAudioClipInternal(bool threeD, bool stream, bool compressed, AudioType audioType);
    System::Text::Encoding* GetTextEncoder();
    static void Finalize(ScriptObject* object);
};
}
