/*
 * Simulates particles on the CPU and draws them as quads facing the camera, with JSON readers and
 * writers for the settings groups. Each LateUpdate calls Simulate, which first moves, collides and
 * removes the existing particles, then emits new ones, then checks whether a one-shot run is over;
 * Draw only reads the resulting list. Play, Stop, Pause and Clear change flags, clocks and that
 * list, for the child systems too when asked. Particles are stored in world or local space
 * according to simulationSpace, so code that meets physics or the camera converts first.
 */
#include "engine/particles/ParticleSystem.h"

#include <algorithm>
#include <cmath>

#include "engine/core/GameObject.h"
#include "engine/core/Mathf.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Physics.h"
#include "engine/render/Camera.h"
#include "engine/render/DrawContext.h"
#include "engine/render/Material.h"
#include "engine/render/Sprite.h"
#include "engine/render/Texture.h"

namespace zv {

// Settings groups are objects in templates; keys left out keep their defaults.
namespace detail {
// Leaves `into` untouched when the key is absent, and keys that no reader asks for are passed over
// without an error.
template <class T>
void ReadKey(const Json& j, const char* key, T& into, FieldContext& c) {
    if (auto it = j.find(key); it != j.end()) FieldTraits<T>::Read(into, *it, c);
}
inline void RequireObject(const Json& j, const char* what) {
    if (!j.is_object()) throw FieldError(std::string("expected an object of ") + what + " settings");
}
}  // namespace detail

template <>
struct FieldTraits<ParticleShape> {
    static void Read(ParticleShape& v, const Json& j, FieldContext& c) {
        detail::RequireObject(j, "shape");
        if (auto it = j.find("type"); it != j.end()) {
            if (it->is_string()) {
                const std::string t = it->get<std::string>();
                if (t == "cone")
                    v.type = ParticleShapeType::Cone;
                else if (t == "sphere")
                    v.type = ParticleShapeType::Sphere;
                else if (t == "circle")
                    v.type = ParticleShapeType::Circle;
                else if (t == "point")
                    v.type = ParticleShapeType::Point;
                else
                    throw FieldError("unknown particle shape '" + t + "'");
            } else {
                FieldTraits<ParticleShapeType>::Read(v.type, *it, c);
            }
        }
        detail::ReadKey(j, "angle", v.angle, c);
        detail::ReadKey(j, "radius", v.radius, c);
        detail::ReadKey(j, "arc", v.arc, c);
        detail::ReadKey(j, "fromEdge", v.fromEdge, c);
    }
    static Json Write(const ParticleShape& v, FieldContext&) {
        static const char* kNames[] = {"cone", "sphere", "circle", "point"};
        // The names must follow the numeric order of the enum. The mask keeps the index within the
        // four entries.
        return {{"type", kNames[static_cast<int>(v.type) & 3]},
                {"angle", v.angle},
                {"radius", v.radius},
                {"arc", v.arc},
                {"fromEdge", v.fromEdge}};
    }
};

template <>
struct FieldTraits<ParticleBurst> {
    static void Read(ParticleBurst& v, const Json& j, FieldContext& c) {
        detail::RequireObject(j, "burst");
        detail::ReadKey(j, "time", v.time, c);
        detail::ReadKey(j, "count", v.count, c);
    }
    static Json Write(const ParticleBurst& v, FieldContext& c) {
        return {{"time", v.time}, {"count", FieldTraits<MinMax>::Write(v.count, c)}};
    }
};

template <>
struct FieldTraits<ParticleEmission> {
    static void Read(ParticleEmission& v, const Json& j, FieldContext& c) {
        detail::RequireObject(j, "emission");
        detail::ReadKey(j, "rateOverTime", v.rateOverTime, c);
        detail::ReadKey(j, "bursts", v.bursts, c);
    }
    static Json Write(const ParticleEmission& v, FieldContext& c) {
        return {{"rateOverTime", FieldTraits<MinMax>::Write(v.rateOverTime, c)},
                {"bursts", FieldTraits<std::vector<ParticleBurst>>::Write(v.bursts, c)}};
    }
};

template <>
struct FieldTraits<ParticleCollision> {
    static void Read(ParticleCollision& v, const Json& j, FieldContext& c) {
        detail::RequireObject(j, "collision");
        detail::ReadKey(j, "enabled", v.enabled, c);
        detail::ReadKey(j, "collidesWith", v.collidesWith, c);
        detail::ReadKey(j, "bounce", v.bounce, c);
        detail::ReadKey(j, "dampen", v.dampen, c);
        detail::ReadKey(j, "lifetimeLoss", v.lifetimeLoss, c);
        detail::ReadKey(j, "radiusScale", v.radiusScale, c);
        detail::ReadKey(j, "sendCollisionMessages", v.sendCollisionMessages, c);
    }
    static Json Write(const ParticleCollision& v, FieldContext&) {
        return {{"enabled", v.enabled},
                {"collidesWith", v.collidesWith},
                {"bounce", v.bounce},
                {"dampen", v.dampen},
                {"lifetimeLoss", v.lifetimeLoss},
                {"radiusScale", v.radiusScale},
                {"sendCollisionMessages", v.sendCollisionMessages}};
    }
};

namespace {

// Shared by all systems and stepped at each construction, so that systems built one after another
// start with different random sequences.
uint32_t g_nextSeed = 0x2545F491u;

// A point of the unit disc, evenly spread.
Vector2 InDisc(Rng& rng, bool edge, float arcDegrees) {
    const float a = rng.Range(0.0f, Mathf::Clamp(arcDegrees, 0.0f, 360.0f)) * Mathf::Deg2Rad;
    // Area grows with the square of the radius, so the root spreads the points evenly: a draw of
    // 0.25 gives radius 0.5, which encloses a quarter of the disc. Without it they would crowd the
    // centre.
    const float r = edge ? 1.0f : std::sqrt(rng.Value());
    return {std::cos(a) * r, std::sin(a) * r};
}

// Slices of a sphere of equal height have equal surface, so an even z and an even angle give an
// even spread over the unit sphere. For z = 0.6 the ring has radius 0.8.
Vector3 OnSphere(Rng& rng) {
    const float z = rng.Range(-1.0f, 1.0f);
    const float a = rng.Range(0.0f, 2.0f * Mathf::PI);
    const float r = std::sqrt(std::max(0.0f, 1.0f - z * z));
    return {std::cos(a) * r, std::sin(a) * r, z};
}

}  // namespace

ZV_REGISTER(ParticleSystem) {
    t.Field("duration", &ParticleSystem::duration)
        .Field("looping", &ParticleSystem::looping)
        .Field("playOnAwake", &ParticleSystem::playOnAwake)
        .Field("startDelay", &ParticleSystem::startDelay)
        .Field("startLifetime", &ParticleSystem::startLifetime)
        .Field("startSpeed", &ParticleSystem::startSpeed)
        .Field("startSize", &ParticleSystem::startSize)
        .Field("startRotation", &ParticleSystem::startRotation)
        .Field("startColor", &ParticleSystem::startColor)
        .Field("gravityModifier", &ParticleSystem::gravityModifier)
        .Field("simulationSpace", &ParticleSystem::simulationSpace)
        .Field("simulationSpeed", &ParticleSystem::simulationSpeed)
        .Field("useUnscaledTime", &ParticleSystem::useUnscaledTime)
        .Field("maxParticles", &ParticleSystem::maxParticles)
        .Field("randomSeed", &ParticleSystem::randomSeed)
        .Field("emission", &ParticleSystem::emission)
        .Field("shape", &ParticleSystem::shape)
        .Field("colorOverLifetime", &ParticleSystem::colorOverLifetime)
        .Field("sizeOverLifetime", &ParticleSystem::sizeOverLifetime)
        .Field("angularVelocity", &ParticleSystem::angularVelocity)
        .Field("drag", &ParticleSystem::drag)
        .Field("collision", &ParticleSystem::collision)
        .Field("sprite", &ParticleSystem::sprite)
        .Field("renderMode", &ParticleSystem::renderMode)
        .Field("lengthScale", &ParticleSystem::lengthScale)
        .Field("velocityScale", &ParticleSystem::velocityScale)
        .Method("Play", &ParticleSystem::PlayByName)
        .Method("Stop", &ParticleSystem::StopByName)
        .Method("Clear", &ParticleSystem::ClearByName)
        .Method("Emit", &ParticleSystem::Emit);
}

ParticleSystem::ParticleSystem() : _rng(static_cast<int32_t>(g_nextSeed)) {
    // Unsigned arithmetic wraps by definition here. The start value is fixed, so systems created
    // in the same order get the same seeds in every run.
    g_nextSeed = g_nextSeed * 1664525u + 1013904223u;
}

// Built on the first call and shared from then on. The dot is white, so the colours applied in
// Draw come through unchanged.
const std::shared_ptr<Texture>& ParticleSystem::DefaultTexture() {
    static const std::shared_ptr<Texture> dot = [] {
        constexpr int n = 32;
        auto t = Texture::Create(n, n, {255, 255, 255, 0});
        t->SetName("Particle");
        for (int y = 0; y < n; ++y) {
            for (int x = 0; x < n; ++x) {
                // Pixel centres mapped to -1..1, so the dot is symmetric: x = 0 gives -0.96875 and
                // x = 31 gives 0.96875.
                const float dx = (x + 0.5f) / n * 2 - 1, dy = (y + 0.5f) / n * 2 - 1;
                const float r = std::sqrt(dx * dx + dy * dy);
                // Solid in the middle, fading over the outer third.
                const float a = Mathf::Clamp01((1.0f - r) / 0.35f);
                // A smooth step softens both ends of the fade, and the added 0.5 rounds: a = 0.5
                // gives 127.5 + 0.5 = 128.
                t->SetPixel(x, y, {255, 255, 255, static_cast<uint8_t>(a * a * (3 - 2 * a) * 255 + 0.5f)});
            }
        }
        t->Apply();
        return t;
    }();
    return dot;
}

std::vector<ParticleSystem*> ParticleSystem::Family(bool withChildren) {
    if (!withChildren || !GetGameObject()) return {this};
    std::vector<ParticleSystem*> all = GetGameObject()->GetComponentsInChildren<ParticleSystem>(true);
    // This system first, then the ones below it.
    std::stable_partition(all.begin(), all.end(), [this](ParticleSystem* p) { return p == this; });
    return all;
}

// A paused system only resumes, keeping its clock, delay and emission debt; one already playing is
// left alone; any other starts from time 0. Particles left from an earlier run are not removed.
void ParticleSystem::Play(bool withChildren) {
    for (ParticleSystem* p : Family(withChildren)) {
        p->_autoPlayPending = false;
        if (p->_paused) {
            p->_paused = false;
            continue;
        }
        if (p->_playing) continue;
        p->_playing = true;
        p->_emitting = true;
        p->_time = 0.0f;
        p->_emitDebt = 0.0f;
        p->_delayLeft = std::max(0.0f, p->startDelay);
        // A non-zero seed replays the same sequence on each fresh start; with 0 the generator
        // simply carries on from where it was.
        if (p->randomSeed != 0) p->_rng.InitState(static_cast<int32_t>(p->randomSeed));
    }
}

// Without `clear`, the particles in flight live out their time, because Simulate moves them
// whether or not the system is playing. Dropping the pause is part of this: a paused system would
// hold them still.
void ParticleSystem::Stop(bool withChildren, bool clear) {
    for (ParticleSystem* p : Family(withChildren)) {
        p->_autoPlayPending = false;
        p->_playing = false;
        p->_emitting = false;
        p->_paused = false;
        p->_time = 0.0f;
        if (clear) p->_particles.clear();
    }
}

// Freezes everything in Simulate, including the ageing of particles, while Draw goes on showing
// them.
void ParticleSystem::Pause(bool withChildren) {
    for (ParticleSystem* p : Family(withChildren)) {
        p->_autoPlayPending = false;
        p->_paused = true;
    }
}

void ParticleSystem::Clear(bool withChildren) {
    for (ParticleSystem* p : Family(withChildren)) p->_particles.clear();
}

bool ParticleSystem::IsAlive(bool withChildren) const {
    // Particles count as well as the flag, since a stopped system may still have some in flight.
    auto alive = [](const ParticleSystem* p) { return p->_playing || !p->_particles.empty(); };
    if (!withChildren || !GetGameObject()) return alive(this);
    for (const ParticleSystem* p : GetGameObject()->GetComponentsInChildren<ParticleSystem>(true)) {
        if (alive(p)) return true;
    }
    return false;
}

// `count` is an upper limit: particles beyond maxParticles are dropped, not put off, and EmitOne
// adds none when the drawn lifetime is not positive. It works on a stopped system too.
void ParticleSystem::Emit(int count) {
    for (int i = 0; i < count && static_cast<int>(_particles.size()) < maxParticles; ++i) EmitOne();
}

// Picks a position and direction in the object's own space, with +z as forward, then draws the
// other start values and converts to world space if needed.
void ParticleSystem::EmitOne() {
    Vector3 position, direction{0, 0, 1};
    switch (shape.type) {
        case ParticleShapeType::Cone: {
            const Vector2 d = InDisc(_rng, shape.fromEdge, 360.0f);
            const float spread = Mathf::Clamp(shape.angle, 0.0f, 90.0f) * Mathf::Deg2Rad;
            position = {d.x * shape.radius, d.y * shape.radius, 0};
            // Particles further out lean further out, up to the cone's angle at its rim.
            direction =
                Vector3{d.x * std::sin(spread), d.y * std::sin(spread), std::cos(spread)}.Normalized();
            // At 90 degrees the forward part all but vanishes, so a point at the centre may have
            // no direction left.
            if (direction.SqrMagnitude() == 0) direction = {0, 0, 1};
            break;
        }
        case ParticleShapeType::Sphere: {
            direction = OnSphere(_rng);
            // Volume grows with the cube of the radius, so the cube root fills the ball evenly: a
            // draw of 0.125 gives radius 0.5.
            const float r = shape.fromEdge ? 1.0f : std::cbrt(_rng.Value());
            position = direction * (r * shape.radius);
            break;
        }
        case ParticleShapeType::Circle: {
            const Vector2 d = InDisc(_rng, shape.fromEdge, shape.arc);
            position = {d.x * shape.radius, d.y * shape.radius, 0};
            direction = Vector3{d.x, d.y, 0}.Normalized();
            // The very centre has no outward direction, so one is drawn from the same arc.
            if (direction.SqrMagnitude() == 0) {
                const float a = _rng.Range(0.0f, Mathf::Clamp(shape.arc, 0.0f, 360.0f)) * Mathf::Deg2Rad;
                direction = {std::cos(a), std::sin(a), 0};
            }
            break;
        }
        case ParticleShapeType::Point:
            break;
    }
    Particle p;
    // The order of these draws decides what a given randomSeed produces; moving one changes the
    // look of seeded effects.
    p.lifetime = startLifetime.Draw(_rng);
    const float speed = startSpeed.Draw(_rng);
    p.size = startSize.Draw(_rng);
    p.rotation = startRotation.Draw(_rng);
    p.angularVelocity = angularVelocity.Draw(_rng);
    p.color = startColor;
    // Written as a negation so that NaN is refused as well.
    if (!(p.lifetime > 0.0f)) return;
    if (simulationSpace == ParticleSimulationSpace::World) {
        const Transform* t = GetTransform();
        // The transform is applied once, at birth, so world-space particles stay behind when the
        // object moves; local ones follow it.
        p.position = t->TransformPoint(position);
        p.velocity = t->TransformDirection(direction) * speed;
    } else {
        p.position = position;
        p.velocity = direction * speed;
    }
    _particles.push_back(p);
}

void ParticleSystem::FireBursts(float from, float to) {
    for (const ParticleBurst& b : emission.bursts) {
        // The start is included and the end is not, so a burst at 0.5 fires once across the steps
        // 0.4 to 0.5 and 0.5 to 0.6. As windows are cut at the duration, a burst set at or after
        // it does not fire.
        if (b.time >= from && b.time < to) Emit(Mathf::RoundToInt(b.count.Draw(_rng)));
    }
}

// Splits the step at the ends of cycles and emits for each piece. With a looping duration of 1, a
// clock of 0.9 and a step of 0.3, it covers 0.9 to 1.0, then 0 to 0.2, and leaves the clock at
// 0.2.
void ParticleSystem::RunEmission(float dt) {
    if (!_emitting) return;
    if (_delayLeft > 0.0f) {
        // The delay uses up only its share of the step: with 0.1 left and a step of 0.25, emission
        // still runs for 0.15.
        const float used = std::min(_delayLeft, dt);
        _delayLeft -= used;
        dt -= used;
        if (dt <= 0.0f) return;
    }
    // Keeps a zero or negative duration from making cycles without length, which the loop and fmod
    // could not handle.
    const float d = std::max(1e-4f, duration);
    float from = _time, to = _time + dt;
    // The limit bounds the work when a step spans very many short cycles; what remains emits
    // nothing and only moves the clock.
    for (int pass = 0; pass < 64; ++pass) {
        const float end = std::min(to, d);
        const float rate = std::max(0.0f, emission.rateOverTime.Draw(_rng));
        _emitDebt += rate * (end - from);
        // Fractions are carried over, so slow rates are not lost. At 10 per second and steps of
        // 0.016 s the debt grows by 0.16, and the seventh step reaches 1.12, emits one and keeps
        // 0.12.
        const int n = static_cast<int>(std::floor(_emitDebt));
        _emitDebt -= static_cast<float>(n);
        // Bursts go before the steady rate, so they get the room first when maxParticles is nearly
        // reached.
        FireBursts(from, end);
        if (n > 0) Emit(n);
        if (to < d) {
            _time = to;
            return;
        }
        if (!looping) {
            _time = d;
            // Only emission ends here; _playing stays set until Simulate finds the last particle
            // gone.
            _emitting = false;
            return;
        }
        from = 0.0f;
        to -= d;
    }
    _time = std::fmod(to, d);
}

void ParticleSystem::MoveParticles(float dt) {
    if (_particles.empty()) return;  // most effects wait for their next burst
    const bool local = simulationSpace == ParticleSimulationSpace::Local;
    Vector3 gravity = Physics::Gravity() * gravityModifier;
    // Local particles need gravity in the object's axes, or it would turn with the object.
    if (local) gravity = GetTransform()->InverseTransformDirection(gravity);
    // Held at 0 so that strong drag stops a particle rather than reversing it: drag 80 with a step
    // of 0.02 would otherwise give -0.6.
    const float keep = std::max(0.0f, 1.0f - drag * dt);
    // Objects hit are collected and reported after the loop, because a handler may emit or clear
    // particles in this system and so change the list being walked.
    std::vector<Ref<GameObject>> struck;
    for (Particle& p : _particles) {
        p.age += dt;
        p.velocity += gravity * dt;
        if (drag > 0.0f) p.velocity *= keep;
        const Vector3 from = p.position;
        p.position += p.velocity * dt;
        p.rotation += p.angularVelocity * dt;
        if (collision.enabled) Collide(p, from, struck);
    }
    // Frame times add up in floating point: a particle this close to its end has ended.
    std::erase_if(_particles, [](const Particle& p) { return p.age >= p.lifetime - 1e-5f; });
    if (!struck.empty()) Report(struck);
}

// Casts a ray along the path of this step, so a fast particle cannot jump over a thin collider.
// Physics works in world space, so local values are converted on the way in and back on the way
// out.
void ParticleSystem::Collide(Particle& p, const Vector3& from, std::vector<Ref<GameObject>>& struck) {
    const bool local = simulationSpace == ParticleSimulationSpace::Local;
    const Transform* t = GetTransform();
    const Vector3 a = local ? t->TransformPoint(from) : from;
    const Vector3 b = local ? t->TransformPoint(p.position) : p.position;
    const Vector3 step = b - a;
    const float length = step.Magnitude();
    // A particle that has hardly moved gives no usable direction to divide out.
    if (length <= 1e-6f) return;
    const Vector3 dir = step / length;
    const float radius = std::max(0.0f, p.size * 0.5f * collision.radiusScale);
    RaycastHit hit;
    // The ray stands for a sphere, so it reaches one radius past the new position.
    if (!Physics::Raycast(a, dir, hit, length + radius, collision.collidesWith,
                          QueryTriggerInteraction::Ignore)) {
        return;
    }
    // Back on the near side of the surface, the speed into it turned round and lessened.
    const Vector3 n = hit.normal;
    Vector3 v = local ? t->TransformDirection(p.velocity) : p.velocity;
    const float into = Vector3::Dot(v, n);
    // Acts only on motion into the surface. With -4 along the normal and bounce 0.5 it adds 6,
    // leaving +2; with bounce 0 the particle slides along.
    if (into < 0.0f) v -= n * (into * (1.0f + Mathf::Clamp01(collision.bounce)));
    v *= 1.0f - Mathf::Clamp01(collision.dampen);
    // The small extra gap starts the next ray clear of the surface just hit.
    const Vector3 at = hit.point + n * (radius + 1e-3f);
    p.position = local ? t->InverseTransformPoint(at) : at;
    p.velocity = local ? t->InverseTransformDirection(v) : v;
    // A share of the whole lifetime, not of what is left; a loss of 1 gets the particle removed at
    // the end of this same step.
    p.age += Mathf::Clamp01(collision.lifetimeLoss) * p.lifetime;
    if (!collision.sendCollisionMessages || !hit.collider) return;
    GameObject* other = hit.collider->GetGameObject();
    // Compared by game object, so several colliders on one object lead to a single report.
    for (const Ref<GameObject>& s : struck) {
        if (s.Get() == other) return;
    }
    struck.emplace_back(other);
}

void ParticleSystem::Report(const std::vector<Ref<GameObject>>& struck) {
    // Each object struck in this update hears of it once, and so does this system's object.
    const Ref<GameObject> self(GetGameObject());
    for (const Ref<GameObject>& other : struck) {
        if (!self || !other) continue;
        for (Component* c : Live(self.Get())) c->OnParticleCollision(other.Get());
        // Tested again because the handlers just called may have destroyed either object.
        if (!other || !self) continue;
        for (Component* c : Live(other.Get())) c->OnParticleCollision(self.Get());
    }
}

// Copies the pointers out first, so a handler that adds components does not disturb the container
// while it is walked.
std::vector<Component*> ParticleSystem::Live(GameObject* go) {
    std::vector<Component*> out;
    for (const auto& c : go->Components()) {
        if (c && !c->IsDestroying() && c->IsActiveAndEnabled()) out.push_back(c.get());
    }
    return out;
}

void ParticleSystem::Simulate(float seconds) {
    if (_paused || !(seconds > 0.0f)) return;
    const float dt = seconds * std::max(0.0f, simulationSpeed);
    if (dt <= 0.0f) return;
    // Existing particles move before new ones are emitted, so those born in this step begin at age
    // 0 on their emission point.
    MoveParticles(dt);
    if (_playing) RunEmission(dt);
    // A one-shot system has finished when it emits no more and its particles are gone.
    if (_playing && !_emitting && _particles.empty()) _playing = false;
}

Vector3 ParticleSystem::WorldPosition(const Particle& p) const {
    return simulationSpace == ParticleSimulationSpace::World ? p.position
                                                             : GetTransform()->TransformPoint(p.position);
}

void ParticleSystem::OnEnable() {
    // Only notes the wish to start. The start waits for LateUpdate, so a Play, Stop or Pause call
    // made before then takes its place.
    if (playOnAwake) _autoPlayPending = true;
}

void ParticleSystem::LateUpdate() {
    if (_autoPlayPending) {
        _autoPlayPending = false;
        // Children are left out because each has its own playOnAwake.
        if (playOnAwake && !_playing) Play(false);
    }
    Simulate(useUnscaledTime ? Time::UnscaledDeltaTime() : Time::DeltaTime());
}

void ParticleSystem::OnDisable() {
    _autoPlayPending = false;
    // Clears the particles too, so enabling the object again does not bring back old ones.
    Stop(false, true);
}

void ParticleSystem::Draw(DrawContext& context) {
    if (_particles.empty()) return;
    const Texture* texture = DefaultTexture().get();
    Rect uv{0, 0, static_cast<float>(texture->Width()), static_cast<float>(texture->Height())};
    if (sprite && sprite->GetTexture()) {
        texture = sprite->GetTexture().get();
        uv = sprite->TextureRect();
    }
    const Material* m = sharedMaterial.get();
    const Color tint = m ? m->color : Color::White();
    const BlendMode blend = m ? m->blend : BlendMode::Alpha;
    const Transform* ct = context.GetCamera().GetTransform();
    const Vector3 right = ct->Right(), up = ct->Up();
    std::vector<WorldQuad> quads;
    quads.reserve(_particles.size());
    for (const Particle& p : _particles) {
        const float t = p.lifetime > 0 ? p.age / p.lifetime : 1.0f;
        const float size = p.size * sizeOverLifetime.Evaluate(t);
        // Skips sizes that are zero, negative or NaN.
        if (!(size > 0.0f)) continue;
        Color c = p.color * colorOverLifetime.Evaluate(t) * tint;
        const Vector3 centre = WorldPosition(p);
        Vector3 across, along;  // half extents of the quad in the world
        if (renderMode == ParticleRenderMode::Stretch) {
            Vector3 v = simulationSpace == ParticleSimulationSpace::World
                            ? p.velocity
                            : GetTransform()->TransformDirection(p.velocity);
            // Keeps only the motion across the camera's plane; a particle flying straight at the
            // viewer has none and falls back to `up`.
            Vector3 onScreen = right * Vector3::Dot(v, right) + up * Vector3::Dot(v, up);
            const float speed = onScreen.Magnitude();
            const Vector3 dir = speed > 1e-5f ? onScreen / speed : up;
            // The direction turned a quarter within the camera's plane: for `up` it gives `right`.
            const Vector3 side = right * Vector3::Dot(dir, up) - up * Vector3::Dot(dir, right);
            // Half the full length: size 0.2, lengthScale 2, speed 5 and velocityScale 0.1 make
            // 0.4 + 0.5 = 0.9, so 0.45 to each side of the centre.
            along = dir * (0.5f * (size * lengthScale + speed * velocityScale));
            across = side * (0.5f * size);
        } else {
            const float a = p.rotation * Mathf::Deg2Rad;
            const float cs = std::cos(a), sn = std::sin(a);
            // Turns both axes together, anticlockwise on screen for positive angles; at 90 degrees
            // `across` points along `up`.
            across = (right * cs + up * sn) * (0.5f * size);
            along = (up * cs - right * sn) * (0.5f * size);
        }
        // The corners run round the quad from the lower left, which for an unrotated one means
        // left to right and then up.
        quads.push_back({{centre - across - along, centre + across - along, centre + across + along,
                          centre - across + along},
                         c.ToColor32()});
    }
    context.DrawQuads(*texture, uv, quads, blend);
}

}  // namespace zv
