// The bounce the game's panels come in with: from 0.8 through 0.9 to full size in three tenths
// of a second, then whatever the panel does once it stands.
#pragma once

#include <functional>

#include "engine/action/Actions.h"

inline qe::Action* popIn(const std::function<void()>& then) {
    return qe::Sequence::create({
        qe::ScaleTo::create(0.1f, 0.8f),
        qe::ScaleTo::create(0.1f, 0.9f),
        qe::ScaleTo::create(0.1f, 1.0f),
        qe::CallFunc::create(then),
    });
}
