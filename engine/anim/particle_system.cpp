/*
 * Steps a pool of short-lived particles once per update and draws them as sprites or plain
 * squares. Each step first ages, moves and drops the live particles, then works out from the run's
 * clock how many new ones are due, from timed bursts and from a steady rate. Drawing changes
 * nothing in the pool; it derives each particle's colour from its age. Two flags keep the end of a
 * run apart: emission stops first, while the run counts as playing until the pool is empty.
 */
#include "engine/anim/particle_system.h"

#include <algorithm>
#include <cmath>

#include "engine/core/engine.h"
#include "engine/core/random.h"
#include "engine/platform/quality.h"
#include "engine/render/draw_context.h"
#include "engine/render/quad.h"
#include "engine/render/sprite_renderer.h"

namespace eng {

ENG_COMPONENT(ParticleSystem);

void ParticleSystem::describe(Describe<ParticleSystem>& d) {
    d.base<Renderer>()
        .field("playOnAwake", &ParticleSystem::playOnAwake)
        .field("duration", &ParticleSystem::duration)
        .field("looping", &ParticleSystem::looping)
        .field("rateOverTime", &ParticleSystem::rateOverTime)
        .field("bursts", &ParticleSystem::bursts)
        .field("startLifetime", &ParticleSystem::startLifetime)
        .field("startSpeed", &ParticleSystem::startSpeed)
        .field("startSize", &ParticleSystem::startSize)
        .field("startColor", &ParticleSystem::startColor)
        .field("endColor", &ParticleSystem::endColor)
        .field("gravity", &ParticleSystem::gravity)
        .field("spreadDegrees", &ParticleSystem::spreadDegrees)
        .field("maxParticles", &ParticleSystem::maxParticles)
        .field("sprite", &ParticleSystem::sprite);
}

// Room for the most particles alive at once, so that emitting allocates nothing: the bursts
// of the runs a particle's life spans and what the rate emits in one life.
void ParticleSystem::awake() {
    // With the default rate of 10 and lifetime of 1 and no bursts, this reserves 0 + 10 + 1 = 11;
    // the extra one covers the fraction carried between steps.
    double perRun = 0;
    for (const ParticleBurst& b : bursts) perRun += std::max(b.count, 0);
    const double runs =
        looping && duration > 0 ? std::ceil(std::max(startLifetime, 0.0f) / duration) + 1 : 1;
    const double peak = perRun * runs + std::ceil(std::max(rateOverTime * startLifetime, 0.0f)) + 1;
    particles_.reserve(static_cast<std::size_t>(std::min(peak, double(std::max(maxParticles, 0)))));
    if (playOnAwake) play();
}

void ParticleSystem::play() {
    // Resuming keeps the clock, the owed fraction and the next burst, so the run goes on where it
    // froze instead of starting again.
    if (paused_) {
        paused_ = false;
        return;
    }
    if (playing_) return;
    playing_ = emitting_ = true;
    time_ = 0;
    emitDebt_ = 0;
    nextBurst_ = 0;
}

void ParticleSystem::stop() {
    playing_ = emitting_ = paused_ = false;
}

void ParticleSystem::pause() {
    // An idle, empty effect must not become paused, or the next play() would only clear the flag
    // and start no run.
    if (playing_ || !particles_.empty()) paused_ = true;
}

void ParticleSystem::clear() {
    particles_.clear();
}

void ParticleSystem::update() {
    if (!paused_) simulate(eng::deltaTime());
}

void ParticleSystem::simulate(float dt) {
    for (Particle& p : particles_) {
        p.age += dt;
        // Velocity changes before position, so this step's gravity already affects this step's
        // movement.
        p.velocity.y -= gravity * dt;
        p.position += Vec3(p.velocity * dt);
    }
    std::erase_if(particles_, [](const Particle& p) { return p.age >= p.lifetime; });
    if (!emitting_) {
        // A run that ended stays "playing" until its last particle is gone.
        if (playing_ && particles_.empty() && time_ >= duration) playing_ = false;
        return;
    }
    const float before = time_;
    time_ += dt;
    // The scan stops at the first burst still ahead, so bursts must be listed in order of time.
    for (; nextBurst_ < bursts.size() && bursts[nextBurst_].time <= time_; ++nextBurst_)
        if (bursts[nextBurst_].time >= before) emit(bursts[nextBurst_].count);
    // A run that does not loop emits only up to its end: with duration 1, a step from 0.75 to 1.25
    // counts as 0.25 s.
    const float emitting = looping ? dt : std::max(0.0f, std::min(time_, duration) - before);
    emitDebt_ += rateOverTime * emitting;
    // Only whole particles are emitted and the rest is carried over: at rate 10 and steps of 0.25
    // s, 2.5 gives 2, then 0.5 + 2.5 gives 3. Particles refused by maxParticles are not owed
    // later.
    const int whole = static_cast<int>(emitDebt_);
    emitDebt_ -= static_cast<float>(whole);
    emit(whole);
    if (time_ >= duration) {
        if (looping) {
            time_ = std::fmod(time_, duration);
            nextBurst_ = 0;
        } else {
            emitting_ = false;
        }
    }
}

void ParticleSystem::emit(int count) {
    const Vec3 origin = transform().position();
    // Angles count from the x axis, so an unrotated object gets 90, straight up.
    const float up = transform().eulerAngles().z + 90;
    for (int i = 0; i < count && static_cast<int>(particles_.size()) < maxParticles; ++i) {
        const float angle = (up + (random().value() - 0.5f) * spreadDegrees) * DEG_TO_RAD;
        // The lifetime floor keeps draw() from dividing by zero.
        particles_.push_back({origin, Vec2{std::cos(angle), std::sin(angle)} * startSpeed, 0,
                              std::max(startLifetime, 1e-3f)});
    }
}

void ParticleSystem::draw(const DrawContext& ctx) {
    // The lowest graphics quality draws no particle effects (they still run, so effects
    // end and announce their end as ever).
    if (!platform::particleEffects()) return;
    const float half = startSize / 2;
    for (const Particle& p : particles_) {
        // Stays below 1, since simulate() drops particles that reach their lifetime.
        const float u = p.age / p.lifetime;
        const Color c{lerp(startColor.r, endColor.r, u), lerp(startColor.g, endColor.g, u),
                      lerp(startColor.b, endColor.b, u), lerp(startColor.a, endColor.a, u)};
        if (c.a <= 0) continue;
        const Quad q{ctx.toPixels(p.position + Vec3{-half, half, 0}),
                     ctx.toPixels(p.position + Vec3{half, half, 0}),
                     ctx.toPixels(p.position + Vec3{-half, -half, 0})};
        if (Sprite* s = sprite.get()) {
            const float height = q.bottomLeft.y - q.topLeft.y;
            // Without a texture the particle is left out of this frame; the square is only for
            // effects with no sprite.
            if (const TextureCache::Entry* tex =
                    SpriteRenderer::textureFor(*s, height, *ctx.textures))
                drawQuad(*ctx.draw, *tex, q, c);
        } else {
            fillRect(*ctx.draw,
                     {q.topLeft.x, q.topLeft.y, q.topRight.x - q.topLeft.x,
                      q.bottomLeft.y - q.topLeft.y},
                     c);
        }
    }
}

}  // namespace eng
