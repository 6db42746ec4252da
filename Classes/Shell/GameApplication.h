// GameApplication: the application object. At launch it sets the frame interval,
// creates the data manager and the main-thread work queue, computes the screen
// metrics and runs the title scene; it pauses and resumes the frame loop and the
// music when the window goes to the background and back, and shuts the services
// down when it is destroyed.
#pragma once

#include <chrono>
#include <memory>

#include "Util/WorkQueue.h"

namespace platform {
class Node;
}

class GameApplication {
public:
    GameApplication();
    ~GameApplication();
    GameApplication(const GameApplication&) = delete;
    GameApplication& operator=(const GameApplication&) = delete;

    // The launch steps before the first scene: frame interval, data manager, work
    // queue, screen metrics, the scene flow's builders. The directories come from the
    // platform's file utilities.
    bool InitServices();
    // InitServices, the lifecycle hooks, and the title scene; false when the title
    // scene cannot be built.
    bool applicationDidFinishLaunching();
    // Shuts the audio engine down, releases the work queue and the data manager
    // (also done by the destructor; a second call does nothing).
    void Shutdown();
    void applicationDidEnterBackground();
    void applicationWillEnterForeground();


    // Runs one queued call, at most once per drawn frame however many scenes ask.
    void PumpWorkQueueOnce();
    // Shows the data manager's next message for the player (a damaged file replaced,
    // a save that failed) over the running scene, once the previous one has gone.
    void ShowNextNotice();

    // Time from the creation of the application object to the first drawn frame of
    // the title screen (negative until it has been drawn).
    double GetStartupMilliseconds() const { return m_startupMs; }
    void NoteTitleFrameDrawn();

private:
    bool m_launched = false;
    std::unique_ptr<CWorkQueue> m_workQueue;
    unsigned long m_lastPumpedFrame = ~0ul;
    unsigned long m_nextNoticeFrame = 0;
    std::chrono::steady_clock::time_point m_created;
    double m_startupMs = -1;
};

extern GameApplication* theApp;

// Adds to a scene the node that pumps the application's work queue every frame.
void AddWorkQueuePump(platform::Node* scene);
