// Application start-up, lifecycle and the per-frame work-queue pump.
#include "Shell/GameApplication.h"

#include <csignal>

#include "Data/DataManager.h"
#include "Game/SearchJob.h"
#include "Platform/AudioEngine.h"
#include "Platform/Director.h"
#include "Platform/FileUtils.h"
#include "Platform/Layer.h"
#include "Services/MusicUtil.h"
#include "Services/WindowUtil.h"
#include "Settings/SlideLayer.h"
#include "Shell/GameScene.h"
#include "Shell/MainScene.h"
#include "Util/AppPaths.h"
#include "Util/Tool.h"
#include "Widgets/ModalLayer.h"
#include "Widgets/PromptText.h"

GameApplication* theApp = nullptr;

namespace {

// Lives in every scene the shell builds; during a fade two scenes run, so the
// application makes sure only one call runs per frame.
class CWorkQueuePump : public platform::Node {
public:
    void onEnter() override {
        platform::Node::onEnter();
        scheduleUpdate();
    }
    void update(float) override {
        if (!theApp) return;
        theApp->PumpWorkQueueOnce();
        theApp->ShowNextNotice();
    }
};

}  // namespace

void AddWorkQueuePump(platform::Node* scene) {
    if (scene) scene->addChild(platform::make<CWorkQueuePump>());
}

GameApplication::GameApplication() : m_created(std::chrono::steady_clock::now()) {
    theApp = this;
}

GameApplication::~GameApplication() {
    Shutdown();
    if (theApp == this) theApp = nullptr;
}

void GameApplication::Shutdown() {
    if (!m_launched) return;
    m_launched = false;
    platform::AudioEngine::getInstance()->end();
    // A search still running hands its answer to the queue: let it finish first.
    board::CSearchJob::WaitForWorkers();
    CWorkQueue::SetMainQueue(nullptr);
    m_workQueue.reset();
    SlideLayer::ReleaseBoard();
    datamanager::CDataManager::Release();
}

bool GameApplication::InitServices() {
    m_launched = true;
    // Past a file-size limit a write fails (and is reported as any failed save) instead
    // of the signal ending the game.
    std::signal(SIGXFSZ, SIG_IGN);
    platform::Director::getInstance()->setAnimationInterval(1.0 / 60);
    // A window turned wider than tall, or back, gets its screens built again for its shape.
    platform::Director::getInstance()->onDesignSizeChanged = [] { RebuildScreenForNewShape(); };
    // While a dialog is open the Menu key (F1) does nothing, and Back (Escape)
    // works the dialog's cancel or close button.
    platform::Director::getInstance()->setKeyFilter(&util::ModalLayer::FilterKey);

    // The data manager finds its files where the platform was told to look.
    platform::FileUtils* files = platform::FileUtils::getInstance();
    util::SetDataDirOverride(files->getWritablePath());
    util::SetCardDirOverride(files->getCardRoot());
    util::SetResourcesDirOverride(files->getResourceRoot());

    // A failed first initialisation still leaves an instance with the defaults.
    datamanager::CDataManager::ShareDataManager();
    util::MusicUtil::DoInit();
    util::MusicUtil::setEffectsVolume();

    m_workQueue = CWorkQueue::create();
    CWorkQueue::SetMainQueue(m_workQueue.get());

    util::WindowUtil::DoInit();
    // The dimming overlay is sized to the window, so it is made once the metrics are known.
    if (datamanager::CDataManager* data = datamanager::CDataManager::m_pDataManager)
        SlideLayer::InitBoard(data->GetBrightNess());
    RegisterSceneFlow();
    return true;
}

bool GameApplication::applicationDidFinishLaunching() {
    platform::Director* director = platform::Director::getInstance();
    director->onEnterBackground = [this] { applicationDidEnterBackground(); };
    director->onEnterForeground = [this] { applicationWillEnterForeground(); };
    if (!InitServices()) return false;
    platform::Ptr<platform::Scene> title = CMainScene::create();
    if (!title) {
        WriteLog("GameApplication: the title scene cannot be built");
        return false;
    }
    director->runWithScene(title);
    return true;
}

void GameApplication::applicationDidEnterBackground() {
    platform::Director::getInstance()->stopAnimation();
    platform::AudioEngine::getInstance()->pauseBackgroundMusic();
}

void GameApplication::applicationWillEnterForeground() {
    platform::Director::getInstance()->startAnimation();
    platform::AudioEngine::getInstance()->resumeBackgroundMusic();
}

void GameApplication::PumpWorkQueueOnce() {
    const unsigned long frame = platform::Director::getInstance()->getTotalFrames();
    if (!m_workQueue || frame == m_lastPumpedFrame) return;
    m_lastPumpedFrame = frame;
    m_workQueue->RunOne();
}

// One message at a time, each for its full time, and never during a change of screen
// (it would leave with the old one).
void GameApplication::ShowNextNotice() {
    constexpr float kNoticeSeconds = 3.0f;
    constexpr unsigned long kNoticeFrames = 60 * 4;  // shown, faded out, a short pause
    platform::Director* director = platform::Director::getInstance();
    datamanager::CDataManager* data = datamanager::CDataManager::m_pDataManager;
    const unsigned long frame = director->getTotalFrames();
    if (!data || director->isInTransition() || frame < m_nextNoticeFrame) return;
    platform::Scene* scene = director->getRunningScene();
    std::string text;
    if (!scene || !data->TakeNotice(text)) return;
    PromptText(scene, util::WindowUtil::height * 0.5f, text.c_str(), false, "", kNoticeSeconds);
    m_nextNoticeFrame = frame + kNoticeFrames;
}

void GameApplication::NoteTitleFrameDrawn() {
    if (m_startupMs >= 0) return;
    m_startupMs =
        std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - m_created).count();
    WriteLog("first title frame drawn %.1f ms after start", m_startupMs);
}
