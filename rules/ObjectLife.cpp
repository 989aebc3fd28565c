#include "rules/ObjectLife.h"

#include "rules/StoryKeys.h"

namespace rules {
namespace {

namespace sk = storykeys;

// The well keeps the marks of what was done to it: the stick pried the lid, the rope hangs in.
const std::vector<FlagPose> kFlagPoses = {
    {sk::kMap01Tsw, sk::kTswQiaogun, 2},
    {sk::kMap01Tsw, sk::kTswMasheng, 3},
};

const std::vector<Bob> kBobs = {
    {sk::kMap24Fly1, 3, 30.0f, 2.0f},
    {sk::kMap35Fly1, 3, 30.0f, 2.0f},
};

const std::vector<Patrol> kPatrols = {
    {sk::kMap24Tmx, sk::kMap24Fly2, 24002, 2, 90.0f, 0.0f, 6.0f, 1, 2},
    {sk::kMap35Tmx, sk::kMap35Fly2, 35002, 2, 90.0f, 0.0f, 6.0f, 1, 2},
    {sk::kMap19Tmx, sk::kMap19Guih1, 19001, 1, 0.0f, -200.0f, 10.0f, 4, 1},
    {sk::kMap19Tmx, sk::kMap19Guih2, 19002, 3, 200.0f, 0.0f, 10.0f, 2, 3},
    {sk::kMap21Tmx, sk::kMap21Guih1, 21001, 1, 0.0f, -200.0f, 10.0f, 4, 1},
    {sk::kMap22Tmx, sk::kMap22Guih1, 22001, 2, -200.0f, 0.0f, 10.0f, 3, 2},
    {sk::kMap23Tmx, sk::kMap23Guih1, 23001, 1, 0.0f, 200.0f, 10.0f, 4, 1},
};

constexpr Balloon kNoBalloon{0, nullptr, false};
// The player starts at what flies off under his nose.
constexpr Balloon kStartled{1, "0", false};
constexpr Balloon kFrightened{2, "0", false};
// The player stops and stares; the balloon's end goes on with the scene.
constexpr Balloon kSistersCall{1, sk::kMap38Sister, true};
constexpr Play kStill{0, 0};
constexpr Play kOnce{1, 1};
constexpr Play kFlying{2, -1};
constexpr Flight kStays{0.0f, 0.0f, 0.0f};
constexpr Flight flight(float dx, float dy, float seconds) {
    return {dx, dy, seconds};
}

// What flies or runs off goes far enough and slowly enough to be seen going: two seconds or more
// across a good part of the screen, not a blink under the player's nose.
const std::vector<Reaction> kReactions = {
    {sk::kTv, Approach::Within, 120.0f, sk::kTv, kNoBalloon, kOnce, kStays, "tvswitch.mp3", sk::kTv, nullptr,
     true},
    {sk::kBird, Approach::Within, 60.0f, nullptr, kStartled, kFlying, flight(-150.0f, 0.0f, 2.0f), nullptr,
     sk::kBird, nullptr, true},
    {sk::kMap03Jiuping, Approach::Within, 60.0f, sk::kMap03Jiuping, kNoBalloon, kOnce, kStays,
     "jiuping_break.mp3", sk::kMap03Jiuping, nullptr, true},
    {sk::kMap04Bird, Approach::Within, 60.0f, nullptr, kStartled, kFlying, flight(200.0f, 0.0f, 2.0f),
     nullptr, sk::kMap04Bird, nullptr, true},
    {sk::kMap5Bird, Approach::Within, 60.0f, nullptr, kStartled, kFlying, flight(0.0f, 240.0f, 2.4f), nullptr,
     sk::kMap5Bird, nullptr, true},
    {sk::kMap09Bird, Approach::Within, 60.0f, nullptr, kStartled, kFlying, flight(-280.0f, 0.0f, 2.6f),
     nullptr, sk::kMap09Bird, sk::kMap09BirdCondition, true},
    {sk::kMouse, Approach::Within, 60.0f, nullptr, kFrightened, kFlying, flight(0.0f, 90.0f, 2.0f), "rat.mp3",
     sk::kMouse, nullptr, true},
    // It falls once the player is past it; under it when it lands is death (its contact test).
    {sk::kBingxiang, Approach::PassesRight, 0.0f, nullptr, kNoBalloon, kStill, flight(0.0f, -240.0f, 0.7f),
     nullptr, sk::kMap03BingxiangMove, nullptr, true},
    {sk::kMap5Flower2, Approach::Within, 30.0f, sk::kMap5Flower2, kNoBalloon, kOnce, kStays, "fall_down.mp3",
     sk::kMap5Flower2, nullptr, false},
    {sk::kMap38Sister, Approach::Within, 210.0f, sk::kMap38Sister, kSistersCall, kStill, kStays, nullptr,
     sk::kMap38Sister, nullptr, false},
};

} // namespace

const std::vector<FlagPose>& flagPoses() {
    return kFlagPoses;
}

const std::vector<Bob>& bobs() {
    return kBobs;
}

const char* touchDeathLine(const std::string& mapFile) {
    struct Row {
        const char* map;
        const char* line;
    };
    static const Row kRows[] = {
        {sk::kMap03Tmx, sk::kBingxiangTouch}, {sk::kMap19Tmx, sk::kGuihTouch},
        {sk::kMap20Tmx, sk::kGuihTouch},      {sk::kMap21Tmx, sk::kGuihTouch},
        {sk::kMap22Tmx, sk::kGuihTouch},      {sk::kMap23Tmx, sk::kGuihTouch},
    };
    for (const Row& r : kRows)
        if (mapFile == r.map) return r.line;
    return nullptr;
}

const std::vector<Patrol>& patrols() {
    return kPatrols;
}

const Patrol* patrolOf(const std::string& object) {
    for (const Patrol& p : kPatrols)
        if (object == p.object) return &p;
    return nullptr;
}

bool isDeadlyPatrol(const Patrol& patrol) {
    // The same test as the objects' own contact check.
    return std::string(patrol.object).find("guih") != std::string::npos;
}

const std::vector<Reaction>& reactions() {
    return kReactions;
}

} // namespace rules
