/*
 * Runs the content update ahead of the game and then hands over through a callback. Responses are
 * only checked and stored when they arrive; the frame handler consumes them, first the file list,
 * then one stage file at a time. Verified copies queue up and are installed together once the
 * whole list has been walked. Most outcomes, good or bad, lead into endProcess, which starts a
 * timed sound preload before the handover, while a cancelled dialog or an update folder that
 * cannot be made hands over at once.
 */
#include "update/UpdateScene.h"

#include "config.h"

#include "app/layers/tipsLayer.h"
#include "engine/audio/AudioEngine.h"
#include "engine/base/Clock.h"
#include "engine/base/Log.h"
#include "engine/platform/FileUtils.h"
#include "engine/platform/HttpClient.h"
#include "engine/platform/Network.h"
#include "engine/scene/Director.h"
#include "engine/scene/Label.h"
#include "engine/scene/Sprite.h"

#include <cmath>

namespace {
constexpr double BAR_WIDTH = 365;
constexpr double BAR_HEIGHT = 27;
constexpr double FETCH_TIMEOUT = 10;
// A list or a stage file larger than this is not content this game ships.
constexpr std::size_t MAX_FILE_BYTES = 32u << 20;
// Used when version.txt is absent or holds no positive finite number. It has to remain a string
// literal, since strtod reads it through data() and needs the terminating zero.
constexpr std::string_view VERSION_FALLBACK = "1065";

// Each path segment escaped for the request line; '/' between segments stays.
std::string escapeName(std::string_view name) {
    static constexpr char HEX[] = "0123456789ABCDEF";
    std::string out;
    // Unsigned bytes keep isalnum defined for UTF-8 text and make the shift below yield an index
    // of 0 to 15. A space, 0x20, becomes "%20".
    for (unsigned char c : name) {
        if (std::isalnum(c) || c == '-' || c == '_' || c == '.' || c == '~' || c == '/') {
            out.push_back(static_cast<char>(c));
        } else {
            out.push_back('%');
            out.push_back(HEX[c >> 4]);
            out.push_back(HEX[c & 15]);
        }
    }
    return out;
}
}  // namespace

// services.files is dereferenced while the members are initialised, so it must not be null. The
// service pointers are kept and have to outlive the scene.
UpdateScene::UpdateScene(updateSettings settings, updateServices services, std::function<void()> onDone)
    : m_settings(std::move(settings)),
      m_services(services),
      m_onDone(std::move(onDone)),
      m_folder(services.files->writableFolder() + "upd/") {
    // A plain caption first; the cover layout lies over it.
    auto caption = eng::Label::createWithSystemFont("Loading...", "Helvetica", 32);
    const eng::Size size = eng::Director::current() ? eng::Director::current()->getVisibleSize() : CONFIG_DESIGN_SIZE;
    caption->setPosition(size.width / 2, size.height / 2);
    addChild(caption);
    auto cover = ui_cover.load("ui_cover");
    addChild(cover);
    ui_cover.get<eng::Label>("label").setString("正在检查最新版本");
    ui_cover.get<eng::Label>("label2").setString("和星座守护神联系中~~");
    // The cover is shared with the login scene, whose sign-in buttons have no place here.
    for (const char* name : {"login_buttons", "but_start"}) ui_cover.node(name).setVisible(false);
    showBarAndTip(true);
    setBar(0);
}

std::shared_ptr<UpdateScene> UpdateScene::create(updateSettings settings, updateServices services,
                                                 std::function<void()> onDone) {
    // The scene must be owned by a shared_ptr, because fetch calls shared_from_this.
    return std::make_shared<UpdateScene>(std::move(settings), services, std::move(onDone));
}

const std::vector<std::string>& UpdateScene::preloadSounds() {
    static const std::vector<std::string> sounds{
        "good.mp3",  "wonderful.mp3", "perfect.mp3", "fant1.mp3", "fant2.mp3", "shenq5.mp3", "zhuangq1.mp3",
        "zhuangq2.mp3", "rus2.mp3",   "xingxs.mp3",  "xingcx.mp3", "xuanz.mp3", "zhenj.mp3",  "feit1.mp3",
        "feit2.mp3", "xiaoc.mp3",     "faq.mp3",     "xing1.mp3", "huanq.mp3"};
    return sounds;
}

