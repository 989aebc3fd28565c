/*
 * Turns atlas property lists into named sprite frames and looks them up by name. A load reads the
 * plist, finds its texture and hands both to addFrames(), which reads each frame's geometry,
 * checks it against the texture's size and stores the frame under its name and aliases. Two tables
 * are kept: one from name to frame, and one from an atlas's full path to the names it added, which
 * removal by atlas and the list of names rely on. Frames added singly through addSpriteFrame() go
 * into the first table only.
 */
#include "engine/sprite/SpriteFrameCache.h"

#include <cmath>
#include <cstdlib>
#include <unordered_map>

#include "engine/base/Log.h"
#include "engine/base/Value.h"
#include "engine/codec/Plist.h"
#include "engine/platform/FileUtils.h"
#include "engine/render/Texture2D.h"
#include "engine/texture/TextureCache.h"

namespace qe {
namespace {

// Every number in a geometry string such as "{{252, 1},{251, 181}}" or "{0.5,-37.5}".
std::vector<float> numbersIn(const std::string& text) {
    // Braces, commas and blanks are skipped, so the nesting is lost: both {{252, 1},{251, 181}}
    // and {252,1,251,181} give four values, and the callers check the count.
    std::vector<float> out;
    const char* p = text.c_str();
    while (*p) {
        if ((*p >= '0' && *p <= '9') || *p == '-' || *p == '+' || *p == '.') {
            char* end = nullptr;
            float v = std::strtof(p, &end);
            // A lone sign or point starts no number; stepping over it keeps the loop from standing
            // still.
            if (end == p) {
                ++p;
                continue;
            }
            out.push_back(v);
            p = end;
        } else {
            ++p;
        }
    }
    return out;
}

bool readRect(const ValueMap& d, const char* key, Rect& out) {
    auto n = numbersIn(d.get(key).asString());
    if (n.size() != 4) return false;
    out = Rect(n[0], n[1], n[2], n[3]);
    return true;
}

bool readPair(const ValueMap& d, const char* key, float& a, float& b) {
    auto n = numbersIn(d.get(key).asString());
    if (n.size() != 2) return false;
    a = n[0];
    b = n[1];
    return true;
}

std::string withoutExtension(const std::string& name) {
    size_t slash = name.rfind('/');
    size_t dot = name.rfind('.');
    if (dot == std::string::npos || (slash != std::string::npos && dot < slash)) return name;
    return name.substr(0, dot);
}

// What readFrame() gathers from one dict, whatever the format's key names, before a frame is made
// of it. The rectangle keeps its upright size even when rotated is set.
struct FrameGeometry {
    Rect rect;
    bool rotated = false;
    Vec2 offset;
    Size original;
    bool hasAnchor = false;
    Vec2 anchor;
};

// Reads one frame dict of the given format; false names the missing key in `error`.
bool readFrame(int format, const ValueMap& d, FrameGeometry& g, std::string& error) {
    if (format == 0) {
        g.rect = Rect(d.get("x").asFloat(), d.get("y").asFloat(), d.get("width").asFloat(),
                      d.get("height").asFloat());
        g.offset = Vec2(d.get("offsetX").asFloat(), d.get("offsetY").asFloat());
        g.original = Size(d.get("originalWidth").asFloat(), d.get("originalHeight").asFloat());
        // Written as not greater than zero so that NaN is caught as well; the frame then counts as
        // untrimmed.
        if (!(g.original.width > 0) || !(g.original.height > 0)) g.original = g.rect.size;
        if (!std::isfinite(g.offset.x) || !std::isfinite(g.offset.y)) g.offset = Vec2::ZERO;
        return true;
    }
    const bool v3 = format == 3;
    // Formats 1 and 2 share one set of key names and 3 has its own. The rectangle is the only key
    // a frame can't do without here; the rest fall back to defaults.
    if (!readRect(d, v3 ? "textureRect" : "frame", g.rect)) {
        error = v3 ? "textureRect" : "frame";
        return false;
    }
    g.rotated = d.get(v3 ? "textureRotated" : "rotated").asBool();
    float ox = 0, oy = 0;
    // An offset that is missing, malformed or not finite becomes zero, which centres the trimmed
    // pixels in the original.
    if (!readPair(d, v3 ? "spriteOffset" : "offset", ox, oy) || !std::isfinite(ox) || !std::isfinite(oy))
        ox = oy = 0;
    g.offset = Vec2(ox, oy);
    float sw = 0, sh = 0;
    if (!readPair(d, v3 ? "spriteSourceSize" : "sourceSize", sw, sh) || !(sw > 0) || !(sh > 0) ||
        !std::isfinite(sw) || !std::isfinite(sh)) {
        sw = g.rect.size.width;
        sh = g.rect.size.height;
    }
    g.original = Size(sw, sh);
    float ax = 0, ay = 0;
    if (v3 && readPair(d, "anchor", ax, ay) && std::isfinite(ax) && std::isfinite(ay)) {
        g.hasAnchor = true;
        g.anchor = Vec2(ax, ay);
    }
    return true;
}

} // namespace

SpriteFrameCache* SpriteFrameCache::getInstance() {
    static SpriteFrameCache instance;
    return &instance;
}

SpriteFrameCache::SpriteFrameCache() = default;
SpriteFrameCache::~SpriteFrameCache() = default;

bool SpriteFrameCache::addSpriteFramesWithFile(const std::string& plist) {
    ValueMap dict;
    if (!codec::plistReadDictFile(plist, dict)) return false;
    const ValueMap& meta = dict.get("metadata").asValueMap();
    // Three sources in turn: the two metadata keys, then the plist's own name, so that hud.plist
    // with neither key looks for hud.png.
    std::string textureName = meta.get("textureFileName").asString();
    if (textureName.empty()) textureName = meta.get("realTextureFileName").asString();
    if (textureName.empty()) {
        textureName = withoutExtension(FileUtils::baseName(plist)) + ".png";
    }
    std::string plistPath = FileUtils::getInstance()->fullPathForFilename(plist);
    std::string texturePath = FileUtils::folderOf(plistPath) + textureName;
    Texture2D* texture = nullptr;
    if (FileUtils::getInstance()->isFileExist(texturePath)) {
        texture = TextureCache::getInstance()->addImage(texturePath);
    } else {
        // Not next to the atlas: maybe somewhere on the search paths.
        texture = TextureCache::getInstance()->addImage(textureName);
    }
    if (!texture) return false; // the texture cache has named the file and the fault
    return addFrames(plist, dict, texture);
}

bool SpriteFrameCache::addSpriteFramesWithFile(const std::string& plist, Texture2D* texture) {
    // The load that gave none has said why; a second line would tell the same fault twice.
    if (!texture) return false;
    ValueMap dict;
    if (!codec::plistReadDictFile(plist, dict)) return false;
    return addFrames(plist, dict, texture);
}

bool SpriteFrameCache::addSpriteFramesWithFile(const std::string& plist, const std::string& textureFile) {
    return addSpriteFramesWithFile(plist, TextureCache::getInstance()->addImage(textureFile));
}

// Shared end of the loads; the texture must not be null. Bad frames are left out and the rest
// still load, so the result is true even when some, or all, were skipped.
bool SpriteFrameCache::addFrames(const std::string& plist, const ValueMap& dict, Texture2D* texture) {
    const Value& framesValue = dict.get("frames");
    if (framesValue.getType() != Value::Type::Map) {
        QE_LOG("frames", "atlas %s: no frames dict", plist.c_str());
        return false;
    }
    const ValueMap& meta = dict.get("metadata").asValueMap();
    int format = meta.has("format") ? meta.get("format").asInt() : 0;
    if (format < 0 || format > 3) {
        QE_LOG("frames", "atlas %s: unsupported format %d", plist.c_str(), format);
        return false;
    }
    const float texW = static_cast<float>(texture->getPixelsWide());
    const float texH = static_cast<float>(texture->getPixelsHigh());
    // The list is opened only after the checks above, so a refused atlas leaves its earlier record
    // as it was. The full path is the key, so removal must be given a name that resolves to the
    // same file. Clearing keeps a second load from listing names twice.
    std::vector<std::string>& names = namesByFile_[FileUtils::getInstance()->fullPathForFilename(plist)];
    names.clear();
    int skipped = 0;
    std::string firstSkipped;
    for (const auto& entry : framesValue.asValueMap()) {
        const std::string& name = entry.first;
        const ValueMap& d = entry.second.asValueMap();
        FrameGeometry g;
        std::string missing;
        bool ok = readFrame(format, d, g, missing);
        // A rotated frame covers h x w pixels of the texture.
        float spanW = g.rotated ? g.rect.size.height : g.rect.size.width;
        // For a rotated 60x20 frame the spans are 20 wide and 60 high, so at the corner of a 32x64
        // texture it fits, though upright it would not.
        float spanH = g.rotated ? g.rect.size.width : g.rect.size.height;
        // Asked the positive way round, so that NaN, which fails every comparison, fails it too.
        bool inside = g.rect.origin.x >= 0 && g.rect.origin.y >= 0 && g.rect.size.width > 0 &&
                      g.rect.size.height > 0 && g.rect.origin.x + spanW <= texW &&
                      g.rect.origin.y + spanH <= texH;
        if (ok && !inside) {
            ok = false;
            missing = "a rectangle inside the texture";
        }
        if (!ok) {
            if (skipped++ == 0) firstSkipped = name + " (needs " + missing + ")";
            continue;
        }
        SpriteFrame* frame = SpriteFrame::createWithTexture(texture, g.rect, g.rotated, g.offset, g.original);
        if (g.hasAnchor) frame->setAnchorPoint(g.anchor);
        frame->setName(name);
        frames_.insert(name, frame);
        names.push_back(name);
        if (format == 3) {
            for (const Value& alias : d.get("aliases").asValueVector()) {
                std::string aliasName = alias.asString();
                if (aliasName.empty()) continue;
                // Aliases point to the same frame object, whose own name stays the main one; each
                // is a separate entry and so counts in getSpriteFrameCount().
                frames_.insert(aliasName, frame);
                names.push_back(aliasName);
            }
        }
    }
    if (skipped > 0) {
        QE_LOG("frames", "atlas %s: %d bad frame(s) skipped, first %s", plist.c_str(), skipped,
               firstSkipped.c_str());
    }
    return true;
}

void SpriteFrameCache::addSpriteFrame(SpriteFrame* frame, const std::string& name) {
    if (!frame || name.empty()) return;
    if (frame->getName().empty()) frame->setName(name);
    frames_.insert(name, frame);
}

SpriteFrame* SpriteFrameCache::getSpriteFrameByName(const std::string& name) const {
    return frames_.at(name);
}

void SpriteFrameCache::removeSpriteFrameByName(const std::string& name) {
    frames_.erase(name);
}

void SpriteFrameCache::removeSpriteFramesFromFile(const std::string& plist) {
    auto it = namesByFile_.find(FileUtils::getInstance()->fullPathForFilename(plist));
    if (it == namesByFile_.end()) return;
    for (const std::string& name : it->second)
        frames_.erase(name);
    namesByFile_.erase(it);
}

std::vector<std::string> SpriteFrameCache::getSpriteFrameNamesFromFile(const std::string& plist) const {
    auto it = namesByFile_.find(FileUtils::getInstance()->fullPathForFilename(plist));
    return it == namesByFile_.end() ? std::vector<std::string>() : it->second;
}

void SpriteFrameCache::removeUnusedSpriteFrames() {
    // An aliased frame sits in the cache under several names: each entry is one reference.
    std::unordered_map<SpriteFrame*, unsigned> entries;
    for (const auto& kv : frames_)
        ++entries[kv.second];
    // Goes over the keys, since erasing would upset a walk over the map itself. A frame whose
    // count is no higher than its number of entries has no outside holder. With two names and a
    // count of 2, the first erase leaves 1, still not above the recorded 2, so the second name
    // goes too.
    for (const std::string& name : frames_.keys()) {
        SpriteFrame* frame = frames_.at(name);
        if (frame && frame->getReferenceCount() <= entries[frame]) frames_.erase(name);
    }
}

void SpriteFrameCache::removeSpriteFrames() {
    frames_.clear();
    namesByFile_.clear();
}

} // namespace qe
