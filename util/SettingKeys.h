// The key-value settings the game keeps, written exactly so in the store.
#pragma once

namespace settings {

constexpr const char* kLastSaveId = "LAST_SAVE_ID";             // int: slot to resume; below 1 starts anew
constexpr const char* kMusicVolume = "music_volum";             // float 0..1
constexpr const char* kEffectVolume = "effect_volum";           // float 0..1
constexpr const char* kMapScale = "map_scale";                  // float: zoom of the map layer
constexpr const char* kControllerState = "controller_state";    // int: 0 fixed joystick, 1 floating
constexpr const char* kGameOverFlag = "flag";                   // int: which game-over screen to show
constexpr const char* kEndingsFound = "endings_found";          // int: a bit per ending found, page order
constexpr const char* kTextInterval = "text_interval";          // float: seconds a typed character, 0 instant
constexpr const char* kAutoForward = "auto_forward";            // int: 1 moves a read line on by itself
constexpr const char* kAutoForwardDelay = "auto_forward_delay"; // float: seconds a read line stands
// float 0..1: how far the frame is lifted out of black (app/Brightness.h); absent: the default
constexpr const char* kBrightness = "brightness";
// int: 1 once the first candle has said what candles are for
constexpr const char* kCandleTold = "candle_told";
// int: 1 shows the desktop window's picture in whole multiples only (sharp, wider bars)
constexpr const char* kWindowWholePixels = "window_whole_pixels";

} // namespace settings
