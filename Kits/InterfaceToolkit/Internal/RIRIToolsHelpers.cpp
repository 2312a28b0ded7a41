// RIRITools' sound, camera sides and corners, colours, files and names.
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <system_error>
#include <vector>

#include "Kits/InterfaceToolkit/Internal/RIRIMath.h"
#include "Kits/InterfaceToolkit/Internal/RIRITools.h"
#include "ScriptEngine/Application.h"
#include "ScriptEngine/Debug.h"
#include "ScriptEngine/Mathf.h"
#include "ScriptEngine/PlayerPrefs.h"
#include "ScriptEngine/Random.h"
#include "ScriptEngine/Screen.h"
#include "ScriptEngine/Values/Quaternion.h"

using RevazErevav::AudioClip;
using RevazErevav::AudioListener;
using RevazErevav::AudioSource;
using RevazErevav::Camera;
using RevazErevav::Color;
using RevazErevav::Mathf;
using RevazErevav::Object;
using RevazErevav::Quaternion;
using RevazErevav::Vector2;
using RevazErevav::Vector3;

namespace
{
ScriptString* Text(const std::string& utf8)
{
    return ScriptRuntime::StringNewUTF8(utf8.c_str());
}

// A name of one file inside the data folder: no folder part, not the folder itself or its parent.
bool IsPlainFileName(const std::string& name)
{
    return !name.empty() && name != "." && name != ".." && name.find('/') == std::string::npos &&
           name.find('\\') == std::string::npos && name.find('\0') == std::string::npos;
}

// The file's path in the persistent data folder, or "" (logged) for a name that is not plain or
// when there is no data folder.
std::string DataFilePath(ScriptString* fileName, const char* operation)
{
    const std::string name = fileName != nullptr ? ScriptRuntime::StringToUTF8(fileName) : std::string();
    if (!IsPlainFileName(name))
    {
        RevazErevav::Debug::LogError(
            Text(std::string("RIRITools.") + operation + ": \"" + name + "\" is not a plain file name"));
        return std::string();
    }
    const std::string folder = ScriptRuntime::StringToUTF8(RevazErevav::Application::get_persistentDataPath());
    if (folder.empty())
    {
        RevazErevav::Debug::LogError(Text(std::string("RIRITools.") + operation + ": no data folder"));
        return std::string();
    }
    return folder + "/" + name;
}

float MidDepth(Camera* cam)
{
    if (cam == nullptr)
        ScriptRuntime::RaiseNullReference();
    return Mathf::Lerp(cam->get_nearClipPlane(), cam->get_farClipPlane(), 0.5f);
}

struct ViewPoint
{
    float x, y;
};
constexpr ViewPoint kSidePoints[4] = {{0.0f, 0.5f}, {0.5f, 1.0f}, {1.0f, 0.5f}, {0.5f, 0.0f}};
constexpr ViewPoint kCornerPoints[4] = {{0.0f, 0.0f}, {0.0f, 1.0f}, {1.0f, 1.0f}, {1.0f, 0.0f}};

// The four points (fractions of the view, 0..1 from the bottom left) at depth: on an
// orthographic camera from its size, the screen's aspect and the viewport, placed by the camera's
// rotation and position; on a perspective one through the viewport; then into relativeTo's space.
ScriptArrayOf<Vector3>* ViewPoints(ScriptArrayOf<Vector3>* out, Camera* cam, float depth,
                                   RevazErevav::Transform* relativeTo, const ViewPoint (&points)[4])
{
    if (cam == nullptr)
        ScriptRuntime::RaiseNullReference();
    if (cam->get_isOrthoGraphic())
    {
        const float os = cam->get_orthographicSize();
        const Vector2 screen = RIRITools::get_screenSize();
        const RevazErevav::Rect rect = cam->get_rect();
        const float aspect = (screen.x / screen.y) * (rect.get_width() / rect.get_height());
        RevazErevav::Transform* t = cam->get_transform();
        const Quaternion rot = t->get_rotation();
        const Vector3 pos = t->get_position();
        for (int32_t i = 0; i < 4; ++i)
        {
            const float x = points[i].x == 0.5f ? 0.0f : (points[i].x == 0.0f ? -os * aspect : os * aspect);
            const float y = points[i].y == 0.5f ? 0.0f : (points[i].y == 0.0f ? -os : os);
            (*out)[i] = rot * Vector3(x, y, depth) + pos;
        }
    }
    else
    {
        for (int32_t i = 0; i < 4; ++i)
            (*out)[i] = cam->ViewportToWorldPoint(Vector3(points[i].x, points[i].y, depth));
    }
    if (Object::op_Implicit(relativeTo))
    {
        for (int32_t i = 0; i < 4; ++i)
            (*out)[i] = relativeTo->InverseTransformPoint((*out)[i]);
    }
    return out;
}
}

