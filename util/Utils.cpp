/*
 * Stateless helpers for byte strings, for directions and boxes on the screen, and for a callback
 * deferred through the running scene. No function here calls another, so each can be changed by
 * itself. The string functions build new strings and leave the caller's text alone.
 */
#include "util/Utils.h"

#include <cmath>
#include <cstring>

#include "engine/base/Log.h"
#include "engine/director/Director.h"
#include "engine/scene/Scene.h"

// The comparison stops at the first zero byte, so bytes after an embedded zero are ignored.
bool Utils::isEqual(std::string a, std::string b) {
    return std::strcmp(a.c_str(), b.c_str()) == 0;
}

bool Utils::isContainStr(std::string s, std::string part) {
    size_t at = s.find(part, 0);
    // The length test matters only for an empty part, which is found in any non-empty text but not
    // in an empty one.
    return at != std::string::npos && at < s.length();
}

bool Utils::beginWith(std::string s, std::string prefix) {
    if (s.size() < prefix.size()) return false;
    return s.compare(0, prefix.size(), prefix) == 0;
}

bool Utils::endWith(std::string s, std::string suffix) {
    if (s.size() < suffix.size()) return false;
    return s.compare(s.size() - suffix.size(), suffix.size(), suffix) == 0;
}

std::string Utils::replace(std::string source, std::string from, std::string to) {
    std::string result;
    // An empty pattern would match without moving i forward, and the loop would never end.
    if (from.empty()) return "\n" + source;
    size_t i = 0;
    bool replaced = false;
    while (i < source.size()) {
        size_t at = source.find(from, i);
        if (at == std::string::npos) break;
        result.append(source, i, at - i);
        result += to;
        // The search goes on in the source behind the match, so inserted text is not searched
        // again: "aaa" with "aa" to "b" gives "ba".
        i = at + from.size();
        replaced = true;
    }
    if (i < source.size()) result.append(source, i, std::string::npos);
    if (!replaced) result.insert(result.begin(), '\n');
    return result;
}

std::string Utils::trim(std::string s) {
    size_t first = s.find_first_not_of(' ');
    if (first == std::string::npos) return s;
    size_t last = s.find_last_not_of(' ');
    return s.substr(first, last - first + 1);
}

int Utils::getUtf8Length(const char* p) {
    if (!p) return 0;
    unsigned char c = static_cast<unsigned char>(*p);
    int ones = 0;
    for (int bit = 7; bit >= 0 && (c & (1u << bit)); --bit)
        ++ones;
    // The leading 1 bits give the length: 0xE4 is 11100100, so 3. ASCII, a continuation byte and
    // 0xFF count as 1. So does the closing zero, so a caller walking a string must check for the
    // end itself.
    if (ones <= 1 || ones == 8) return 1;
    return ones;
}

int Utils::getDirectionWithXY(float x, float y) {
    // (-5, 3) gives 2, while the tie (3, 3) falls through to 4.
    if (std::fabs(x) > std::fabs(y)) return x < 0.0f ? 2 : 3;
    return y < 0.0f ? 1 : 4;
}

bool Utils::isCollision(qe::Vec2 a, qe::Vec2 b, qe::Size sa, qe::Size sb, int marginX, int marginY) {
    return std::fabs(a.x - b.x) < sa.width + sb.width - static_cast<float>(marginX) &&
           std::fabs(a.y - b.y) < sa.height + sb.height - static_cast<float>(marginY);
}

qe::Vec2 Utils::getCenter(qe::Size s, qe::Vec2 corner) {
    return qe::Vec2(corner.x + s.width / 2.0f, corner.y + s.height / 2.0f);
}

qe::Vec2 Utils::getInitPointByCenter(qe::Size s, qe::Vec2 centre) {
    return qe::Vec2(centre.x - s.width / 2.0f, centre.y - s.height / 2.0f);
}

bool Utils::screenShoot(std::string name, std::function<void(bool)> done) {
    (void)name;
    qe::Scene* scene = qe::Director::getInstance()->getRunningScene();
    if (!scene) {
        QE_LOG("utils", "screenShoot: no running scene to call back from");
        return true;
    }
    scene->scheduleOnce(
        [done](float) {
            if (done) done(true);
        },
        0.0f, "screenshot");
    return true;
}
