// The director: the scene stack, the fade between scenes, the screen fit and the frame step.
//
// One frame (mainLoop): input already delivered by the backend, then the scheduler (actions
// first, then updates and timers), the fade, a pending scene change, drawing, and the drain of
// the autorelease pool. Scene changes asked for during a frame happen at its scene-change point;
// the stack itself changes at once, so a second pop in the same frame pops a second scene.
// While a fade runs, and while a change waits for its frame, no touch is dispatched.
//
// NOTE: the fade goes through black: the outgoing scene fades out in the first half, the
// incoming one in during the second. The incoming scene enters when the fade starts and hears
// onEnterTransitionDidFinish when it ends; the outgoing one exits at the end.
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "engine/base/Ref.h"
#include "engine/base/Types.h"
#include "engine/scene/Scene.h"

namespace qe {

class ActionManager;
class GLView;
class JsonWriter;
class Node;
class Renderer;
class Scheduler;

class Director {
public:
    enum class Projection { TwoD, ThreeD };

    static Director* getInstance();
    // The director if it exists, without making one (for destructors at shutdown).
    static Director* peekInstance();

    Scheduler* getScheduler() const { return scheduler_.get(); }
    ActionManager* getActionManager() const { return actionManager_.get(); }

    // ---- view and screen fit ------------------------------------------------------------------
    void setOpenGLView(GLView* view);
    GLView* getOpenGLView() const { return view_; }
    // The renderer over the view's backend renderer, none for a plain view.
    Renderer* getRenderer() const { return renderer_.get(); }

    // The frame size until a design resolution is set, then the design size.
    Size getWinSize() const;
    Size getVisibleSize() const;
    Vec2 getVisibleOrigin() const;

    void setProjection(Projection projection) { projection_ = projection; }
    Projection getProjection() const { return projection_; }
    void setDisplayStats(bool on) { displayStats_ = on; }
    bool isDisplayStats() const { return displayStats_; }
    void setAnimationInterval(double seconds);
    double getAnimationInterval() const { return interval_; }
    void setClearColor(const Color4B& color) { clearColor_ = color; }

    // ---- scenes ---------------------------------------------------------------------------------
    // The first scene; enters at once.
    void runWithScene(Scene* scene);
    // fadeSeconds > 0 fades through black.
    void replaceScene(Scene* scene, float fadeSeconds = 0.0f);
    void pushScene(Scene* scene, float fadeSeconds = 0.0f);
    // Pops the top scene; popping the last one ends the program.
    void popScene(float fadeSeconds = 0.0f);
    Scene* getRunningScene() const { return running_; }
    size_t getSceneCount() const { return stack_.size(); }
    // A fade runs or a scene change waits for its frame.
    bool isInTransition() const;

    // Asks the program to stop; the backend leaves its loop after this frame.
    void end();
    bool isEnded() const { return ended_; }

    // ---- the frame loop -------------------------------------------------------------------------
    // A stopped loop draws and updates nothing; the first frame after a restart lasts one interval.
    void stopAnimation();
    void startAnimation();
    bool isAnimating() const { return animating_; }

    // One frame of dt seconds.
    void mainLoop(float dt);
    // Off: frames step everything but draw nothing (fast headless runs); drawNow still draws.
    void setDrawingEnabled(bool on) { drawing_ = on; }
    bool isDrawingEnabled() const { return drawing_; }
    // Draws the current state at once, as the frame step would.
    void drawNow() { drawFrame(); }
    uint64_t getTotalFrames() const { return frames_; }
    float getDeltaTime() const { return dt_; }

    // A grey added to every pixel of the frame after the scene and its fade (0: none): the
    // player's brightness, which lifts the darkest parts of the picture out of black.
    void setFrameLift(uint8_t level) { frameLift_ = level; }
    uint8_t getFrameLift() const { return frameLift_; }

    // A node drawn over every scene and fade, in design units, never part of a scene or its dump
    // (a demo's key caps); retained; none removes it.
    void setOverlay(Node* node);
    Node* getOverlay() const { return overlay_; }

    // The running scene as JSON (type, name, tag, z, position, size, visible, the node's own fields).
    void dumpScene(JsonWriter& writer) const;
    std::string dumpSceneJson() const;
    static void dumpNode(JsonWriter& writer, const Node* node);
    // The node's object as dumpNode opens it, without its children and left open.
    static void dumpOwnFields(JsonWriter& writer, const Node* node);

    // Exits and releases every scene, drops every timer and action and drains the pool; the
    // program's end and the tests' clean slate. The view stays.
    void reset();

private:
    Director();
    ~Director();
    void applySceneChange();
    void finishTransition();
    void drawFrame();
    void releaseScene(Scene* scene, bool cleanup);

    std::unique_ptr<Scheduler> scheduler_;
    std::unique_ptr<ActionManager> actionManager_;
    std::unique_ptr<Renderer> renderer_;
    GLView* view_ = nullptr; // retained

    Vector<Scene*> stack_;
    Scene* running_ = nullptr; // retained
    Node* overlay_ = nullptr;  // retained
    uint8_t frameLift_ = 0;
    float pendingFade_ = 0.0f;

    struct Fade {
        Scene* outgoing = nullptr; // retained
        Scene* incoming = nullptr; // retained
        float duration = 0.0f;
        float elapsed = 0.0f;
    };
    std::unique_ptr<Fade> fade_;

    Projection projection_ = Projection::TwoD;
    bool displayStats_ = false;
    double interval_ = 1.0 / 60.0;
    Color4B clearColor_ = Color4B::BLACK;
    bool animating_ = true;
    bool firstFrameAfterRestart_ = false;
    bool ended_ = false;
    bool drawing_ = true;
    uint64_t frames_ = 0;
    float dt_ = 0.0f;
};

} // namespace qe
