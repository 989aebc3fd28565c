// The line that tells the player about the saved game (what data/StorageNotice.h says is still to
// tell), as a label a screen adds where it has room: across the bottom of the visible area, over
// everything else. The screen decides when, and marks the notice told.
#pragma once

#include <string>

namespace qe {
class Node;
} // namespace qe

namespace StorageNoticeLabel {

// Name of the label, for the scene dumps and the tests.
constexpr const char* kName = "storage_notice";

// The label of that line; none when the text is empty or the label cannot be made.
qe::Node* create(const std::string& text);

} // namespace StorageNoticeLabel
