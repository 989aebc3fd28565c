// The rules of the maps: which map a requested name becomes under the story flags (the forest's
// redirects, the endings and the judgements), which maps bring an item atlas, which are built
// when the player arrives, which have fog or full darkness, how a map sounds underfoot and what
// the set-up of maps 14 and 15 shows by the flags.
//
// The game scene, the route model of the story tests and both lints read these tables, so a rule
// is written once.
#pragma once

#include <string>
#include <vector>

#include "rules/StoryState.h"

namespace rules {

// "map" + two digits + ".tmx": the names maps are built from.
bool isMapFile(const std::string& name);
// "end_1", "end_2" and "dream_judge": what an exit may name instead of a map file.
bool isJudgementName(const std::string& name);

// A requested map that the story sends elsewhere once all the flags are set. Tested in order,
// before the judgements, each row at most once.
struct MapRedirect {
    const char* from[2]; // the names it applies to (none for an unused slot)
    const char* flags[3];
    const char* to;
};
const std::vector<MapRedirect>& mapRedirects();

// What a name leads to by the notes held and one flag; the rows of a name are tested in order and
// the first that holds applies.
struct MapJudgement {
    const char* name;
    const char* flag; // none: the flag plays no part
    bool flagSet;     // what the flag must be
    int notesFrom;    // notes held at least this many ...
    int notesBelow;   // ... and fewer than this (-1: no upper bound)
    const char* to;
    const char* scene; // the ending scene it starts, none for an ordinary arrival
    bool remembersPosition;
};
const std::vector<MapJudgement>& mapJudgements();

// A requested name once the redirects and the judgements have had their say.
struct MapChoice {
    std::string file;
    std::string endingScene; // empty for an ordinary arrival
    bool remembersPosition = false;
};
MapChoice resolveMapName(const std::string& name, const StoryState& story);
// Every map file a name can end up on, whatever the flags.
std::vector<std::string> possibleTargets(const std::string& name);

// Maps whose objects draw from the shared sheets: no "itemNN" atlas is loaded for them.
bool hasItemAtlas(const std::string& mapFile);
// "item07" for "map07.tmx" (the two characters after "map"); empty when the map has none.
std::string itemAtlasOf(const std::string& mapFile);
// False for the ending maps that their opening talk builds (10, 17) or that no one ever walks
// (18, 31).
bool buildsOnArrival(const std::string& mapFile);
// False for the two maps the player never sees (18, 31).
bool isEverBuilt(const std::string& mapFile);
// Whether the opening monologue can be heard there: the map is built on arrival and keeps the
// controls (the last map hides them at once).
bool monologuePlays(const std::string& mapFile);
// The flag set once the map's monologue has been heard ("map05.tmx_zibai").
std::string monologueHeardFlag(const std::string& mapFile);
bool hasFog(const std::string& mapFile);
// Rain falls over the map, as its texts say.
bool isRaining(const std::string& mapFile);
bool hasFullDarkness(const std::string& mapFile);
// What glows faintly through a map's full darkness, so that the player can find it before the
// sight reaches it (the girl and her cloth animals); none on most maps.
std::vector<std::string> glowsInDarkness(const std::string& mapFile);
// The step sound of a map: grass outdoors, wood elsewhere.
const char* footstepSound(const std::string& mapFile);
// The sound of a map switch by the exit's "DoorType": 1 stairs, 2 magic, anything else a door.
const char* transitionSoundFor(int doorType);

// The entry points the code asks for by name on a map, besides the exits' doors.
std::vector<std::string> requiredEntryPoints(const std::string& mapFile, bool hasSavePoint);

// A shrinking shadow that takes the player to another map ("change_map24" ...), at entry "b".
struct ShadowChange {
    const char* state;
    const char* map;
};
const std::vector<ShadowChange>& shadowChanges();
constexpr const char* kShadowChangeEntry = "b";

// Map 14 shows the notes and the score as the girl's parts come back.
struct Reveal {
    const char* flag;
    const char* objects[2];
};
const std::vector<Reveal>& map14Reveals();
// Whether the doll's last scene starts when map 14 is set up: the girl's heart (or the bear's)
// is back and the medicine has not been taken yet.
bool dollSceneDue(const StoryState& story);
// The stills the girl of map 15 is put in, in order (the last one shows): row 1 before her limbs
// are back, then 2, 3, 4 for each part the player has brought.
std::vector<int> girlPoses(const StoryState& story);

} // namespace rules
