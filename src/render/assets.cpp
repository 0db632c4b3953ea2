/*
 * Loads the match window's assets once and tracks progress. startAssetLoading does the sounds and
 * generated textures on the calling thread, then runs the four groups inline or each on its own
 * QThread. runGroup sets a group's atomic flag with release order only after its loader returns,
 * and assetsLoaded reads the flags with acquire order, so a true result means that group's
 * gameModels writes are visible. Loader threads report through a mutex-guarded message list, and
 * stay in gThreads until their finished signal removes and deletes them. playSound is separate and
 * throttles the crowd loop with crowdCountdown.
 */
#include "render/assets.h"

#include <QThread>

#include <mutex>
#include <stdexcept>

#include "config/settings.h"
#include "engine/gltf_loader.h"
#include "engine/image.h"
#include "engine/meshes.h"
#include "engine/sounds.h"
#include "engine/textures.h"
#include "render/kits.h"

namespace kf {

// The empty braces value-initialise every flag to false.
std::array<std::atomic<bool>, kAssetGroups> assetGroupLoaded{};
TAssetManagers assetManagers;
TGameModels gameModels;
// Counts the code-0 calls left before the crowd loop is restarted; 0 means restart on the next
// one.
int crowdCountdown = 0;

namespace {

// There are two mutexes because messages are posted from loader threads and taken on another
// thread. The thread list is touched by the starter, the finished handler and the waiter.
std::mutex gMessagesMutex;
std::vector<std::string> gMessages;
std::mutex gThreadsMutex;
std::vector<QThread*> gThreads;

void postMessage(const std::string& text) {
    std::lock_guard<std::mutex> lock(gMessagesMutex);
    gMessages.push_back(text);
}

// Both accessors dereference without a check, so assetManagers must be filled in before any loader
// runs.
TextureManager& textures() { return *assetManagers.textures; }
MeshManager& meshes() { return *assetManagers.meshes; }

// Decodes the file here (any thread); a missing file leaves the texture empty.
TextureHandle loadTexture(const std::string& name, const std::string& relative) {
    return textures().load(name, dataPath(relative));
}

// Parses the model here and registers it; nullptr when it cannot be read.
std::unique_ptr<MeshInstance> loadModel(const std::string& name) {
    // A failed load returns nullptr without a message; only loadFigure reports a missing model.
    // Node culling is turned off here, and loadStaticModels turns it back on where it wants it.
    if (!meshes().load(name, dataPath("data/models/" + name + ".glb"))) return nullptr;
    auto instance = meshes().createInstance(name);
    if (instance) instance->setNodeCulling(false);
    return instance;
}

void loadFigure(std::unique_ptr<MeshInstance>& slot, const std::string& name) {
    slot = loadModel(name);
    // Only the two figure groups post "is missing"; static models and textures fail silently here.
    if (!slot) postMessage(name + " is missing");
}

void runGroup(TAssetGroup group) {
    switch (group) {
    case agPlayerModel: loadPlayerModel(); break;
    case agKeeperModel: loadKeeperModel(); break;
    case agHudTextures: loadHudTextures(); break;
    case agStaticModels: loadStaticModels(); break;
    // Any value outside the four groups returns before the flag store, so assetGroupLoaded is
    // never indexed past its end.
    default: return;
    }
    // The release store pairs with the acquire load in assetsLoaded. An exception thrown by the
    // loader skips this line.
    assetGroupLoaded[group].store(true, std::memory_order_release);
}

void startLoaderThread(TAssetGroup group) {
    // An error inside a loader ends its thread without marking the group, so
    // the match stays closed ("Still loading models...") instead of drawing
    // half-loaded data.
    QThread* t = QThread::create([group] {
        try {
            runGroup(group);
        } catch (const std::exception& e) {
            postMessage(std::string("Loading failed: ") + e.what());
        }
    });
    {
        std::lock_guard<std::mutex> lock(gThreadsMutex);
        // The thread is listed before it starts, so waitForAssetLoaders can find it even if it
        // finishes at once.
        gThreads.push_back(t);
    }
    // With t as the context object, the handler runs in the event loop of the thread that created
    // t, not on the loader thread. deleteLater then frees the QThread object there.
    QObject::connect(t, &QThread::finished, t, [t] {
        {
            std::lock_guard<std::mutex> lock(gThreadsMutex);
            std::erase(gThreads, t);
        }
        t->deleteLater();
    });
    // The finished connection is made before start, so the signal cannot be missed.
    t->start(QThread::HighPriority);
}

}  // namespace

bool assetsLoaded() {
    // All four flags must be set; the first false one ends the check.
    for (const auto& f : assetGroupLoaded)
        if (!f.load(std::memory_order_acquire)) return false;
    return true;
}

std::string dataPath(const std::string& relative) {
    // Paths are written "data/..."; the data folder itself may be moved (KF_DATA_DIR).
    const std::string base = dataDir().toStdString();
    const std::string prefix = "data/";
    // rfind(prefix, 0) == 0 is a starts-with test. Example with base "/srv/kfdata":
    // "data/sounds/x.wav" becomes "/srv/kfdata/sounds/x.wav", and "other.txt" becomes
    // "/srv/kfdata/other.txt".
    return relative.rfind(prefix, 0) == 0 ? base + "/" + relative.substr(prefix.size()) : base + "/" + relative;
}

void loadHudTextures() {
    const std::string gui = "data/textures/2d/ingame/gui/";
    // This texture is registered as "panel1" although its file is panel.png; every other name here
    // matches its file.
    loadTexture("panel1", gui + "panel.png");
    for (const char* n : {"readySign", "ready", "quit", "change", "next", "tryAgain", "scoreBoard", "readyh", "quith",
                          "changeh", "nexth", "tryAgainh", "editSmall", "editBig"})
        loadTexture(n, gui + n + ".png");
    for (const char* n : {"power", "powerback"}) loadTexture(n, std::string("data/textures/2d/ingame/powerbar/") + n + ".png");
    for (const char* n : {"smallfield", "smallfield2", "s1", "s2", "s3"})
        loadTexture(n, std::string("data/textures/2d/ingame/radar/") + n + ".png");
    loadTexture("cursor", "data/textures/2d/ingame/misc/cursor.png");
    loadTexture("flags", "data/textures/2d/flags.png");
    for (const char* n : {"ballShadow", "netShadow1", "netShadow2", "adboardShadow1", "adboardShadow2", "shadow",
                          "tutCircle", "benchShadow"})
        loadTexture(n, std::string("data/textures/3d/misc/") + n + ".png");
    for (const char* n : {"grassLow", "grass"}) loadTexture(n, std::string("data/textures/3d/grass/") + n + ".png");
    for (int i = 1; i <= 4; ++i)
        loadTexture("adboardTex" + std::to_string(i), "data/textures/3d/adboards/adboard" + std::to_string(i) + ".png");
}

void loadStaticModels() {
    TGameModels& m = gameModels;
    m.field = loadModel("field");
    m.ball = loadModel("ball");
    m.net = loadModel("net");
    m.bench = loadModel("bench");
    m.adboard = loadModel("adboard");
    m.stadium = loadModel("stad1");
    if (m.field) m.field->setNodeCulling(true);  // the pick surface is never drawn
    // The stadium surrounds every camera, so its box is always in view; its
    // rigid parts are culled one by one instead (the look is the same).
    if (m.stadium) m.stadium->setNodeCulling(true);
    const std::string statics = "data/textures/3d/staticModels/";
    // The textures are loaded even when a model is missing, so their names are still registered.
    const TextureHandle ball = loadTexture("ball", statics + "ball.png");
    const TextureHandle net = loadTexture("net", statics + "net.png");
    const TextureHandle bench = loadTexture("bench", statics + "bench.png");
    if (m.ball) m.ball->setMaterialTexture(0, ball);
    if (m.net) m.net->setMaterialTexture(0, net);
    if (m.bench) m.bench->setMaterialTexture(0, bench);
    const char* stadium[6] = {"concrete", "board", "steps", "chairs", "back", "steps2"};
    // Material slot i of the stadium gets stadium[i], so this order must match the model's
    // material order.
    for (int i = 0; i < 6; ++i) {
        const TextureHandle t = loadTexture(stadium[i], std::string("data/textures/3d/stadium/") + stadium[i] + ".png");
        if (m.stadium) m.stadium->setMaterialTexture(i, t);
    }
}

void loadPlayerModel() { loadFigure(gameModels.player, "player"); }
void loadKeeperModel() { loadFigure(gameModels.goalkeeper, "goalkeeper"); }

void loadSounds() {
    // The position in kSoundNames is the sound code that playSound uses.
    for (const char* n : kSoundNames) assetManagers.sounds->load(n, dataPath(std::string("data/sounds/") + n + ".wav"));
}

void startAssetLoading(bool preload) {
    loadSounds();
    buildSkinTextures(textures());
    buildHairTextures(textures());
    buildPlainKits(textures());
    buildKeeperTextures(textures());
    const TAssetGroup order[4] = {agPlayerModel, agKeeperModel, agHudTextures, agStaticModels};
    for (TAssetGroup g : order) {
        // When preloading, the groups run one after another in this order and each flag is set as
        // its group ends.
        if (preload) runGroup(g);
        else startLoaderThread(g);
    }
}

// Sets the flags without loading anything, so gameModels stay null; render code that checks for
// null then draws nothing.
void markAllAssetsLoaded() {
    for (auto& f : assetGroupLoaded) f.store(true, std::memory_order_release);
}

void waitForAssetLoaders() {
    for (;;) {
        QThread* t = nullptr;
        {
            std::lock_guard<std::mutex> lock(gThreadsMutex);
            // Picks one unfinished thread under the lock, then waits on it outside the lock,
            // because the finished handler needs the same lock. The loop repeats until no
            // unfinished thread is left.
            for (QThread* candidate : gThreads)
                if (!candidate->isFinished()) t = candidate;
        }
        if (!t) return;
        t->wait();
    }
}

std::vector<std::string> takeAssetMessages() {
    std::lock_guard<std::mutex> lock(gMessagesMutex);
    // exchange leaves the list empty, so each message is returned once.
    return std::exchange(gMessages, {});
}

void playSound(int code) {
    if (!settings.sounds || code < 0 || code > 10 || !assetManagers.sounds) return;
    SoundManager& s = *assetManagers.sounds;
    if (code == 0) {
        // Trace: from 0 the check is skipped, the loop restarts and the counter becomes 600. The
        // next 599 calls count down to 1 and return. The 600th brings it to 0 and restarts the
        // loop, so it restarts on the first call and then on every 600th.
        if (crowdCountdown > 0 && --crowdCountdown > 0) return;
        crowdCountdown = 600;
        s.stop(kSoundNames[0]);
        s.start(kSoundNames[0]);
        return;
    }
    // Other sounds are not restarted while already playing.
    if (!s.isPlaying(kSoundNames[code])) s.start(kSoundNames[code]);
}

void stopAllSounds() {
    if (assetManagers.sounds) assetManagers.sounds->stopAll();
}

}  // namespace kf
