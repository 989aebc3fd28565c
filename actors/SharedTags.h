// The two process-wide tag strings through which characters and objects report.
//
// Kept out of Player.h and ItemSprite.h on purpose: their short names would shadow the locals
// of every file that includes the actors.
#pragma once

#include <string>

// The tag of the latest Player::playAction on any character; one-shots report it when they end.
extern std::string flag_whenaction_finish;

// The name a finite ItemSprite animation reports when it ends, or "gameover" after a contact or
// a fallen stone; every object shares it.
extern std::string flag;
