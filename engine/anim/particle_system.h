#pragma once
// A particle effect: particles emitted from the object's position at a rate and in
// bursts, flying out in a cone at a start speed, pulled by gravity, changing from a start
// to an end colour over their lifetime, drawn as the sprite (or as squares without one)
// on the renderer's sorting layer.
//
// States, as the games ask them: playing (emitting, or its run has not ended), paused
// (frozen), stopped (not emitting); alive while playing or while particles live. stop()
// ends the emission and lets the live particles finish; clear() removes them.

#include <vector>

#include "engine/core/kept_blocks.h"
#include "engine/core/math.h"
#include "engine/render/renderer.h"
#include "engine/render/sprite.h"

namespace eng {

struct ParticleBurst {
    float time = 0;  // seconds into the run
    int count = 10;
    static void describe(Describe<ParticleBurst>& d) {
        d.field("time", &ParticleBurst::time).field("count", &ParticleBurst::count);
    }
};

class ParticleSystem : public Renderer {
public:
    bool playOnAwake = true;
    float duration = 1;
    bool looping = false;
    float rateOverTime = 10;  // particles per second
    KeptVector<ParticleBurst> bursts;
    float startLifetime = 1;
    float startSpeed = 2;
    float startSize = 0.2f;  // world units
    Color startColor = Color::white();
    Color endColor = Color{1, 1, 1, 0};
    float gravity = 0;          // world units per second squared, downwards
    float spreadDegrees = 360;  // the cone around the object's up direction
    int maxParticles = 1000;
    Ref<Sprite> sprite;

    void play();
    void stop();
    void pause();
    void clear();

    bool isAlive() const { return playing_ || !particles_.empty(); }
    bool isPlaying() const { return playing_ && !paused_; }
    bool isPaused() const { return paused_; }
    bool isStopped() const { return !playing_ && !paused_; }
    int particleCount() const { return static_cast<int>(particles_.size()); }
    // Seconds into the current run.
    float time() const { return time_; }

    void draw(const DrawContext& ctx) override;

    static void describe(Describe<ParticleSystem>& d);

protected:
    void awake() override;
    void update() override;

private:
    struct Particle {
        Vec3 position;
        Vec2 velocity;
        float age = 0;
        float lifetime = 1;
    };

    void simulate(float dt);
    void emit(int count);

    KeptVector<Particle> particles_;
    float time_ = 0;
    float emitDebt_ = 0;
    std::size_t nextBurst_ = 0;
    bool emitting_ = false;
    bool playing_ = false;
    bool paused_ = false;
};

}  // namespace eng
