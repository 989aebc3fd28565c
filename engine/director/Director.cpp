/*
 * Keeps the scene stack apart from the scene being run. Push, pop and replace edit the stack at
 * once, and a later point in mainLoop compares its top with the running scene and does the exit
 * and enter calls. A fade holds both scenes while its time runs, and a further change waits until
 * it ends. Each frame steps keys, actions and timers before the fade, the scene change and the
 * drawing, and drains the autorelease pool last. Scenes, view and overlay are held by manual
 * retain and release, so every handover must keep those counts balanced.
 */
#include "engine/director/Director.h"

#include "engine/action/ActionManager.h"
#include "engine/base/JsonWriter.h"
#include "engine/base/Log.h"
#include "engine/director/GLView.h"
#include "engine/input/Touch.h"
#include "engine/menu/FocusGroup.h"
#include "engine/render/Renderer.h"
#include "engine/scene/Scene.h"
#include "engine/scheduler/Scheduler.h"

namespace qe {

namespace {
// Lives for the whole process: nodes still being released at exit must find it.
Director* gDirector = nullptr;
// Summed float steps can land a hair short of the duration; without this slack a half-second fade
// at 60 frames a second could need a 31st frame.
constexpr float kFadeSlack = 1e-5f;
} // namespace

Director* Director::getInstance() {
    if (!gDirector) gDirector = new Director();
    return gDirector;
}

Director* Director::peekInstance() {
    return gDirector;
}

Director::Director()
    : scheduler_(std::make_unique<Scheduler>()), actionManager_(std::make_unique<ActionManager>()) {}

Director::~Director() {
    if (view_) view_->release();
}

// ---- view --------------------------------------------------------------------------------------------

void Director::setOpenGLView(GLView* view) {
    if (view == view_) return;
    if (view) view->retain();
    // The renderer is built over the view's backend renderer, so it goes before the old view is
    // released.
    renderer_.reset();
    if (view_) view_->release();
    view_ = view;
    if (view_ && view_->getSDLRenderer()) renderer_ = std::make_unique<Renderer>(view_->getSDLRenderer());
}

Size Director::getWinSize() const {
    if (!view_) return Size::ZERO;
    return view_->hasDesignResolution() ? view_->getDesignResolutionSize() : view_->getFrameSize();
}

Size Director::getVisibleSize() const {
    return view_ ? view_->getVisibleSize() : Size::ZERO;
}

Vec2 Director::getVisibleOrigin() const {
    return view_ ? view_->getVisibleOrigin() : Vec2::ZERO;
}

void Director::setAnimationInterval(double seconds) {
    // The interval becomes the dt of the first frame after a restart, so zero or less is ignored
    // and the old value stays.
    if (seconds > 0.0) interval_ = seconds;
}

// ---- scenes ------------------------------------------------------------------------------------------

void Director::runWithScene(Scene* scene) {
    if (!scene) return;
    if (running_ || !stack_.empty()) {
        QE_LOG("director", "runWithScene with a scene already running; replacing it");
        replaceScene(scene);
        return;
    }
    stack_.pushBack(scene);
    // A reference for running_, separate from the stack's, so the scene outlives its removal from
    // the stack until the change is applied.
    scene->retain();
    running_ = scene;
    scene->onEnter();
    scene->onEnterTransitionDidFinish();
}

void Director::replaceScene(Scene* scene, float fadeSeconds) {
    if (!scene) return;
    if (stack_.empty()) {
        runWithScene(scene);
        // With no scene to fade from, fadeSeconds is dropped and the scene enters at once.
        return;
    }
    stack_.erase(stack_.size() - 1);
    stack_.pushBack(scene);
    // Only the last request's fade counts: a pop with 0.5 followed by a pop with 0 in the same
    // frame changes scenes without a fade.
    pendingFade_ = fadeSeconds;
}

void Director::pushScene(Scene* scene, float fadeSeconds) {
    if (!scene) return;
    if (stack_.empty()) {
        runWithScene(scene);
        return;
    }
    stack_.pushBack(scene);
    pendingFade_ = fadeSeconds;
}

void Director::popScene(float fadeSeconds) {
    // The last scene is left on the stack, so it stays running and can still be drawn for the rest
    // of the frame.
    if (stack_.size() <= 1) {
        // Nothing to go back to: the program ends.
        end();
        return;
    }
    stack_.erase(stack_.size() - 1);
    pendingFade_ = fadeSeconds;
}

bool Director::isInTransition() const {
    // A push undone by a pop before the change point leaves the top equal to running_, so it
    // counts as no transition.
    return fade_ != nullptr || (!stack_.empty() && stack_.back() != running_);
}

void Director::end() {
    ended_ = true;
}

// Gives up one reference that the caller owns, so a caller must have cleared or moved its own
// pointer to the scene.
void Director::releaseScene(Scene* scene, bool cleanup) {
    if (!scene) return;
    if (scene->isRunning()) scene->onExit();
    // A scene still on the stack (pushed over) keeps its timers and actions for its return.
    if (cleanup && !stack_.contains(scene)) scene->cleanup();
    scene->release();
}

// Compares only the final stack top with running_, so scenes pushed and popped within one frame
// never enter. After end() no change is made.
void Director::applySceneChange() {
    if (fade_ || stack_.empty() || ended_) return;
    Scene* incoming = stack_.back();
    if (incoming == running_) return;
    Scene* outgoing = running_;
    incoming->retain();
    running_ = incoming;
    if (pendingFade_ > 0.0f && outgoing) {
        TouchDispatcher::getInstance()->dropClaims();
        fade_ = std::make_unique<Fade>();
        fade_->outgoing = outgoing; // takes over the running reference
        fade_->incoming = incoming;
        // A second reference: one belongs to running_, this one to the fade, and finishTransition
        // or reset gives it back.
        incoming->retain();
        fade_->duration = pendingFade_;
        pendingFade_ = 0.0f;
        incoming->onEnter();
        return;
    }
    // Cleared before onEnter, which may itself ask for another change with its own fade.
    pendingFade_ = 0.0f;
    TouchDispatcher::getInstance()->dropClaims();
    releaseScene(outgoing, true);
    incoming->onEnter();
    // onEnter may have replaced the state, even through reset(), which can free the scene. Testing
    // running_ first keeps a freed incoming from being touched.
    if (running_ == incoming && incoming->isRunning()) incoming->onEnterTransitionDidFinish();
}

void Director::finishTransition() {
    // Moved out first, so that scene callbacks see no fade and a reset() from one of them cannot
    // release the same references again.
    std::unique_ptr<Fade> fade = std::move(fade_);
    releaseScene(fade->outgoing, true);
    if (fade->incoming->isRunning()) fade->incoming->onEnterTransitionDidFinish();
    fade->incoming->release();
}

// ---- frame loop --------------------------------------------------------------------------------------

void Director::stopAnimation() {
    animating_ = false;
}

void Director::startAnimation() {
    // Starting a loop that already runs must not set the flag, or the next frame's real dt would
    // be replaced by the interval.
    if (animating_) return;
    animating_ = true;
    firstFrameAfterRestart_ = true;
}

void Director::mainLoop(float dt) {
    if (ended_ || !animating_) return;
    if (firstFrameAfterRestart_) {
        // Time spent stopped never reaches the game.
        dt = static_cast<float>(interval_);
        firstFrameAfterRestart_ = false;
    }
    if (dt < 0.0f) dt = 0.0f;
    dt_ = dt;
    ++frames_;

    // Keys pressed since the last frame reach the focused entries before anything moves.
    FocusGroup::dispatchPending();
    actionManager_->update(dt);
    scheduler_->update(dt);

    if (fade_) {
        fade_->elapsed += dt;
        // Ending the fade before applySceneChange lets a change that waited for it start in this
        // same frame.
        if (fade_->elapsed + kFadeSlack >= fade_->duration) finishTransition();
    }
    applySceneChange();
    if (drawing_) drawFrame();
    // Drained after drawing, so objects autoreleased during the frame stay alive until it has been
    // drawn.
    AutoreleasePool::getInstance()->clear();
}

void Director::drawFrame() {
    if (!renderer_ || !view_) return;
    view_->beginDraw();
    Size frame = view_->getFrameSize();
    Size design = getWinSize();
    renderer_->setViewport(design, static_cast<int>(frame.width), static_cast<int>(frame.height),
                           view_->getScale(), view_->getViewportOffset());
    renderer_->beginFrame();
    renderer_->clear(clearColor_);

    Scene* shown = running_;
    uint8_t black = 0;
    if (fade_) {
        float half = fade_->duration * 0.5f;
        float t = fade_->elapsed;
        if (t < half) {
            shown = fade_->outgoing;
            // Adding 0.5 rounds to the nearest level. In a 0.5 s fade, half is 0.25: at t = 0.125
            // black is 128, at 0.25 the incoming scene is shown under 255, and at 0.375 black is
            // back to 128.
            black = static_cast<uint8_t>(255.0f * (t / half) + 0.5f);
        } else {
            shown = fade_->incoming;
            float rest = (fade_->duration - t) / half;
            black = static_cast<uint8_t>(255.0f * (rest < 0.0f ? 0.0f : rest) + 0.5f);
        }
    }
    if (shown) shown->visit(*renderer_, Affine::IDENTITY, 255, Color3B::WHITE);
    if (black > 0) {
        Vec2 origin = getVisibleOrigin();
        Size visible = getVisibleSize();
        renderer_->fillRect(Affine::IDENTITY, Rect(origin, visible), Color4B(0, 0, 0, black));
    }
    if (frameLift_ > 0) {
        renderer_->fillRect(Affine::IDENTITY, Rect(getVisibleOrigin(), getVisibleSize()),
                            Color4B(frameLift_, frameLift_, frameLift_, 255), BlendMode::Additive);
    }
    // Drawn after the fade and the lift, so neither changes the overlay's colours.
    if (overlay_) overlay_->visit(*renderer_, Affine::IDENTITY, 255, Color3B::WHITE);
    view_->present();
}

void Director::setOverlay(Node* node) {
    if (node == overlay_) return;
    if (node) node->retain();
    if (overlay_) overlay_->release();
    overlay_ = node;
}

// ---- dump --------------------------------------------------------------------------------------------

void Director::dumpNode(JsonWriter& w, const Node* node) {
    // Leaves the JSON object open so the children can be added to it; endObject below closes it.
    dumpOwnFields(w, node);
    if (node->getChildrenCount() > 0) {
        w.key("children");
        w.beginArray();
        for (const Node* child : node->getChildren())
            dumpNode(w, child);
        w.endArray();
    }
    w.endObject();
}

void Director::dumpOwnFields(JsonWriter& w, const Node* node) {
    w.beginObject();
    w.field("type", node->getTypeName());
    w.field("name", node->getName());
    w.field("tag", node->getTag());
    w.field("z", node->getLocalZOrder());
    w.key("position");
    w.beginArray();
    w.value(node->getPosition().x);
    w.value(node->getPosition().y);
    w.endArray();
    w.key("size");
    w.beginArray();
    w.value(node->getContentSize().width);
    w.value(node->getContentSize().height);
    w.endArray();
    w.field("visible", node->isVisible());
    // Scale and opacity are written only when they differ from 1 and 255, so a reader must take a
    // missing field as the default.
    if (node->getScale() != 1.0f) w.field("scale", node->getScale());
    if (node->getOpacity() != 255) w.field("opacity", static_cast<int>(node->getOpacity()));
    node->dumpFields(w);
}

void Director::dumpScene(JsonWriter& writer) const {
    if (running_) {
        dumpNode(writer, running_);
    } else {
        writer.null();
    }
}

std::string Director::dumpSceneJson() const {
    JsonWriter w;
    dumpScene(w);
    return w.str();
}

// ---- reset -------------------------------------------------------------------------------------------

void Director::reset() {
    TouchDispatcher::getInstance()->dropClaims();
    if (fade_) {
        std::unique_ptr<Fade> fade = std::move(fade_);
        // Exits the incoming scene but releases only the fade's reference; running_ still holds
        // its own, which the next block cleans up and releases.
        if (fade->incoming->isRunning()) fade->incoming->onExit();
        fade->incoming->release();
        releaseScene(fade->outgoing, false);
    }
    if (running_) {
        Scene* s = running_;
        // Cleared before onExit, so code called from there finds no running scene.
        running_ = nullptr;
        if (s->isRunning()) s->onExit();
        s->cleanup();
        s->release();
    }
    Vector<Scene*> stack;
    // The stack is emptied before the cleanups run, so a callback that looks at it sees no scenes;
    // the local list keeps them alive meanwhile.
    stack.swap(stack_);
    for (Scene* s : stack)
        s->cleanup();
    stack.clear();
    setOverlay(nullptr);
    frameLift_ = 0;
    pendingFade_ = 0.0f;
    actionManager_->removeAllActions();
    scheduler_->unscheduleAll();
    AutoreleasePool::getInstance()->clear();
    // Without these flags put back, mainLoop would return at once after an earlier end() or
    // stopAnimation().
    ended_ = false;
    animating_ = true;
    firstFrameAfterRestart_ = false;
    frames_ = 0;
}

} // namespace qe
