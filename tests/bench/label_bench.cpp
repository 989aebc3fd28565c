// What a label costs per change: the dialog box retypes its text every 0.06 s, so each tick
// lays the line out again and draws it into a new texture on the next frame.
#include <benchmark/benchmark.h>
#include <string>
#include <vector>

#include "engine/base/Ref.h"
#include "engine/director/Director.h"
#include "engine/director/GLView.h"
#include "engine/label/FontFace.h"
#include "engine/label/Label.h"

namespace {

// A dialog line of 58 characters, the longest that still finishes before an auto-advance.
const std::string kLine = "\n门后传来一阵低沉的抓挠声，像是有什么东西在黑暗里等着你，它知道你的名字，也知道你"
                          "会回来。你要打开它吗？还是";

std::vector<std::string> prefixes() {
    std::vector<std::string> out;
    for (size_t i = 1; i <= kLine.size(); ++i)
        if (i == kLine.size() || (static_cast<unsigned char>(kLine[i]) & 0xC0) != 0x80)
            out.push_back(kLine.substr(0, i));
    return out;
}

bool ready() {
    static bool ok = [] {
        qe::GLView* view = qe::GLView::create();
        view->setFrameSize(665, 380);
        view->setDesignResolutionSize(665, 380, qe::ResolutionPolicy::NoBorder);
        qe::Director::getInstance()->setOpenGLView(view);
        return !qe::FontFace::resolveSystemFont(qe::Label::getDefaultSystemFont()).empty();
    }();
    return ok;
}

// One typing tick: the next prefix, then the pixels at `scale` pixels per design unit.
void typingTick(benchmark::State& state, float scale, bool effects) {
    if (!ready()) {
        state.SkipWithError("the CJK system font is not installed");
        return;
    }
    qe::Label* label = qe::Label::createWithSystemFont("", "", 17, qe::Size(540, 90));
    label->retain();
    if (effects) {
        label->enableShadow();
        label->enableGlow(qe::Color4B(0, 0, 255, 255));
    }
    const std::vector<std::string> steps = prefixes();
    size_t i = 0;
    for (auto _ : state) {
        label->setString(steps[i]);
        benchmark::DoNotOptimize(label->updateTexture(scale));
        i = (i + 1) % steps.size();
    }
    label->release();
    qe::AutoreleasePool::getInstance()->clear();
}

void BM_TypingTickDesignSize(benchmark::State& s) {
    typingTick(s, 1.0f, false);
}
void BM_TypingTick1080p(benchmark::State& s) {
    typingTick(s, 1080.0f / 380.0f, false);
}
void BM_TypingTickWithShadowAndGlow(benchmark::State& s) {
    typingTick(s, 1.0f, true);
}

// Only the layout, which setString does at once for the content size.
void BM_SetStringLayoutOnly(benchmark::State& state) {
    if (!ready()) {
        state.SkipWithError("the CJK system font is not installed");
        return;
    }
    qe::Label* label = qe::Label::createWithSystemFont("", "", 17, qe::Size(540, 90));
    label->retain();
    const std::vector<std::string> steps = prefixes();
    size_t i = 0;
    for (auto _ : state) {
        label->setString(steps[i]);
        benchmark::DoNotOptimize(label->getContentSize());
        i = (i + 1) % steps.size();
    }
    label->release();
    qe::AutoreleasePool::getInstance()->clear();
}

} // namespace

BENCHMARK(BM_TypingTickDesignSize);
BENCHMARK(BM_TypingTick1080p);
BENCHMARK(BM_TypingTickWithShadowAndGlow);
BENCHMARK(BM_SetStringLayoutOnly);
BENCHMARK_MAIN();
