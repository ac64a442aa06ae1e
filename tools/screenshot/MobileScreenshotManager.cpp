/*
 * Runs a capture from request to saved file and serves the saved files to the gallery. Both kinds
 * of request take the lock, get raw pixels, pass them through FinishPicture and TextureToFile, and
 * end in CompleteCapture, which either leaves the lock to the open preview or releases it. The
 * screen path does its work in a coroutine and reports by callback; the camera path returns its
 * record directly. The save folder is cached in a static string shared by saving, listing and
 * clearing. Init must run before the target size is used, and Awake and Instance both see to that.
 */
#include "tools/screenshot/MobileScreenshotManager.h"

#include "engine/core/FieldCodec.h"

#include <algorithm>
#include <cctype>
#include <filesystem>
#include <fstream>

#include <fmt/format.h>

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Resources.h"
#include "engine/core/Screen.h"
#include "engine/core/Template.h"
#include "engine/core/Time.h"
#include "engine/platform/PicturesFolder.h"
#include "engine/prefs/PlayerPrefs.h"
#include "engine/render/Renderer.h"
#include "engine/render/RenderTexture.h"
#include "framework/ports/LongLivedComponent.h"
#include "framework/ports/ServiceSettings.h"
#include "framework/ports/TimeManager.h"
#include "tools/screenshot/MobileScreenshotAutoShow.h"
#include "tools/screenshot/MobileScreenshotBrowerButton.h"
#include "tools/screenshot/MobileScreenshotElement.h"
#include "tools/screenshot/MobileScreenshotScrollView.h"
#include "tools/screenshot/ScreenshotFolder.h"
#include "tools/screenshot/TextureUtility.h"

namespace fs = std::filesystem;
using namespace engine;

PR_REGISTER(MobileScreenshot::MobileScreenshotManager) {
    using M = MobileScreenshot::MobileScreenshotManager;
    type.Field("screenshotAutoShow", &M::screenshotAutoShow);
    type.Field("screenshotLogo", &M::screenshotLogo);
    type.Field("screenshotLogoAlpha", &M::screenshotLogoAlpha);
    // The quoted string is the key, so it has to keep this spelling even if the member is renamed.
    type.Field("screenshotLogotAnchor", &M::screenshotLogotAnchor);
    type.Field("addLogo", &M::addLogo);
    type.Field("limitScreenshotSize", &M::limitScreenshotSize);
    type.Field("screenshotTargetSize", &M::screenshotTargetSize);
    type.Field("scrollViewCanvas", &M::scrollViewCanvas);
    type.Field("pictureFormat", &M::pictureFormat);
    type.Method("ClearAllScreenshots", &M::ClearAllScreenshots);
    type.Method("Show", &M::Show);
    type.Method("Hide", &M::Hide);
    type.Method("UnlockScreenshotProcess", &M::UnlockScreenshotProcess);
}

