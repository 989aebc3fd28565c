#include "rules/Endings.h"

namespace rules {
namespace {

const Ending kEndings[kEndingCount] = {
    {3, "逃离", nullptr},
    {4, "人偶的玩伴", nullptr},
    {5, "迷失", nullptr},
    {6, "留在梦里", nullptr},
    {7, "她不认得我", nullptr},
    // The morning has no screen of its own: the page gives its line of the well instead.
    {kNoKind, "羽蛾", "井口的横梁上，停着一只白色的蛾子。"},
};

} // namespace

const Ending (&endings())[kEndingCount] {
    return kEndings;
}

int endingOfKind(int kind) {
    if (kind == kNoKind) return -1;
    for (size_t i = 0; i < kEndingCount; ++i)
        if (kEndings[i].kind == kind) return static_cast<int>(i);
    return -1;
}

int trueEnd() {
    return static_cast<int>(kEndingCount) - 1;
}

} // namespace rules
