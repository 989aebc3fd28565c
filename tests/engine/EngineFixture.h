// A clean director over a plain 665 x 380 view for every engine test, and a frame stepper.
#pragma once

#include <gtest/gtest.h>

#include "engine/base/Ref.h"
#include "engine/director/Director.h"
#include "engine/director/GLView.h"
#include "engine/input/InputState.h"
#include "engine/scene/Scene.h"

namespace qetest {

constexpr float kFrame = 1.0f / 60.0f;

class EngineTest : public ::testing::Test {
protected:
    void SetUp() override {
        qe::Director* d = qe::Director::getInstance();
        d->reset();
        qe::GLView* view = qe::GLView::create();
        view->setFrameSize(665, 380);
        view->setDesignResolutionSize(665, 380, qe::ResolutionPolicy::NoBorder);
        d->setOpenGLView(view);
        d->setAnimationInterval(1.0 / 60.0);
        qe::InputState::getInstance()->reset();
    }
    void TearDown() override {
        qe::Director::getInstance()->reset();
        qe::Director::getInstance()->setOpenGLView(nullptr);
    }
    qe::Director* director() { return qe::Director::getInstance(); }
    // A running scene to hang nodes on.
    qe::Scene* runScene() {
        qe::Scene* s = qe::Scene::create();
        director()->runWithScene(s);
        return s;
    }
    void frames(int n) {
        for (int i = 0; i < n; ++i)
            director()->mainLoop(kFrame);
    }
};

} // namespace qetest