float RIRITools::get_soundVolume()
{
    if (!mLoaded)
    {
        mLoaded = true;
        mGlobalVolume = RevazErevav::PlayerPrefs::GetFloat(Text("Sound"), 1.0f);
    }
    return mGlobalVolume;
}

void RIRITools::set_soundVolume(float value)
{
    // The stored preference is read first, so setting the default before any read still stores it.
    if (get_soundVolume() != value)
    {
        mGlobalVolume = value;
        RevazErevav::PlayerPrefs::SetFloat(Text("Sound"), value);
    }
}

AudioSource* RIRITools::PlaySound(AudioClip* clip)
{
    return PlaySound(clip, 1.0f, 1.0f);
}

AudioSource* RIRITools::PlaySound(AudioClip* clip, float volume)
{
    return PlaySound(clip, volume, 1.0f);
}

AudioSource* RIRITools::PlaySound(AudioClip* clip, float volume, float pitch)
{
    volume *= get_soundVolume();
    // Written as "not above" so that a NaN volume plays nothing.
    if (!Object::op_Implicit(clip) || !(volume > 0.01f))
        return nullptr;
    if (!mListener || !GetActive(mListener.Get()))
    {
        ScriptArrayOf<AudioListener*>* listeners = Object::FindObjectsOfType<AudioListener>();
        for (int32_t i = 0; listeners != nullptr && i < listeners->GetLength(); ++i)
        {
            if (GetActive((*listeners)[i]))
            {
                mListener = (*listeners)[i];
                break;
            }
        }
        if (!mListener)
        {
            Camera* cam = Camera::get_main();
            if (!Object::op_Implicit(cam))
                cam = Object::FindObjectOfType<Camera>();
            if (Object::op_Implicit(cam))
                mListener = cam->get_gameObject()->AddComponent<AudioListener>();
        }
    }
    if (!mListener || !mListener->get_enabled() || !mListener->get_gameObject()->get_activeInHierarchy())
        return nullptr;
    GameObject* listenerObject = mListener->get_gameObject();
    AudioSource* source = listenerObject->GetComponent<AudioSource>();
    if (!Object::op_Implicit(source))
        source = listenerObject->AddComponent<AudioSource>();
    source->set_pitch(pitch);
    source->PlayOneShot(clip, volume);
    return source;
}

int32_t RIRITools::RandomRange(int32_t min, int32_t max)
{
    if (min == max)
        return min;
    // max + 1 does not fit when max is the largest int: draw from one below and shift up instead
    // (the whole int range, which has no "one below", leaves the largest int out).
    if (max == INT32_MAX && min > INT32_MIN)
        return RevazErevav::Random::Range(min - 1, max) + 1;
    if (max == INT32_MAX)
        return RevazErevav::Random::Range(min, max);
    return RevazErevav::Random::Range(min, max + 1);
}

Vector2 RIRITools::get_screenSize()
{
    return Vector2(static_cast<float>(RevazErevav::Screen::get_width()),
                   static_cast<float>(RevazErevav::Screen::get_height()));
}

ScriptArrayOf<Vector3>* RIRITools::Sides()
{
    if (mSides == nullptr)
        mSides = ScriptNewArray<Vector3>(4);
    return mSides;
}

ScriptArrayOf<Vector3>* RIRITools::GetSides(Camera* cam)
{
    return GetSides(cam, MidDepth(cam), nullptr);
}

ScriptArrayOf<Vector3>* RIRITools::GetSides(Camera* cam, float depth)
{
    return GetSides(cam, depth, nullptr);
}

ScriptArrayOf<Vector3>* RIRITools::GetSides(Camera* cam, Transform* relativeTo)
{
    return GetSides(cam, MidDepth(cam), relativeTo);
}

ScriptArrayOf<Vector3>* RIRITools::GetSides(Camera* cam, float depth, Transform* relativeTo)
{
    return ViewPoints(Sides(), cam, depth, relativeTo, kSidePoints);
}

ScriptArrayOf<Vector3>* RIRITools::GetWorldCorners(Camera* cam)
{
    return GetWorldCorners(cam, MidDepth(cam), nullptr);
}

