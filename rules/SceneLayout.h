// Where the game scene puts things on a map: the tags it finds them by, the z orders they draw
// in and the pictures and scales of the player's sight and the full darkness. The game scene,
// the player and the heavy-frame bench read these, so the bench lays a map out as the game does.
#pragma once

namespace rules {

// Tags: the map in the game layer; the fog over the scene; the full darkness on the map.
constexpr int kTileMapTag = 1001;
constexpr int kFogTag = 1234;
constexpr int kDarknessTag = 1235;

// Z orders on the map: the characters, then the "building" layer they walk behind, then the
// darkness over both.
constexpr int kCharacterZ = 5;
constexpr int kBuildingZ = 6;
constexpr int kDarknessZ = 7;

// The player's sight: a lit circle, at this scale where the entry point names none.
constexpr const char* kSightShadowPicture = "sight_shadow.png";
constexpr float kSightShadowScale = 12.0f;
// The full darkness, centred on the map's origin and large enough to cover any map.
constexpr const char* kDarknessPicture = "sight_shadow_full.png";
constexpr float kDarknessScale = 16.0f;
constexpr const char* kFogParticles = "fog2.plist";

} // namespace rules
