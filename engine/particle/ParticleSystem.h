// A particle emitter read from an emitter property list (gravity or radial mode), running
// continuously from the moment it enters the scene until it is stopped or removed with
// clean-up.
//
// Particles live in the emitter's own space, so moving the emitter moves them all. The emitter
// is wherever its node is, (0, 0) until placed: a file's sourcePositionx/y only says where it
// sat in the designer's canvas, which means nothing on our screens, so it is not read. The
// random numbers come from a generator of the system's own, seeded from a process-wide seed
// and a count of systems made, so a run on a fixed clock looks the same every time.
// Particles are drawn unrotated; the files' spin values are read but not shown.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "engine/render/Renderer.h"
#include "engine/scene/Node.h"

namespace qe {

class Texture2D;
class ValueMap;

class ParticleSystem : public Node {
public:
    enum class Mode { Gravity, Radius };

    // A file that cannot be read logs one line and gives a system that emits nothing, so a
    // missing effect never takes a scene down with it.
    static ParticleSystem* create(const std::string& plist);
    ~ParticleSystem() override;

    // Sets the seed for systems made from now on and restarts their count.
    static void setDefaultSeed(uint32_t seed);
    // Restarts this system's own random sequence.
    void setSeed(uint32_t seed);

    // Stops emitting; living particles play out.
    void stopSystem();
    // Starts again from nothing.
    void resetSystem();
    bool isActive() const { return active_; }
    // Removes the emitter from its parent once it has stopped and its last particle died.
    void setAutoRemoveOnFinish(bool on) { autoRemove_ = on; }

    size_t getParticleCount() const { return particles_.size(); }
    int getTotalParticles() const { return total_; }
    Mode getEmitterMode() const { return mode_; }
    float getEmissionRate() const { return emissionRate_; }
    float getDuration() const { return duration_; }
    BlendMode getBlendMode() const { return blend_; }
    Texture2D* getTexture() const { return texture_; }
    bool isLoaded() const { return loaded_; }

    void update(float dt) override;
    void draw(Renderer& renderer, const Affine& transform, uint8_t opacity, const Color3B& color) override;
    const char* getTypeName() const override { return "ParticleSystem"; }
    void dumpFields(JsonWriter& writer) const override;

    // Below 1: drawn into an offscreen picture of the screen at this fraction of its size, and
    // that picture over the screen once (see Renderer::beginOffscreen): for wide soft puffs that
    // would otherwise blend many screens' worth of pixels a frame. The picture starts as the
    // puffs' mean colour, see-through, so that thin fog keeps its colour when it is stretched back.
    void setOffscreenScale(float factor) { offscreenScale_ = factor; }
    float getOffscreenScale() const { return offscreenScale_; }

    // Blend functions (GL enum numbers) to the renderer's modes.
    static BlendMode blendModeFor(int source, int destination);

private:
    ParticleSystem() = default;
    bool initWithFile(const std::string& plist);
    void readConfig(const ValueMap& d);
    bool loadTexture(const ValueMap& d, const std::string& plist);
    void emit();
    float random11();

    struct Particle {
        Vec2 pos;
        float r, g, b, a;
        float dr, dg, db, da;
        float size, dsize;
        float rotation, drotation;
        float life;
        // gravity mode
        Vec2 dir;
        float radialAccel, tangentialAccel;
        // radius mode
        float angle, degreesPerSecond, radius, deltaRadius;
    };

    std::string fileName_;
    bool loaded_ = false;
    bool active_ = false;
    bool autoRemove_ = false;
    Mode mode_ = Mode::Gravity;
    int total_ = 0;
    float duration_ = -1.0f;
    float elapsed_ = 0.0f;
    float emitCounter_ = 0.0f;
    float emissionRate_ = 0.0f;
    uint32_t rng_ = 1;

    float life_ = 0, lifeVar_ = 0;
    float angle_ = 0, angleVar_ = 0;
    Vec2 posVar_;
    float startSize_ = 0, startSizeVar_ = 0, endSize_ = 0, endSizeVar_ = 0;
    float startSpin_ = 0, startSpinVar_ = 0, endSpin_ = 0, endSpinVar_ = 0;
    float startColor_[4] = {1, 1, 1, 1}, startColorVar_[4] = {0, 0, 0, 0};
    float endColor_[4] = {1, 1, 1, 0}, endColorVar_[4] = {0, 0, 0, 0};
    // gravity mode
    Vec2 gravity_;
    float speed_ = 0, speedVar_ = 0;
    float radialAccel_ = 0, radialAccelVar_ = 0, tangentialAccel_ = 0, tangentialAccelVar_ = 0;
    // radius mode
    float startRadius_ = 0, startRadiusVar_ = 0, endRadius_ = 0, endRadiusVar_ = 0;
    float rotatePerSecond_ = 0, rotatePerSecondVar_ = 0;

    BlendMode blend_ = BlendMode::Alpha;
    float offscreenScale_ = 1.0f;
    // The colour the puffs show on the whole, for the offscreen picture's start.
    Color3B meanColor();
    bool meanKnown_ = false;
    Color3B mean_;
    Texture2D* texture_ = nullptr; // retained
    std::vector<Particle> particles_;
};

} // namespace qe
