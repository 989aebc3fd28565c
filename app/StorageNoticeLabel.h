// The line that tells the player about the saved game (see data/StorageNotice.h), as a label a
// screen adds where it has room: across the bottom of the visible area, over everything else.
#pragma once

namespace qe {
class Node;
} // namespace qe

namespace StorageNoticeLabel {

// Name of the label, for the scene dumps and the tests.
constexpr const char* kName = "storage_notice";

// The label of the notice the player has not been told yet, marked as told; none when there is
// nothing to tell.
qe::Node* createIfPending();

} // namespace StorageNoticeLabel
