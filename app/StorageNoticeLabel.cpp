/*
 * Turns the pending storage notice into a label and marks it as told in the same call. When the
 * label cannot be made the notice stays pending, so a later call can try again.
 */
#include "app/StorageNoticeLabel.h"

#include "data/StorageNotice.h"
#include "engine/director/Director.h"
#include "engine/label/Label.h"

namespace {
constexpr float kFontSize = 16.0f;
constexpr float kBottomMargin = 12.0f;
constexpr float kSideMargin = 20.0f;
} // namespace

qe::Node* StorageNoticeLabel::createIfPending() {
    storage::Notice notice = storage::pendingNotice();
    if (notice == storage::Notice::None) return nullptr;
    qe::Director* director = qe::Director::getInstance();
    qe::Size visible = director->getVisibleSize();
    qe::Vec2 origin = director->getVisibleOrigin();
    qe::Label* label = qe::Label::createWithSystemFont(
        storage::noticeText(notice), "", kFontSize, qe::Size(visible.width - 2 * kSideMargin, 0),
        qe::TextHAlignment::CENTER, qe::TextVAlignment::BOTTOM);
    if (!label) return nullptr;
    label->setName(kName);
    // Pale with a black shadow: it must read over the dark red of every picture behind it.
    label->setTextColor(qe::Color4B(255, 214, 200, 255));
    label->enableShadow(qe::Color4B::BLACK, qe::Size(1.0f, -1.0f));
    // Anchored at its bottom edge, so a text of several lines grows upwards from the margin.
    label->setAnchorPoint(qe::Vec2(0.5f, 0.0f));
    label->setPosition(origin.x + visible.width / 2, origin.y + kBottomMargin);
    // This counts as told before the label is in a scene, so the caller must add it.
    storage::markTold(notice);
    return label;
}
