// The application object: the platform creates one and calls its hooks.
#pragma once

namespace qe {

class Application {
public:
    Application();
    virtual ~Application();
    Application(const Application&) = delete;
    Application& operator=(const Application&) = delete;

    // The one that registered itself last, or none.
    static Application* getInstance();

    // Builds the first scene; true to go on.
    virtual bool applicationDidFinishLaunching() = 0;
    virtual void applicationDidEnterBackground() {}
    virtual void applicationWillEnterForeground() {}
};

} // namespace qe
