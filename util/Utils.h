// String and geometry functions used all over the game. Strings are UTF-8 bytes; positions and
// lengths are in bytes. Arguments are taken by value and never changed.
#pragma once

#include <functional>
#include <string>

#include "engine/base/Types.h"

class Utils {
public:
    // Equal as zero-terminated byte strings.
    static bool isEqual(std::string a, std::string b);
    static bool isContainStr(std::string s, std::string part);
    static bool beginWith(std::string s, std::string prefix);
    static bool endWith(std::string s, std::string suffix);
    // Every `from` (not empty) replaced left to right; with no occurrence at all the result
    // gets one line break in front (database text without "\n" markers starts on a new line).
    static std::string replace(std::string source, std::string from, std::string to);
    // Spaces (only 0x20) off both ends; an all-space text comes back unchanged.
    static std::string trim(std::string s);
    // Bytes of the UTF-8 sequence that starts here, from its first byte alone; none gives 0.
    static int getUtf8Length(const char* p);
    // 1 down, 2 left, 3 right, 4 up; ties and (0, 0) go vertical.
    static int getDirectionWithXY(float x, float y);
    // The boxes' distance below the sums of their full sizes less the margins, on both axes.
    static bool isCollision(qe::Vec2 a, qe::Vec2 b, qe::Size sa, qe::Size sb, int marginX, int marginY);
    static qe::Vec2 getCenter(qe::Size s, qe::Vec2 corner);
    static qe::Vec2 getInitPointByCenter(qe::Size s, qe::Vec2 centre);
    // Calls done(true) on the next frame through the running scene; takes no picture.
    static bool screenShoot(std::string name, std::function<void(bool)> done);
};