ScriptArrayOf<Vector3>* RIRITools::GetWorldCorners(Camera* cam, float depth)
{
    return GetWorldCorners(cam, depth, nullptr);
}

ScriptArrayOf<Vector3>* RIRITools::GetWorldCorners(Camera* cam, Transform* relativeTo)
{
    return GetWorldCorners(cam, MidDepth(cam), relativeTo);
}

ScriptArrayOf<Vector3>* RIRITools::GetWorldCorners(Camera* cam, float depth, Transform* relativeTo)
{
    return ViewPoints(Sides(), cam, depth, relativeTo, kCornerPoints);
}

Vector3 RIRITools::Round(Vector3 v)
{
    return Vector3(Mathf::Round(v.x), Mathf::Round(v.y), Mathf::Round(v.z));
}

Color RIRITools::ApplyPMA(Color c)
{
    if (c.a != 1.0f)
    {
        c.r *= c.a;
        c.g *= c.a;
        c.b *= c.a;
    }
    return c;
}

ScriptString* RIRITools::EncodeColor(Color c)
{
    const uint32_t rgb = static_cast<uint32_t>(RIRIMath::ColorToInt(c)) >> 8;
    return RIRIMath::DecimalToHex24(static_cast<int32_t>(rgb));
}

bool RIRITools::get_fileAccess()
{
    const RevazErevav::RuntimePlatform platform = RevazErevav::Application::get_platform();
    return platform != RevazErevav::RuntimePlatform::OSXWebPlayer &&
           platform != RevazErevav::RuntimePlatform::WindowsWebPlayer;
}

bool RIRITools::Save(ScriptString* fileName, ScriptArrayOf<uint8_t>* bytes)
{
    if (!get_fileAccess())
        return false;
    const std::string path = DataFilePath(fileName, "Save");
    if (path.empty())
        return false;
    std::error_code error;
    if (bytes == nullptr)
    {
        std::filesystem::remove(path, error);
        return true;
    }
    const std::string temporary = path + ".tmp";
    {
        std::ofstream out(temporary, std::ios::binary | std::ios::trunc);
        if (!out)
        {
            RevazErevav::Debug::LogError(Text("RIRITools.Save: could not create \"" + temporary + "\""));
            return false;
        }
        if (bytes->GetLength() > 0)
            out.write(reinterpret_cast<const char*>(bytes->begin()), bytes->GetLength());
        out.flush();
        if (!out)
        {
            out.close();
            std::filesystem::remove(temporary, error);
            RevazErevav::Debug::LogError(Text("RIRITools.Save: could not write \"" + temporary + "\""));
            return false;
        }
    }
    std::filesystem::rename(temporary, path, error);
    if (error)
    {
        std::error_code ignored;
        std::filesystem::remove(temporary, ignored);
        RevazErevav::Debug::LogError(Text("RIRITools.Save: could not replace \"" + path + "\": " + error.message()));
        return false;
    }
    return true;
}

ScriptArrayOf<uint8_t>* RIRITools::Load(ScriptString* fileName)
{
    if (!get_fileAccess())
        return nullptr;
    const std::string path = DataFilePath(fileName, "Load");
    std::error_code error;
    if (path.empty() || !std::filesystem::is_regular_file(path, error))
        return nullptr;
    std::ifstream in(path, std::ios::binary);
    const std::vector<char> data((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    ScriptArrayOf<uint8_t>* bytes = ScriptNewArray<uint8_t>(static_cast<int32_t>(data.size()));
    for (std::size_t i = 0; i < data.size(); ++i)
        (*bytes)[static_cast<int32_t>(i)] = static_cast<uint8_t>(data[i]);
    return bytes;
}

ScriptString* RIRITools::GetFuncName(ScriptObject* obj, ScriptString* method)
{
    if (obj == nullptr)
        return Text("<null>");
    ScriptClass* klass = ScriptRuntime::ObjectGetClass(obj);
    std::string type = ScriptRuntime::ClassGetNamespace(klass);
    if (!type.empty())
        type += '.';
    type += ScriptRuntime::ClassGetName(klass);
    const std::size_t slash = type.rfind('/');
    if (slash != std::string::npos && slash > 0)
        type = type.substr(slash + 1);
    if (method == nullptr || method->GetLength() == 0)
        return Text(type);
    return Text(type + "/" + ScriptRuntime::StringToUTF8(method));
}
