// Named sprite frames, filled from atlas property lists (formats 2 and 3 as texture packers
// write them, with trimmed, rotated and aliased frames; the older 0 and 1 load too).
//
// The cache holds each frame; a frame holds its texture. removeUnusedSpriteFrames() drops
// the frames nothing else holds, after which their textures may go in the texture pass.
#pragma once

#include <map>
#include <string>
#include <vector>

#include "engine/base/Ref.h"
#include "engine/sprite/SpriteFrame.h"

namespace qe {

class Texture2D;
class ValueMap;

class SpriteFrameCache {
public:
    static SpriteFrameCache* getInstance();
    ~SpriteFrameCache();
    SpriteFrameCache(const SpriteFrameCache&) = delete;
    SpriteFrameCache& operator=(const SpriteFrameCache&) = delete;

    // Frames of an atlas whose texture is named in its metadata, next to the plist. False
    // (with one log line) when the plist or its texture cannot be read; nothing is added.
    bool addSpriteFramesWithFile(const std::string& plist);
    // The same on a texture the caller has loaded already; none adds nothing, quietly, since
    // the load that gave none has logged why.
    bool addSpriteFramesWithFile(const std::string& plist, Texture2D* texture);
    // The same with the texture named by the caller (looked up like any asset).
    bool addSpriteFramesWithFile(const std::string& plist, const std::string& textureFile);

    void addSpriteFrame(SpriteFrame* frame, const std::string& name);
    // None, quietly, when there is no such frame.
    SpriteFrame* getSpriteFrameByName(const std::string& name) const;

    void removeSpriteFrameByName(const std::string& name);
    // Drops every frame that the given atlas registered.
    void removeSpriteFramesFromFile(const std::string& plist);
    // The names of the frames the given atlas registered, in the order it added them; none for an
    // atlas that was never added.
    std::vector<std::string> getSpriteFrameNamesFromFile(const std::string& plist) const;
    // Drops the frames that nothing but the cache holds.
    void removeUnusedSpriteFrames();
    void removeSpriteFrames();
    size_t getSpriteFrameCount() const { return frames_.size(); }

private:
    SpriteFrameCache();
    bool addFrames(const std::string& plist, const ValueMap& dict, Texture2D* texture);

    Map<std::string, SpriteFrame*> frames_;
    std::map<std::string, std::vector<std::string>> namesByFile_;
};

} // namespace qe
