// Who has the player's keys and touches in the game scene. Exactly one owner at a time, read
// from what is on screen, topmost first: a press is offered to that owner and to nothing else.
#pragma once

#include "engine/input/InputState.h"

enum class InputOwner {
    Walk,     // nothing open: the player walks, the action button examines, Escape opens the menu
    Dialog,   // a line is opening or open: presses move the talk on, the menu waits
    CodePad,  // the number pad: its keys, Escape or a tap beside it close it
    Menu,     // the in-game menu: its entries and rows; a tap right of it closes it
    Popup,    // the menu's exit question: its two buttons, nothing else
    Story,    // a cut-scene with the controls away: presses are dropped
    Fade,     // a map switch's fade: presses are dropped
    GameOver, // the game-over screen: its own keys and touch, once its second picture shows
};

// The owner's name as the dumps write it ("walk", "dialog", ...).
const char* inputOwnerName(InputOwner owner);