void UpdateScene::readInstalledList() {
    fileListInstalled = m_folder.readInstalled();
    if (fileListInstalled) return;
    fileList fallback;
    // A fresh install carries its own build, so it can take content made for it.
    fallback.build = m_settings.appBuild.empty() ? "0" : m_settings.appBuild;
    std::string version(VERSION_FALLBACK);
    if (auto text = m_services.files->readFile("res/config/version.txt")) version = *text;
    fallback.ver = std::strtod(version.c_str(), nullptr);
    // strtod gives 0 for text that is not a number, so an unreadable version takes the fallback
    // too.
    if (!std::isfinite(fallback.ver) || fallback.ver <= 0) fallback.ver = std::strtod(VERSION_FALLBACK.data(), nullptr);
    fileListInstalled = std::move(fallback);
}

void UpdateScene::onEnter() {
    eng::Scene::onEnter();
    if (!m_folder.ensureExists()) {
        eng::log("update: cannot make '{}'; starting without the update", m_folder.path());
        finish();
        return;
    }
    m_folder.md5List.clear();
    // Recovery comes before the list is read, so the list reflects the folder as recovery left it.
    m_folder.recover();
    readInstalledList();
    // Scheduled before the enabled check because the preload that endProcess starts is also driven
    // by these frames; without it the scene would never hand over.
    scheduleUpdate([this](double) { onEnterFrame(); });
    if (!m_settings.enabled) {
        endProcess();
        return;
    }
    requesting = "flist";
    fetch("flist");
}

void UpdateScene::fetch(const std::string& name) {
    eng::HttpRequest request;
    request.method = eng::HttpRequest::Method::Get;
    request.url = m_settings.baseUrl + escapeName(name) + "?dev=" + escapeName(m_settings.platform);
    request.timeoutSeconds = FETCH_TIMEOUT;
    request.maxBodyBytes = name == "flist" ? FILE_LIST_MAX_BYTES : MAX_FILE_BYTES;
    request.owner = eng::NodeRef<eng::Node>(shared_from_this());
    m_request = m_services.http->send(std::move(request), [this](const eng::HttpResponse& r) {
        onResponse(r.completed, r.status, r.body, !r.completed);
    });
}

// Only filters the answer and stores it in dataRecv; onEnterFrame does the work on a later frame.
// A lost connection drops the installed list, while a bad status or a list not starting with
// "local" keeps it, so endProcess still verifies the installed files.
void UpdateScene::onResponse(bool completed, long status, std::string body, bool transferFailed) {
    if (m_phase == phase::preloading || m_phase == phase::done) return;
    if (transferFailed) {
        // No connection: nothing installed is trusted in this run.
        eng::log("update: the update server did not answer; starting without the update");
        fileListInstalled.reset();
        endProcess();
        return;
    }
    if (!completed || status != 200) {
        endProcess();
        return;
    }
    if (requesting == "flist" && body.compare(0, 5, "local") != 0) {
        endProcess();
        return;
    }
    dataRecv = std::move(body);
}