namespace MobileScreenshot {

// Empty until GetScreenshotFolder has worked the folder out; after that it ends in a separator, so
// a file name can be appended directly.
std::string MobileScreenshotManager::targetSaveFolderPath;
// The characters Windows does not allow in file names, removed on every platform so that a product
// gives the same folder name everywhere.
const std::vector<std::string> MobileScreenshotManager::invalidCharList = {"\\", "/", ":", "*", "?", "\"", "|", "<", ">"};
Single<MobileScreenshotManager> MobileScreenshotManager::instance_;

namespace {
// Below this a side gives a picture no codec takes (a tiny or minimised window).
constexpr int kMinPictureSide = 8;
}  // namespace

// Finds the live manager or builds one from the template, and gives null when the template is
// missing or holds no manager, so callers must check. If Awake has already run Init on the new
// object, the call here does nothing, thanks to initFlag.
MobileScreenshotManager* MobileScreenshotManager::Instance() {
    if (MobileScreenshotManager* m = ports::FindLiveInstance(instance_)) return m;
    std::shared_ptr<Template> t;
    if (Resources::Exists("MobileScreenshotManager", {".json"})) t = Resources::Load<Template>("MobileScreenshotManager");
    if (!t) {
        Log::Error("MobileScreenshotManager: the template \"MobileScreenshotManager\" is missing");
        return nullptr;
    }
    GameObject* go = Instantiate(t);
    auto* m = go ? go->GetComponentInChildren<MobileScreenshotManager>(true) : nullptr;
    if (!m) {
        Log::Error("MobileScreenshotManager: the template carries no manager");
        return nullptr;
    }
    instance_ = m;
    m->Init();
    return m;
}

MobileScreenshotManager* MobileScreenshotManager::Live() { return ports::FindLiveInstance(instance_); }

void MobileScreenshotManager::Awake() {
    // The first live manager keeps the slot; a later one is initialised but does not replace it.
    if (!instance_.live()) instance_ = this;
    Init();
}

void MobileScreenshotManager::OnDestroy() {
    // Only the registered manager empties the slot, so destroying a spare one leaves the real one
    // reachable.
    if (instance_.get() == this) instance_ = nullptr;
}

void MobileScreenshotManager::Init() {
    if (initFlag) return;
    initFlag = true;
    if (auto* gallery = scrollViewCanvas.get()) gallery->gameObject()->SetActive(false);
    if (auto* preview = screenshotAutoShow.get()) preview->gameObject()->SetActive(false);
    // Overwrites the configured size with the fitted one, which is why initFlag lets this run only
    // once.
    screenshotTargetSize = TextureUtility::GetFitScreenshotSize(screenshotTargetSize);
}

bool MobileScreenshotManager::PreviewHoldsTime() const {
    const auto* preview = screenshotAutoShow.get();
    return preview && preview->enableAutoShow && preview->setTimeScale;
}

// A request during a running capture is dropped and its callback is never called. The lock is
// taken before the coroutine starts, so a second request in the same frame is refused too.
// `heldTime` travels with the coroutine so that CompleteCapture restarts time only if this request
// stopped it.
void MobileScreenshotManager::GetScreenshot(Button* evt, Callback callback) {
    if (inProcess) return;
    LockScreenshotProcess(evt);
    getScreenshotCallbackAction = std::move(callback);
    const bool heldTime = PreviewHoldsTime();
    if (heldTime) TimeManager::set_scale(0);
    StartCoroutine(CaptureScreenAtEndOfFrame(heldTime));
}

Routine MobileScreenshotManager::CaptureScreenAtEndOfFrame(bool heldTime) {
    co_await WaitForEndOfFrame();
    std::shared_ptr<Texture> raw;
    if (Renderer* r = Renderer::current()) raw = r->CaptureScreen();
    // Starts as an empty record, so a failed capture still reaches CompleteCapture and the
    // callback with something that is not null.
    ScreenshotRecord record = std::make_shared<ScreenshotData>();
    if (!raw) {
        Log::Error("ScreenShot --> no frame to capture");
    } else if (auto picture = FinishPicture(raw)) {
        record = TextureToFile(picture, GetFullFileName(pictureFormat));
    }
    currnetScreenshotData = record;
    // Moved out before anything else runs: once the lock is released the callback may request
    // another capture, and that request stores its own callback in the member.
    Callback callback = std::move(getScreenshotCallbackAction);
    getScreenshotCallbackAction = nullptr;
    CompleteCapture(record, heldTime);
    if (callback) callback(record);
}

ScreenshotRecord MobileScreenshotManager::GetScreenshot(Camera* targetCamera, Button* evt) {
    // Refused before the lock is taken, so a missing camera leaves no lock behind.
    if (!targetCamera) return nullptr;
    return GetScreenshot(std::vector<Camera*>{targetCamera}, evt);
}

// Null means the request was refused because a capture is running; an empty record means the
// capture ran but failed. Everything happens within this call, so time is not held beforehand and
// CompleteCapture is told so.
ScreenshotRecord MobileScreenshotManager::GetScreenshot(const std::vector<Camera*>& targetCameraList, Button* evt) {
    if (inProcess) return nullptr;
    LockScreenshotProcess(evt);
    ScreenshotRecord record = CaptureCameraScreenshot(targetCameraList, GetFullFileName(pictureFormat));
    currnetScreenshotData = record;
    CompleteCapture(record, false);
    return record;
}

// These two forms only render and save. They neither take the lock nor open the preview;
// GetScreenshot adds both around them.
ScreenshotRecord MobileScreenshotManager::CaptureCameraScreenshot(const std::vector<Camera*>& cameraList,
                                                                  const std::string& path) {
    return CaptureCameraScreenshot(cameraList, Screen::width(), Screen::height(), path);
}

ScreenshotRecord MobileScreenshotManager::CaptureCameraScreenshot(const std::vector<Camera*>& cameraList, int width,
                                                                  int height, const std::string& path) {
    auto target = std::make_shared<RenderTexture>(width, height, 24);
    Renderer* r = Renderer::current();
    if (!r || !r->RenderCameras(cameraList, target)) {
        Log::Error("ScreenShot --> the cameras could not be rendered");
        return std::make_shared<ScreenshotData>();
    }
    // The read-back is the picture: opaque RGB.
    auto raw = std::make_shared<Texture>(target->width(), target->height());
    raw->SetPixels32(target->GetPixels32());
    for (Color32& p : raw->MutablePixels()) p.a = 255;
    raw->Apply();
    auto picture = FinishPicture(raw);
    if (!picture) return std::make_shared<ScreenshotData>();
    return TextureToFile(picture, path);
}

// Judges the size the picture will end up with, not the size it came in. With the limit off, a 160
// x 4 capture is refused because 4 is below 8; with the limit on, the target size is tested
// instead. Null tells the caller to return an empty record.
std::shared_ptr<Texture> MobileScreenshotManager::FinishPicture(const std::shared_ptr<Texture>& raw) {
    const int w = limitScreenshotSize ? static_cast<int>(screenshotTargetSize.x) : raw->width();
    const int h = limitScreenshotSize ? static_cast<int>(screenshotTargetSize.y) : raw->height();
    if (w < kMinPictureSide || h < kMinPictureSide) {
        Log::Error(fmt::format("ScreenShot --> the picture would be {0} x {1} pixels; the capture is refused", w, h));
        return nullptr;
    }
    return DealScreenShot(raw);
}

// Scales first and stamps afterwards, so the logo is placed on the final size and is not shrunk
// with the picture. With both options off the source itself comes back, not a copy.
std::shared_ptr<Texture> MobileScreenshotManager::DealScreenShot(const std::shared_ptr<Texture>& source) {
    std::shared_ptr<Texture> picture = source;
    if (limitScreenshotSize) picture = TextureUtility::ScaleTexture(*picture, screenshotTargetSize);
    if (addLogo && screenshotLogo)
        picture = TextureUtility::CombineTexture(picture, screenshotLogo.get(), screenshotLogotAnchor, screenshotLogoAlpha);
    return picture;
}

// When the preview opens, the lock stays on and closing the preview has to end in
// UnlockScreenshotProcess; until then `inProcess` refuses further requests. When it does not open,
// nobody else would release the lock or restart time, so both happen here.
void MobileScreenshotManager::CompleteCapture(const ScreenshotRecord& record, bool heldTime) {
    auto* preview = screenshotAutoShow.get();
    const bool opened = preview && preview->ShowWithCheck(record);
    if (!opened) {
        UnlockScreenshotProcess();
        if (heldTime) TimeManager::set_scale(1);
        return;
    }
    // The camera capture holds time from here (the screen capture already did at its request).
    if (PreviewHoldsTime()) TimeManager::set_scale(0);
}

ScreenshotRecord MobileScreenshotManager::TextureToFile(const std::shared_ptr<Texture>& tex, const std::string& path) {
    auto record = std::make_shared<ScreenshotData>();
    if (path.empty()) {
        Log::Info("invalid file path");
        return record;
    }
    if (!tex) {
        Log::Error("ScreenShot --> no picture to save: " + path);
        return record;
    }
    // The path's ending picks the encoder, not pictureFormat. The match is case-sensitive, and any
    // ending other than ".png" is written as JPEG.
    const bool png = path.size() >= 4 && path.compare(path.size() - 4, 4, ".png") == 0;
    std::vector<uint8_t> bytes = png ? tex->EncodeToPNG() : tex->EncodeToJPG(100);
    if (bytes.empty()) {
        Log::Error("ScreenShot --> the picture could not be encoded: " + path);
        return record;
    }
    // Comes after encoding, so the file is made from the uncompressed pixels and only the texture
    // kept in the record is compressed.
    tex->Compress(false);
    tex->Apply();
    std::error_code ec;
    const fs::path target(path);
    if (target.has_parent_path()) fs::create_directories(target.parent_path(), ec);
    if (ec) {
        Log::Error("ScreenShot --> " + ec.message() + ": " + target.parent_path().string());
        return record;
    }
    // Written beside the target and renamed over it, so a failed write keeps an earlier file.
    const fs::path temporary = fs::path(path + ".part");
    {
        std::ofstream out(temporary, std::ios::binary | std::ios::trunc);
        out.write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
        // Closed before the check because buffered bytes may fail only when they are flushed. The
        // same test also catches a file that could not be opened.
        out.close();
        if (!out) {
            fs::remove(temporary, ec);
            Log::Error("ScreenShot --> the file could not be written: " + path);
            return record;
        }
    }
    fs::rename(temporary, target, ec);
    if (ec) {
        // Logged before the clean-up, since remove writes its own result into `ec`.
        Log::Error("ScreenShot --> " + ec.message() + ": " + path);
        fs::remove(temporary, ec);
        return record;
    }
    Log::Info("Save Screenshot " + path);
    // Filled in only once the file is in place, so each earlier return gives a record without a
    // path.
    record->path = path;
    record->tex = tex;
    return record;
}

// Fixed-width fields from year down to second make the names sort by time. tm_year counts from
// 1900 and tm_mon from 0, so a tm_mon of 2 is written "03". An empty format or "jpg" gives ".jpg";
// any other text gives ".png". IsScreenshotFileName has to accept whatever is built here.
std::string MobileScreenshotManager::GetFullFileName(const std::string& formatStr) {
    const std::tm now = Time::LocalTime();
    const std::string extension = (formatStr.empty() || formatStr == "jpg") ? ".jpg" : ".png";
    return GetScreenshotFolder() + fmt::format("{0:04}{1:02}{2:02}{3:02}{4:02}{5:02}{6}", now.tm_year + 1900,
                                               now.tm_mon + 1, now.tm_mday, now.tm_hour, now.tm_min, now.tm_sec,
                                               extension);
}

// Takes the separator from the path's own style: one '/' anywhere gives "/", otherwise a
// backslash. An empty path is judged by the profile folder.
std::string MobileScreenshotManager::FolderSeparatedStr(const std::string& path) {
    const std::string judged = path.empty() ? PlayerPrefs::ProfileDir().string() : path;
    return judged.find('/') != std::string::npos ? "/" : "\\";
}

// `at` stays put after an erase because the next character slides into its place, so runs go as
// well: "A:: B/C" becomes "A BC".
std::string MobileScreenshotManager::RemoveInvlidFileNameChar(const std::string& filename) {
    std::string out = filename;
    for (const std::string& bad : invalidCharList) {
        size_t at = 0;
        while ((at = out.find(bad, at)) != std::string::npos) out.erase(at, bad.size());
    }
    return out;
}

std::string MobileScreenshotManager::GetScreenshotFolder() {
    if (!targetSaveFolderPath.empty()) return targetSaveFolderPath;
    std::string p = PlayerPrefs::ProfileDir().string();
    const std::string sep = FolderSeparatedStr(p);
    std::string f = ScreenshotFolder::PublicPicturesFolder(p);
    if (f.empty()) f = p;
    // The empty test comes first, as subtracting the separator's length from a size of 0 would
    // wrap round.
    if (f.empty() || f.compare(f.size() - sep.size(), sep.size(), sep) != 0) f += sep;
    f += "Screenshots" + sep;
    std::string product = RemoveInvlidFileNameChar(ServiceSettings::Load().productName);
    // As a folder name, "." would mean the Screenshots folder itself and ".." its parent, so both
    // are replaced just like an empty name.
    if (product.empty() || product == "." || product == "..") product = kFallbackProductName;
    f += product + sep;

    std::error_code ec;
    fs::create_directories(f, ec);
    // Opening the folder tests that it can be listed. It may exist and still refuse access, which
    // creating it does not reveal.
    if (!ec) fs::directory_iterator(f, ec);
    if (ec) {
        // Our own fallback is a folder inside the profile, never the profile itself, so the
        // gallery and clearing cannot reach the player's saves.
        std::string fallback = p;
        if (fallback.empty() || fallback.compare(fallback.size() - sep.size(), sep.size(), sep) != 0) fallback += sep;
        fallback += "Screenshots" + sep;
        Log::Error("ScreenShot --> Save Folder:" + f + " access denied (" + ec.message() + "); using " + fallback);
        std::error_code ignored;
        fs::create_directories(fallback, ignored);
        f = fallback;
    }
    Log::Info("ScreenShot Folder: " + f);
    targetSaveFolderPath = f;
    return f;
}

// 14 digits plus a 4-character ending make 18. A leftover temporary file ending in ".jpg.part" has
// 23 characters, so it is neither listed nor cleared.
bool MobileScreenshotManager::IsScreenshotFileName(const std::string& fileName) {
    if (fileName.size() != 18) return false;
    for (int i = 0; i < 14; ++i)
        if (!std::isdigit(static_cast<unsigned char>(fileName[i]))) return false;
    const std::string ext = fileName.substr(14);
    return ext == ".jpg" || ext == ".png";
}

std::vector<std::string> MobileScreenshotManager::LoadScreenshotPaths() {
    std::vector<std::string> paths;
    const std::string folder = GetScreenshotFolder();
    std::error_code ec;
    fs::create_directories(folder, ec);
    // A failed creation is not judged by itself; if the folder really is unusable, opening it on
    // the next line sets the error again.
    ec.clear();
    fs::directory_iterator it(folder, ec);
    for (; !ec && it != fs::directory_iterator(); it.increment(ec)) {
        std::error_code typeError;
        // An entry whose type cannot be read counts as not regular and is skipped without ending
        // the listing.
        if (!it->is_regular_file(typeError)) continue;
        const std::string name = it->path().filename().string();
        // Built from the folder string just as GetFullFileName does it, so paths can be compared
        // as plain text.
        if (IsScreenshotFileName(name)) paths.push_back(folder + name);
    }
    if (ec) Log::Error("Search screenshots path error :" + ec.message());
    // Descending order puts the newest picture first, at index 0, because the names sort by time.
    std::sort(paths.begin(), paths.end(), std::greater<std::string>());
    return paths;
}

void MobileScreenshotManager::ClearAllScreenshots() {
    for (const std::string& path : LoadScreenshotPaths()) {
        // A file that went away meanwhile is already cleared; only a refused delete stops.
        std::error_code ec;
        fs::remove(path, ec);
        if (ec) {
            Log::Error("Clear Screenshot Error : " + ec.message() + ": " + path);
            break;
        }
    }
    if (auto* gallery = scrollViewCanvas.get(); gallery && gallery->gameObject()->activeInHierarchy()) {
        // The gallery holds the same shared records, so they are disposed before the list is
        // emptied and the gallery is given the empty one.
        for (auto& record : dataList)
            if (record) record->Dispose();
        dataList.clear();
        gallery->Load(dataList, -1);
    }
    MobileScreenshotBrowerButton::FreshElementCount(0);
}

void MobileScreenshotManager::Show(int index) {
    MobileScreenshotBrowerButton::FreshElementCount(0);
    screenshotFilePathList = LoadScreenshotPaths();
    const auto& paths = screenshotFilePathList;
    if (paths.size() != dataList.size()) {
        std::erase_if(dataList, [&](const ScreenshotRecord& r) {
            return !r || std::find(paths.begin(), paths.end(), r->path) == paths.end();
        });
        // The records left are in the same order as the paths, so one pass fills the gaps and
        // keeps records that are already loaded. With paths D, C, A and records C, A, the first
        // step inserts D before C and the rest already match.
        for (size_t p = 0; p < paths.size(); ++p) {
            if (p >= dataList.size()) dataList.push_back(std::make_shared<ScreenshotData>(paths[p]));
            else if (paths[p] != dataList[p]->path)
                dataList.insert(dataList.begin() + static_cast<std::ptrdiff_t>(p), std::make_shared<ScreenshotData>(paths[p]));
        }
    }
    if (auto* gallery = scrollViewCanvas.get()) {
        // Filled before it is activated, so the gallery has its pages in place when it appears.
        gallery->Load(dataList, index);
        gallery->gameObject()->SetActive(true);
    }
}

void MobileScreenshotManager::Hide() {
    auto* gallery = scrollViewCanvas.get();
    if (!gallery) return;
    gallery->gameObject()->SetActive(false);
    // Time restarts only if the gallery is set to hold it, since its Update sets the scale to 0
    // while it runs.
    if (gallery->setTimeScale) TimeManager::set_scale(1);
}

void MobileScreenshotManager::LockScreenshotProcess(Button* evt) {
    // Stored even when null, so unlocking does not enable the button of an earlier capture.
    screenshotButton = evt;
    if (evt) evt->set_enabled(false);
    inProcess = true;
}

// A request made without a button still has its lock released here.
void MobileScreenshotManager::UnlockScreenshotProcess() {
    if (Button* b = screenshotButton.get()) b->set_enabled(true);
    inProcess = false;
}

// Null elements are skipped, and an empty list gives false.
bool MobileScreenshotManager::CheckPreloadScreenshotFlag(const std::vector<MobileScreenshotElement*>& preloadList,
                                                         const ScreenshotRecord& data) const {
    for (const MobileScreenshotElement* e : preloadList)
        if (e && ScreenshotData::Same(e->data.get(), data.get())) return true;
    return false;
}

}  // namespace MobileScreenshot
