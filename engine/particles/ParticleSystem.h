#pragma once
// Particles: born from a shape, they fly, fall, fade and shrink over their life, and are drawn
// through the render system as camera-facing (or stretched) quads of one picture.
//
// The system simulates once a frame on scaled time (or real time when asked), so the time
// scale slows and freezes effects with the rest of the game. Play, Stop, Pause and Clear act
// on the system and, unless told otherwise, on every particle system below it. A looping
// system emits until stopped; a one-shot system emits for `duration` and counts as playing
// until its last particle is gone. Stop ends emission and lets living particles finish.
// With `playOnAwake` a system starts playing at its first frame, so a component made with it
// can still switch that off (the effects registry does).
//
// The cone's axis, as on the platform the game's effects were designed on, is the object's
// +z; effects turn their object so that the cone points into the picture's plane.
#include <cstdint>
#include <memory>
#include <vector>

#include "engine/core/Color.h"
#include "engine/core/Random.h"
#include "engine/core/Ref.h"
#include "engine/core/Vector3.h"
#include "engine/particles/ColorGradient.h"
#include "engine/particles/LinearCurve.h"
#include "engine/particles/MinMax.h"
#include "engine/render/Renderer.h"

namespace zv {

class Sprite;
class Texture;

enum class ParticleShapeType { Cone = 0, Sphere = 1, Circle = 2, Point = 3 };
enum class ParticleSimulationSpace { Local = 0, World = 1 };
enum class ParticleRenderMode { Billboard = 0, Stretch = 1 };

// Where particles are born and which way they fly. In templates an object of these keys.
struct ParticleShape {
    ParticleShapeType type = ParticleShapeType::Cone;
    float angle = 25.0f;    // cone: spread from the axis, degrees
    float radius = 1.0f;    // cone base, sphere, circle
    float arc = 360.0f;     // circle: the part of the circle used, degrees from +x
    bool fromEdge = false;  // born on the rim (circle, sphere surface, cone base edge)
};

struct ParticleBurst {
    float time = 0.0f;
    MinMax count = 30.0f;
};

struct ParticleEmission {
    MinMax rateOverTime = 10.0f;  // particles per second while playing
    std::vector<ParticleBurst> bursts;
};

// Collisions of particles with the colliders of the world (triggers are passed through). When
// `sendCollisionMessages` is set, each object struck in an update hears OnParticleCollision
// once with this system's object, and this system's object once with each object struck.
struct ParticleCollision {
    bool enabled = false;
    int collidesWith = -1;      // layer mask
    float bounce = 0.5f;        // share of the speed along the surface normal kept, reflected
    float dampen = 0.0f;        // share of the speed lost at each hit
    float lifetimeLoss = 0.0f;  // share of the whole lifetime lost at each hit (1: dies)
    float radiusScale = 1.0f;   // particle radius for collisions, as a share of half its size
    bool sendCollisionMessages = true;
};

class ParticleSystem : public Renderer {
    ZV_COMPONENT(ParticleSystem, Renderer)
  public:
    struct Particle {
        Vector3 position;  // in the simulation space
        Vector3 velocity;
        Color color;
        float size = 1;
        float rotation = 0;         // degrees about the view axis
        float angularVelocity = 0;  // degrees per second
        float lifetime = 1;
        float age = 0;
    };

    ParticleSystem();

    // Main settings.
    float duration = 5.0f;
    bool looping = true;
    bool playOnAwake = true;
    float startDelay = 0.0f;
    MinMax startLifetime = 5.0f;
    MinMax startSpeed = 5.0f;
    MinMax startSize = 1.0f;
    MinMax startRotation = 0.0f;
    Color startColor = Color::White();
    // Share of the physics world's gravity that pulls the particles.
    float gravityModifier = 0.0f;
    ParticleSimulationSpace simulationSpace = ParticleSimulationSpace::Local;
    float simulationSpeed = 1.0f;
    bool useUnscaledTime = false;
    int maxParticles = 1000;
    // 0: a seed of its own, different for every system made.
    uint32_t randomSeed = 0;

    ParticleEmission emission;
    ParticleShape shape;
    ColorGradient colorOverLifetime;  // multiplies the start colour
    LinearCurve sizeOverLifetime;     // multiplies the start size
    MinMax angularVelocity = 0.0f;
    float drag = 0.0f;  // share of the speed lost per second
    ParticleCollision collision;

    // The picture of one particle; none: a soft round dot.
    std::shared_ptr<Sprite> sprite;
    ParticleRenderMode renderMode = ParticleRenderMode::Billboard;
    float lengthScale = 2.0f;    // stretch: length as a multiple of the size
    float velocityScale = 0.0f;  // stretch: extra length per unit of speed

    void Play(bool withChildren = true);
    void Stop(bool withChildren = true, bool clear = false);
    void Pause(bool withChildren = true);
    void Clear(bool withChildren = true);
    // Particles now, whether or not the system plays (children emit nothing).
    void Emit(int count);

    bool IsPlaying() const { return _playing && !_paused; }
    bool IsPaused() const { return _paused; }
    bool IsEmitting() const { return _playing && _emitting && !_paused; }
    bool IsStopped() const { return !_playing && _particles.empty(); }
    // Playing, or particles still alive.
    bool IsAlive(bool withChildren = true) const;
    int ParticleCount() const { return static_cast<int>(_particles.size()); }
    const std::vector<Particle>& Particles() const { return _particles; }
    // Seconds into the current pass of `duration`.
    float Time() const { return _time; }

    // Moves the system on by `seconds` (the frame does it with the frame's time).
    void Simulate(float seconds);
    // A particle's position in the world.
    Vector3 WorldPosition(const Particle& p) const;

    // The soft round dot drawn when a system names no sprite.
    static const std::shared_ptr<Texture>& DefaultTexture();

    void OnEnable() override;
    void LateUpdate() override;
    void OnDisable() override;
    void Draw(DrawContext& context) override;
    bool HasSomethingToDraw() const override { return !_particles.empty(); }

  private:
    void PlayByName() { Play(); }
    void StopByName() { Stop(); }
    void ClearByName() { Clear(); }
    std::vector<ParticleSystem*> Family(bool withChildren);
    void EmitOne();
    void RunEmission(float dt);
    void FireBursts(float from, float to);
    void MoveParticles(float dt);
    void Collide(Particle& p, const Vector3& from, std::vector<Ref<GameObject>>& struck);
    void Report(const std::vector<Ref<GameObject>>& struck);
    static std::vector<Component*> Live(GameObject* go);

    std::vector<Particle> _particles;
    Rng _rng;
    bool _playing = false;
    bool _paused = false;
    bool _emitting = false;
    bool _autoPlayPending = false;
    float _time = 0.0f;
    float _delayLeft = 0.0f;
    float _emitDebt = 0.0f;
};

}  // namespace zv
