// A wait's look at the scene against the whole dump: whatever it reads, it must say what a
// search of the dump says, frame after frame, while nodes come, go and change what they show.
// (What it cannot see, by its rule: a node of a kind that was read already starting to show a
// key that only another kind showed before.)
#include <functional>
#include <map>
#include <string>
#include <vector>

#include "EngineFixture.h"
#include "engine/base/JsonWriter.h"
#include "platform/desktop/SceneLook.h"
#include "platform/desktop/Script.h"

using namespace qe;
using qetest::EngineTest;

namespace {

// A node that shows the fields it is given, as the game scene shows its state.
class Shows : public Node {
public:
    static Shows* create(const char* kind) {
        auto* n = new Shows();
        n->init();
        n->kind_ = kind;
        n->autorelease();
        return n;
    }
    const char* getTypeName() const override { return kind_; }
    void dumpFields(JsonWriter& w) const override {
        for (const auto& [key, value] : fields)
            w.field(key, value);
    }
    std::map<std::string, std::string> fields;

private:
    const char* kind_ = "Shows";
};

} // namespace

TEST_F(EngineTest, AWaitsLookSaysWhatTheWholeDumpSays) {
    Scene* scene = runScene();
    Shows* state = Shows::create("State");
    Shows* other = Shows::create("Other");
    scene->addChild(state);
    scene->addChild(other);
    state->fields["map"] = "a";
    other->fields["frame"] = "walk_0";
    desktop::SceneLook look;
    Shows* late = nullptr;

    // Each step changes the scene, then every text is asked.
    struct Step {
        const char* what;
        std::function<void()> change;
    };
    const std::vector<Step> steps = {
        {"as built", [] {}},
        {"a value changes", [&] { state->fields["map"] = "b"; }},
        {"a key the kind never showed", [&] { state->fields["dialog"] = "hello there"; }},
        {"a node of another kind comes with the same key",
         [&] {
             state->fields.erase("dialog");
             Shows* box = Shows::create("Box");
             box->fields["dialog"] = "from the other";
             scene->addChild(box);
         }},
        {"a node comes",
         [&] {
             late = Shows::create("Late");
             late->fields["frame"] = "ghost_3";
             other->addChild(late);
         }},
        {"its frame changes", [&] { late->fields["frame"] = "ghost_1"; }},
        {"it goes", [&] { late->removeFromParent(); }},
        {"the first goes too", [&] { state->removeFromParent(); }},
    };
    const std::vector<std::string> texts = {
        "\"map\": \"b\"",
        "\"map\":\"a\"",
        "\"dialog\":\"hellothere\"",
        "\"dialog\":\"from the other\"",
        "\"frame\":\"ghost_",
        "\"frame\":\"ghost_1\"",
        "\"frame\":\"walk_0\"",
        "\"map\":\"b\"},{\"type\":\"Other\"", // across two nodes
        "hello",                              // no key
        "\"nobody\":1",
    };
    for (const Step& step : steps) {
        SCOPED_TRACE(step.what);
        step.change();
        frames(1);
        const std::string dump = director()->dumpSceneJson();
        for (const std::string& text : texts)
            EXPECT_EQ(look.holds(text), desktop::dumpContains(dump, text)) << text;
    }
}
