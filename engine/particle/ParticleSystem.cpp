/*
 * Reads a particle emitter's settings and picture from a plist, then simulates its particles and
 * draws them as quads. create() seeds the random state, loads the file and schedules update(),
 * which each frame gives birth through emit(), then moves and retires the live particles that
 * draw() later shows. emit() rolls the variances once and stores rates per second in the particle,
 * so update() only adds them up, and a later change of the settings would not touch particles
 * already born. Births and rolls share one random state, so the order of the random11() calls is
 * part of the result for a given seed.
 */
#include "engine/particle/ParticleSystem.h"

#include <algorithm>
#include <cmath>

#include "engine/base/JsonWriter.h"
#include "engine/base/Log.h"
#include "engine/base/Value.h"
#include "engine/codec/Base64.h"
#include "engine/codec/Inflate.h"
#include "engine/codec/Plist.h"
#include "engine/platform/FileUtils.h"
#include "engine/render/Texture2D.h"
#include "engine/texture/Image.h"
#include "engine/texture/TextureCache.h"

namespace qe {
namespace {

// Shared by all systems: create() seeds each with gDefaultSeed plus the count so far, so making
// the same systems in the same order repeats their particles.
uint32_t gDefaultSeed = 0x2545F491u;
uint32_t gSystemsMade = 0;

constexpr float kPi = 3.14159265358979f;
float radians(float degrees) {
    return degrees * kPi / 180.0f;
}

// Only a null value gives the fallback; a 0 written in the file stays 0. That matters for keys
// whose fallback is not 0, such as duration and finishParticleSize.
float num(const ValueMap& d, const char* key, float fallback = 0.0f) {
    const Value& v = d.get(key);
    return v.isNull() ? fallback : v.asFloat();
}

float clamp01(float v) {
    if (!(v > 0.0f)) return 0.0f; // NaN too
    return v < 1.0f ? v : 1.0f;
}

// A file's number as an int in [lo, hi], without the undefined cast of a huge or NaN value.
int toInt(float v, int lo, int hi) {
    // The negated test also sends NaN to lo. For [0, 100000], NaN gives 0, 250000 gives 100000 and
    // 12.9 is cut to 12.
    if (!(v >= static_cast<float>(lo))) return lo;
    if (v >= static_cast<float>(hi)) return hi;
    return static_cast<int>(v);
}

// Spreads a seed so that neighbouring seeds give unrelated sequences (and never zero).
uint32_t mixSeed(uint32_t x) {
    x ^= x >> 16;
    x *= 0x7feb352du;
    x ^= x >> 15;
    x *= 0x846ca68bu;
    x ^= x >> 16;
    // Zero is the one state xorshift cannot leave: random11() would then return -1 for ever.
    return x ? x : 0x9e3779b9u;
}

// The length is compared first, so a buffer shorter than the signature is simply no match and is
// not read past its end.
bool startsWith(const std::vector<uint8_t>& b, std::initializer_list<uint8_t> sig) {
    if (b.size() < sig.size()) return false;
    size_t i = 0;
    for (uint8_t s : sig) {
        if (b[i++] != s) return false;
    }
    return true;
}

} // namespace

// Restarting the count makes the next systems use seed, seed + 1 and so on. Systems already made
// keep their own state.
void ParticleSystem::setDefaultSeed(uint32_t seed) {
    gDefaultSeed = seed;
    gSystemsMade = 0;
}

void ParticleSystem::setSeed(uint32_t seed) {
    rng_ = mixSeed(seed);
}

float ParticleSystem::random11() {
    // xorshift32: small, fast and the same on every platform.
    rng_ ^= rng_ << 13;
    rng_ ^= rng_ >> 17;
    rng_ ^= rng_ << 5;
    // The top 24 bits fit a float exactly, so the result lies in [-1, 1): a state of 0x80000000
    // gives 8388608 / 8388608 - 1 = 0, and the upper end 1 is never reached.
    return static_cast<float>(rng_ >> 8) / static_cast<float>(1u << 23) - 1.0f;
}

// Maps a pair of OpenGL blend factors to the nearest engine mode: (770, 1) is Additive, (774, 0)
// is Multiply. A pair that no test matches ends as Alpha.
BlendMode ParticleSystem::blendModeFor(int source, int destination) {
    constexpr int ZERO = 0, ONE = 1, SRC_COLOR = 768, SRC_ALPHA = 770, ONE_MINUS_SRC_ALPHA = 771,
                  DST_COLOR = 774;
    if (destination == ONE && (source == SRC_ALPHA || source == ONE)) return BlendMode::Additive;
    if ((source == DST_COLOR && destination == ZERO) || (source == ZERO && destination == SRC_COLOR))
        return BlendMode::Multiply;
    if (source == ONE && destination == ZERO) return BlendMode::None;
    // Straight alpha, and premultiplied alpha (1, 771): our textures are straight, so the
    // plain blend is the right one for both.
    (void)ONE_MINUS_SRC_ALPHA;
    return BlendMode::Alpha;
}

// A failed load still returns a node, with loaded_ false so that resetSystem() does nothing; null
// comes back only when Node::init() fails. The result is autoreleased, so the caller has to add it
// to a parent or retain it.
ParticleSystem* ParticleSystem::create(const std::string& plist) {
    auto* ps = new ParticleSystem();
    if (!ps->Node::init()) {
        delete ps;
        return nullptr;
    }
    ps->setSeed(gDefaultSeed + gSystemsMade++);
    ps->fileName_ = plist;
    ps->loaded_ = ps->initWithFile(plist);
    ps->setAnchorPoint(Vec2::ANCHOR_MIDDLE);
    ps->scheduleUpdate();
    ps->autorelease();
    return ps;
}

ParticleSystem::~ParticleSystem() {
    // Balances the retain in loadTexture().
    if (texture_) texture_->release();
}

// An unreadable file or an empty pool is a failure, a missing texture is not. Emission starts at
// once, without a separate start call.
bool ParticleSystem::initWithFile(const std::string& plist) {
    ValueMap d;
    if (!codec::plistReadDictFile(plist, d)) return false;
    readConfig(d);
    if (total_ <= 0) {
        QE_LOG("particle", "emitter %s: maxParticles is %d; nothing to emit", plist.c_str(), total_);
        return false;
    }
    if (!loadTexture(d, plist)) {
        QE_LOG("particle", "emitter %s: no texture; particles are drawn as squares", plist.c_str());
    }
    // update() tries no more births than there are free places, so the pool stays within total_
    // and never has to grow beyond this reservation.
    particles_.reserve(static_cast<size_t>(total_));
    active_ = true;
    return true;
}

void ParticleSystem::readConfig(const ValueMap& d) {
    total_ = toInt(num(d, "maxParticles"), 0, 100000);
    // A negative duration means no end: update() stops the system by time only when duration_ is 0
    // or more.
    duration_ = num(d, "duration", -1.0f);
    // Not a key of the usual particle files: this engine's own (see setOffscreenScale).
    offscreenScale_ = std::min(1.0f, std::max(0.0f, num(d, "offscreenScale", 1.0f)));
    // Zero, negative and NaN scales all arrive here as 0 and become 1, which turns offscreen
    // drawing off in draw().
    if (offscreenScale_ <= 0.0f) offscreenScale_ = 1.0f;
    mode_ = toInt(num(d, "emitterType"), 0, 1) == 1 ? Mode::Radius : Mode::Gravity;
    life_ = num(d, "particleLifespan");
    lifeVar_ = num(d, "particleLifespanVariance");
    angle_ = num(d, "angle");
    angleVar_ = num(d, "angleVariance");
    posVar_ = Vec2(num(d, "sourcePositionVariancex"), num(d, "sourcePositionVariancey"));
    startSize_ = num(d, "startParticleSize");
    startSizeVar_ = num(d, "startParticleSizeVariance");
    // -1 is a marker, not a size: emit() then keeps the particle at its start size.
    endSize_ = num(d, "finishParticleSize", -1.0f);
    endSizeVar_ = num(d, "finishParticleSizeVariance");
    startSpin_ = num(d, "rotationStart");
    startSpinVar_ = num(d, "rotationStartVariance");
    endSpin_ = num(d, "rotationEnd");
    endSpinVar_ = num(d, "rotationEndVariance");
    const char* channels[4] = {"Red", "Green", "Blue", "Alpha"};
    for (int i = 0; i < 4; ++i) {
        std::string c = channels[i];
        startColor_[i] = num(d, ("startColor" + c).c_str(), 1.0f);
        startColorVar_[i] = num(d, ("startColorVariance" + c).c_str());
        // Without a finish alpha the particles fade out, while the finish colours fall back to
        // full.
        endColor_[i] = num(d, ("finishColor" + c).c_str(), i == 3 ? 0.0f : 1.0f);
        endColorVar_[i] = num(d, ("finishColorVariance" + c).c_str());
    }
    gravity_ = Vec2(num(d, "gravityx"), num(d, "gravityy"));
    speed_ = num(d, "speed");
    speedVar_ = num(d, "speedVariance");
    radialAccel_ = num(d, "radialAcceleration");
    radialAccelVar_ = num(d, "radialAccelVariance");
    tangentialAccel_ = num(d, "tangentialAcceleration");
    tangentialAccelVar_ = num(d, "tangentialAccelVariance");
    // The start radius comes from maxRadius and the end radius from minRadius, so in Radius mode
    // particles normally travel inwards.
    startRadius_ = num(d, "maxRadius");
    startRadiusVar_ = num(d, "maxRadiusVariance");
    endRadius_ = num(d, "minRadius");
    endRadiusVar_ = num(d, "minRadiusVariance");
    rotatePerSecond_ = num(d, "rotatePerSecond");
    rotatePerSecondVar_ = num(d, "rotatePerSecondVariance");
    blend_ = blendModeFor(toInt(num(d, "blendFuncSource", 770), -1, 65535),
                          toInt(num(d, "blendFuncDestination", 771), -1, 65535));
    // With 200 particles, a lifespan of 4 and no rate, the rate becomes 50 per second. If the
    // lifespan is not positive either, the rate stays at or below 0 and update() makes no births.
    float rate = num(d, "emissionRate");
    // Files without a rate keep the pool full: one new particle per life's share.
    if (rate <= 0.0f && life_ > 0.0f) rate = static_cast<float>(total_) / life_;
    emissionRate_ = rate;
}

// Looks for the named file beside the plist, then under the name as given, and only then uses the
// picture embedded in the plist. On false texture_ is left unset and draw() fills plain squares.
bool ParticleSystem::loadTexture(const ValueMap& d, const std::string& plist) {
    TextureCache* cache = TextureCache::getInstance();
    FileUtils* fu = FileUtils::getInstance();
    std::string name = d.get("textureFileName").asString();
    Texture2D* texture = nullptr;
    if (!name.empty()) {
        std::string beside = fu->fullPathFromRelativeFile(name, plist);
        if (fu->isFileExist(beside)) {
            texture = cache->addImage(beside);
        } else if (fu->isFileExist(name)) {
            texture = cache->addImage(name);
        }
    }
    const std::string embedded = d.get("textureImageData").asString();
    if (!texture && !embedded.empty()) {
        // The key joins the plist's full path and the picture's name, so emitters of one file
        // share one decoded texture and equal names in different plists do not collide.
        std::string key = fu->fullPathForFilename(plist) + "#" + (name.empty() ? "embedded" : name);
        texture = cache->getTextureForKey(key);
        if (!texture) {
            std::vector<uint8_t> packed, bytes;
            std::string error;
            if (!codec::base64Decode(embedded, packed, error)) {
                QE_LOG("particle", "emitter %s: textureImageData: %s", plist.c_str(), error.c_str());
                return false;
            }
            // The data may be gzip (1f 8b) or zlib (78); anything else is taken to be the image
            // file itself, uncompressed.
            if (startsWith(packed, {0x1f, 0x8b}) || startsWith(packed, {0x78})) {
                if (!codec::inflateZlibOrGzip(packed.data(), packed.size(), bytes, error)) {
                    QE_LOG("particle", "emitter %s: textureImageData: %s", plist.c_str(), error.c_str());
                    return false;
                }
            } else {
                bytes.swap(packed);
            }
            // The two TIFF signatures, little-endian and big-endian.
            if (startsWith(bytes, {0x49, 0x49, 0x2a, 0x00}) || startsWith(bytes, {0x4d, 0x4d, 0x00, 0x2a})) {
                QE_LOG("particle", "emitter %s: embedded TIFF textures are not supported (embed a PNG)",
                       plist.c_str());
                return false;
            }
            Image image;
            if (!image.initWithData(bytes.data(), bytes.size(), error)) {
                QE_LOG("particle", "emitter %s: textureImageData: %s", plist.c_str(), error.c_str());
                return false;
            }
            texture = cache->addImage(image, key);
        }
    }
    if (!texture) return false;
    texture->retain();
    texture_ = texture;
    return true;
}

// Adds one particle, or none when its rolled life is not positive. Leaving early also keeps the
// divisions by p.life below from dividing by zero.
void ParticleSystem::emit() {
    Particle p{};
    p.life = std::max(0.0f, life_ + lifeVar_ * random11());
    if (p.life <= 0.0f) return;
    // Positions are in the node's own space and draw() puts them through its transform, so live
    // particles move along with the emitter.
    p.pos = Vec2(posVar_.x * random11(), posVar_.y * random11());
    float start[4], end[4];
    for (int i = 0; i < 4; ++i)
        start[i] = clamp01(startColor_[i] + startColorVar_[i] * random11());
    for (int i = 0; i < 4; ++i)
        end[i] = clamp01(endColor_[i] + endColorVar_[i] * random11());
    p.r = start[0], p.g = start[1], p.b = start[2], p.a = start[3];
    // Change per second over the whole life: alpha from 1 to 0 in 2 seconds gives -0.5. Both ends
    // are clamped first, so the line runs between showable colours.
    p.dr = (end[0] - start[0]) / p.life;
    p.dg = (end[1] - start[1]) / p.life;
    p.db = (end[2] - start[2]) / p.life;
    p.da = (end[3] - start[3]) / p.life;
    p.size = std::max(0.0f, startSize_ + startSizeVar_ * random11());
    float endSize = endSize_ == -1.0f ? p.size : std::max(0.0f, endSize_ + endSizeVar_ * random11());
    p.dsize = (endSize - p.size) / p.life;
    p.rotation = startSpin_ + startSpinVar_ * random11();
    p.drotation = (endSpin_ + endSpinVar_ * random11() - p.rotation) / p.life;
    float a = radians(angle_ + angleVar_ * random11());
    if (mode_ == Mode::Gravity) {
        float speed = speed_ + speedVar_ * random11();
        p.dir = Vec2(std::cos(a), std::sin(a)) * speed;
        p.radialAccel = radialAccel_ + radialAccelVar_ * random11();
        p.tangentialAccel = tangentialAccel_ + tangentialAccelVar_ * random11();
    } else {
        p.radius = startRadius_ + startRadiusVar_ * random11();
        float endRadius = endRadius_ + endRadiusVar_ * random11();
        p.deltaRadius = (endRadius - p.radius) / p.life;
        p.angle = a;
        // Holds radians per second despite its name, because update() adds it to p.angle, which is
        // in radians.
        p.degreesPerSecond = radians(rotatePerSecond_ + rotatePerSecondVar_ * random11());
        // Replaces the position rolled above: in Radius mode the source variance has no effect,
        // though its two random numbers are still drawn.
        p.pos = Vec2(std::cos(a), std::sin(a)) * p.radius;
    }
    particles_.push_back(p);
}

void ParticleSystem::update(float dt) {
    if (dt <= 0.0f) return;
    if (active_ && emissionRate_ > 0.0f) {
        // At 50 per second the interval is 0.02: a frame of 0.05 from an empty counter makes two
        // births and carries 0.01 over.
        const float interval = 1.0f / emissionRate_;
        if (static_cast<int>(particles_.size()) < total_) emitCounter_ += dt;
        // Births are tried at most once per free place: particles that cannot be born (no
        // lifespan) at a huge or infinite rate would otherwise keep this loop going for ever.
        int tries = total_ - static_cast<int>(particles_.size());
        while (tries-- > 0 && emitCounter_ > interval) {
            emit();
            emitCounter_ -= interval;
        }
        // tries falls below 0 only when the free places ran out before the saved time did. The cut
        // to one interval drops that backlog.
        if (tries < 0) emitCounter_ = std::min(emitCounter_, interval);
        // A full pool does not save up particles for later bursts.
        if (static_cast<int>(particles_.size()) >= total_) emitCounter_ = 0.0f;
        elapsed_ += dt;
        // Only births end here; particles already alive play out their lives in the loop below.
        if (duration_ >= 0.0f && elapsed_ > duration_) stopSystem();
    }
    for (size_t i = 0; i < particles_.size();) {
        Particle& p = particles_[i];
        p.life -= dt;
        if (p.life <= 0.0f) {
            // The last particle fills the gap and i stays put, so the moved one is stepped in this
            // same pass. Removal is cheap but changes the drawing order.
            particles_[i] = particles_.back();
            particles_.pop_back();
            continue;
        }
        if (mode_ == Mode::Gravity) {
            Vec2 radial = p.pos.getNormalized();
            // The radial direction turned a quarter counter-clockwise: (1, 0) gives (0, 1).
            Vec2 tangential(-radial.y, radial.x);
            Vec2 accel = radial * p.radialAccel + tangential * p.tangentialAccel + gravity_;
            p.dir += accel * dt;
            p.pos += p.dir * dt;
        } else {
            p.angle += p.degreesPerSecond * dt;
            p.radius += p.deltaRadius * dt;
            p.pos = Vec2(std::cos(p.angle), std::sin(p.angle)) * p.radius;
        }
        p.r += p.dr * dt;
        p.g += p.dg * dt;
        p.b += p.db * dt;
        // Colour and alpha may run slightly past their end in the last step; draw() clamps them.
        p.a += p.da * dt;
        p.size = std::max(0.0f, p.size + p.dsize * dt);
        p.rotation += p.drotation * dt;
        ++i;
    }
    // Must stay the last statement: the parent may hold the last reference, and removal would then
    // destroy this object.
    if (autoRemove_ && !active_ && particles_.empty() && getParent()) removeFromParentAndCleanup(true);
}

void ParticleSystem::stopSystem() {
    active_ = false;
    elapsed_ = duration_;
    emitCounter_ = 0.0f;
}

// Starts again with an empty pool but does not reseed, so a second run differs from the first.
void ParticleSystem::resetSystem() {
    if (!loaded_) return;
    active_ = true;
    elapsed_ = 0.0f;
    emitCounter_ = 0.0f;
    particles_.clear();
}

void ParticleSystem::dumpFields(JsonWriter& writer) const {
    Node::dumpFields(writer);
    writer.field("file", fileName_);
    writer.field("particles", static_cast<int>(particles_.size()));
    writer.field("active", active_);
}

// Worked out on the first call and kept, since it walks every pixel of the texture. Later changes
// to the colours or the texture would not show in it.
Color3B ParticleSystem::meanColor() {
    if (meanKnown_) return mean_;
    meanKnown_ = true;
    // The puffs' colour where they show most: weighted by their alpha over a life, in which both
    // go in a straight line from start to finish.
    const float a0 = startColor_[3], a1 = endColor_[3];
    const float weight = a0 + (a1 - a0) * 0.5f;
    // The alpha-weighted mean moment of a life, from 0 to 1. Alpha from 1 to 0 gives weight 0.5
    // and t = (0.5 - 1/3) / 0.5 = 1/3, so the colour is taken a third of the way along; a steady
    // alpha gives 0.5.
    const float t = weight > 0.0f ? (a0 * 0.5f + (a1 - a0) / 3.0f) / weight : 0.5f;
    float picture[3] = {1.0f, 1.0f, 1.0f};
    if (texture_) {
        // The picture's own colour, weighted by its alpha.
        const std::vector<uint8_t> px = texture_->getPixels();
        double sum[3] = {0, 0, 0}, alpha = 0;
        for (size_t i = 0; i + 3 < px.size(); i += 4) {
            for (size_t k = 0; k < 3; ++k)
                sum[k] += static_cast<double>(px[i + k]) * px[i + 3];
            alpha += px[i + 3];
        }
        // A fully transparent or empty picture has no colour of its own and leaves white, which
        // changes nothing in the product below.
        if (alpha > 0)
            for (size_t k = 0; k < 3; ++k)
                picture[k] = static_cast<float>(sum[k] / alpha / 255.0);
    }
    auto channel = [&](int k) {
        const float c = clamp01(startColor_[k] + (endColor_[k] - startColor_[k]) * t) * picture[k];
        return static_cast<uint8_t>(std::lround(clamp01(c) * 255.0f));
    };
    mean_ = Color3B(channel(0), channel(1), channel(2));
    return mean_;
}

void ParticleSystem::draw(Renderer& renderer, const Affine& transform, uint8_t opacity,
                          const Color3B& color) {
    if (particles_.empty()) return;
    const Rect source = texture_ ? Rect(Vec2::ZERO, texture_->getContentSize()) : Rect();
    // Remembers whether beginOffscreen() accepted, so that endOffscreen() is called only to match
    // it.
    bool offscreen = false;
    if (offscreenScale_ < 1.0f && blend_ == BlendMode::Alpha) {
        const Color3B seen = meanColor();
        // Applies the node's tint in whole bytes: 200 under a tint of 128 gives 100.
        auto tinted = [](uint8_t v, uint8_t tint) { return static_cast<uint8_t>(v * tint / 255); };
        offscreen =
            renderer.beginOffscreen(offscreenScale_, Color4B(tinted(seen.r, color.r), tinted(seen.g, color.g),
                                                             tinted(seen.b, color.b), 0));
    }
    for (const Particle& p : particles_) {
        if (p.size <= 0.0f) continue;
        // The quad is centred on the particle, so a change of size grows or shrinks it evenly
        // around its position.
        Rect quad(p.pos.x - p.size * 0.5f, p.pos.y - p.size * 0.5f, p.size, p.size);
        auto channel = [](float v, uint8_t tint) {
            return static_cast<uint8_t>(std::lround(clamp01(v) * static_cast<float>(tint)));
        };
        Color3B c(channel(p.r, color.r), channel(p.g, color.g), channel(p.b, color.b));
        // The node's opacity scales the particle's alpha: 0.5 under an opacity of 128 gives 64. A
        // result of 0 is skipped, which saves the draw call.
        uint8_t a = channel(p.a, opacity);
        if (a == 0) continue;
        if (texture_) {
            renderer.drawTexture(texture_, source, 0u, transform, quad, c, a, blend_);
        } else {
            renderer.fillRect(transform, quad, Color4B(c, a), blend_);
        }
    }
    if (offscreen) renderer.endOffscreen();
}

} // namespace qe