void UpdateScene::onEnterFrame() {
    if (startLoadSound) {
        preloadStep();
        return;
    }
    if (!dataRecv) return;
    if (requesting == "flist") {
        const std::string text = std::move(*dataRecv);
        // Moving the string out leaves the optional engaged, so it is reset here; otherwise the
        // next frame would handle the list again.
        dataRecv.reset();
        m_phase = phase::checkingList;
        if (auto written = m_folder.write("flist.upd", text); !written) {
            eng::log("{}", written.error);
            endProcess();
            return;
        }
        auto parsed = parseFileList(text);
        if (!parsed) {
            eng::log("update: {}", parsed.error);
            endProcess();
            return;
        }
        if (auto checked = checkFileListEntries(*parsed); !checked) {
            // One bad name or a file without a code: the whole update is refused.
            eng::log("update: {}; the update is refused", checked.error);
            m_folder.remove("flist.upd");
            endProcess();
            return;
        }
        fileListNew = std::move(*parsed.value);
        const auto installedBuild = fileListInstalled ? buildNumber(*fileListInstalled) : std::nullopt;
        const auto newBuild = buildNumber(*fileListNew);
        // Builds are compared only when both lists give a number. Installed 5 against new 6 asks
        // for a new app; equal builds go on to the content version.
        if (installedBuild && newBuild && *installedBuild < *newBuild) {
            needDownLoadApk();
            return;
        }
        // Only a strictly higher version updates: 1065 against 1065 ends here, and so does a
        // version that is not a number.
        if (!fileListInstalled || !(fileListNew->ver > fileListInstalled->ver)) {
            endProcess();
            return;
        }
        needUpdate();
        ui_cover.get<eng::Label>("label2").setString("长按屏幕就会出现瞄准线哦");
        setBar(0);
        return;
    }
    if (requesting == "files") {
        // numFileCheck counts from one, so this is the entry whose body has just arrived.
        const stageFile& entry = fileListNew->stage[numFileCheck - 1];
        const std::string copy = entry.name + ".upd";
        auto written = m_folder.write(copy, *dataRecv);
        dataRecv.reset();
        if (written && m_folder.checkFile(copy, entry)) {
            m_installQueue.push_back(entry.name);
            ui_cover.get<eng::Label>("label2").setString("少量配置加载中，稍等下哦~");
            // With three files and the second just verified, the bar is 365 * 2 / 3, about 243
            // wide.
            setBar(BAR_WIDTH * static_cast<double>(numFileCheck) / static_cast<double>(fileListNew->stage.size()));
            reqNextFile();
            return;
        }
        eng::log("update: '{}' does not match its code; the update is abandoned", entry.name);
        endProcess();
    }
}

// Walks on to the next entry that must be fetched and sends a single request for it; onEnterFrame
// calls back in when that file is verified. Running past the end starts the install, so an empty
// list goes straight there with an empty queue.
void UpdateScene::reqNextFile() {
    while (true) {
        ++numFileCheck;
        if (numFileCheck > fileListNew->stage.size()) {
            updateFiles();
            return;
        }
        const stageFile& entry = fileListNew->stage[numFileCheck - 1];
        // A file already in place with the right check is not queued, so the install handles only
        // what changed.
        if (m_folder.checkFile(entry.name, entry)) continue;
        const std::string copy = entry.name + ".upd";
        if (m_folder.checkFile(copy, entry)) {
            m_installQueue.push_back(entry.name);
            continue;
        }
        fetch(entry.name);
        return;
    }
}

void UpdateScene::updateFiles() {
    // After a failed install the list is dropped, which makes endProcess skip verifying the
    // installed files.
    if (auto installed = m_folder.install(m_installQueue); !installed) {
        eng::log("{}", installed.error);
        fileListInstalled.reset();
        endProcess();
        return;
    }
    m_installQueue.clear();
    // Layouts read before the install may have been replaced by it.
    if (m_services.layouts) m_services.layouts->clear();
    fileListInstalled = m_folder.readInstalled();
    eng::log("update: content version {} installed", fileListInstalled ? fileListInstalled->ver : 0.0);
    endProcess();
}

// On local wifi the download starts without asking; otherwise a dialog shows the size and waits.
void UpdateScene::needUpdate() {
    m_phase = phase::asking;
    if (m_services.network && m_services.network->localWifiAvailable()) {
        confirmUpdate();
        return;
    }
    // The size is the list's own sum over the files still to fetch; without sizes, none is shown.
    std::optional<double> bytes = 0.0;
    for (const stageFile& entry : fileListNew->stage) {
        // The same two tests as in reqNextFile, so the sum covers just the files that would be
        // requested.
        if (m_folder.checkFile(entry.name, entry) || m_folder.checkFile(entry.name + ".upd", entry)) continue;
        if (!entry.size) {
            bytes.reset();
            break;
        }
        *bytes += *entry.size;
    }
    std::string text = "有新的内容需要更新，是否现在更新？";
    // Rounded up to whole kilobytes: 1025 bytes are shown as 2k.
    if (bytes) text = fmt::format("有{}k的内容需要更新，是否现在更新？", static_cast<long long>(std::ceil(*bytes / 1024.0)));
    auto dialog = tipsLayer::create();
    dialog->setTile("检查到更新");
    dialog->setContent(text);
    dialog->setOkCallBack([this](tipsLayer*) { confirmUpdate(); });
    dialog->setCancelCallBack([this](tipsLayer*) { cancelUpdate(); });
    addChild(dialog, 5);
    showBarAndTip(true);
}

