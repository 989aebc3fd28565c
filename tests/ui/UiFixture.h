// The stage of the actors plus a small game database in the test's writable folder, built from
// the story text below, and a helper to press a menu item through the real input path.
#pragma once

#include <string>
#include <vector>

#include "actors/StageFixture.h"
#include "data/DBUtil.h"
#include "data/Schema.h"
#include "engine/input/InputState.h"
#include "tools/dbbuild/DatabaseBuilder.h"
#include "tools/story/StorySource.h"

namespace ui_test {

// Questions whose options exercise the width rule and the body-part word.
constexpr const char* kStory = R"(
@options q_narrow_first
1: 短
2: 长长长长长长长长

@options q_wide_first
1: 长长长长长长长长
2: 短

@options q_body
1: 把%s找回来
2: 算了
3: 离开

@options q_stray
2: 只有二
7: 没有这个按钮
)";

class UiTest : public stage::StageTest {
protected:
    void SetUp() override {
        stage::StageTest::SetUp();
        story::StorySource source;
        ASSERT_TRUE(source.addText(kStory, "ui.story"));
        dbbuild::Summary summary;
        std::string error;
        ASSERT_TRUE(dbbuild::buildDatabase(source, folder.file(schema::kDatabaseName), summary, error))
            << error;
        DBUtil::getInstance()->closeDB_finlally();
    }
    void TearDown() override {
        DBUtil::getInstance()->closeDB_finlally();
        stage::StageTest::TearDown();
    }

    // Presses keys as the window does (down, one frame, up), each in a frame of its own.
    void keys(const std::vector<const char*>& names) {
        for (const char* name : names) {
            qe::InputState::getInstance()->setKey(name, true);
            runFor(1.0 / 60.0);
            qe::InputState::getInstance()->setKey(name, false);
        }
    }

    // The centre of a node in screen space.
    static qe::Vec2 centreOf(qe::Node* node) {
        qe::Size s = node->getContentSize();
        return node->convertToWorldSpace(qe::Vec2(s.width / 2.0f, s.height / 2.0f));
    }
};

} // namespace ui_test