// Both buttons lead to cancelUpdate, so the stage files are not fetched and the game starts
// whichever is pressed.
void UpdateScene::needDownLoadApk() {
    m_phase = phase::appNeeded;
    auto dialog = tipsLayer::create();
    dialog->setTile("检查到更新");
    dialog->setContent(fileListNew->tipWord);
    dialog->setOkCallBack([this](tipsLayer*) { cancelUpdate(); });
    dialog->setCancelCallBack([this](tipsLayer*) { cancelUpdate(); });
    addChild(dialog, 5);
}

void UpdateScene::confirmUpdate() {
    m_phase = phase::downloading;
    // Zero, because reqNextFile increments before it reads an entry.
    numFileCheck = 0;
    setBar(0);
    requesting = "files";
    reqNextFile();
}

void UpdateScene::cancelUpdate() { finish(); }

// Ends the update and starts the preload. The phase guard makes repeated calls harmless, which
// matters because several paths can reach this. The pending request is cancelled, and onResponse
// ignores anything arriving after the phase changes.
void UpdateScene::endProcess() {
    if (m_phase == phase::preloading || m_phase == phase::done) return;
    if (m_request) m_services.http->cancel(m_request);
    if (fileListInstalled) {
        m_loadEntries.clear();
        m_folder.verifyInstalled(&m_loadEntries);
    }
    m_phase = phase::preloading;
    delayCount = 1;
    startLoadSound = true;
    showBarAndTip(true);
    ui_cover.get<eng::Label>("label2").setString("不费流量加载中，马上就好~");
    setBar(0);
}

// Sounds load on counts 1, 6, 11 up to 91, which is 19 slots for the 19 names in preloadSounds; a
// longer list would lose its tail. Spreading them out keeps each frame short.
void UpdateScene::preloadStep() {
    if (delayCount % 5 == 1 && delayCount <= 91 && m_soundsLoaded < preloadSounds().size()) {
        // The index advances even when the file is not found or there is no audio engine, so the
        // timing stays the same.
        const std::string& name = preloadSounds()[m_soundsLoaded++];
        const std::string full = m_services.files->fullPath(name);
        if (m_services.audio && !full.empty()) m_services.audio->preloadEffect(full);
    }
    if (delayCount == 100) {
        unscheduleUpdate();
        finish();
        return;
    }
    ++delayCount;
    // Count 50 gives 182.5, and the bar is full at 100, one frame before the handover.
    setBar(BAR_WIDTH * delayCount / 100.0);
}

void UpdateScene::finish() {
    if (m_handedOver) return;
    // Set before the callback runs, so a nested or second call cannot start the game twice.
    m_handedOver = true;
    m_phase = phase::done;
    unscheduleUpdate();
    if (m_onDone) m_onDone();
}

void UpdateScene::setBar(double width) {
    // Clamped so that the rectangle stays between nothing and the full bar. The bar grows by
    // showing more of the texture, not by scaling it.
    m_barWidth = std::clamp(width, 0.0, BAR_WIDTH);
    ui_cover.get<eng::Sprite>("progress").setTextureRect({0, 0, static_cast<float>(m_barWidth), static_cast<float>(BAR_HEIGHT)});
}

void UpdateScene::showBarAndTip(bool shown) {
    for (const char* name : {"pbg", "progress", "lbg", "label2"}) ui_cover.node(name).setVisible(shown);
}
