/*
 * Reads particle recipes from text files and runs emitters that follow them. create() ties an
 * emitter to a shared recipe and a picture; once it enters the scene, update() runs every frame to
 * age, move and remove particles and then emit those that are due. draw() works out colour, size
 * and turn from each particle's age, so none of these is stored as it changes. Positions are in
 * the node's own space.
 */
#include "Platform/Render/Particles.h"

#include <cmath>
#include <limits>
#include <map>
#include <sstream>

#include "Platform/Base/Random.h"
#include "Platform/Render/Picture.h"
#include "Platform/Storage/Files.h"

namespace platform {

// The values here hold for settings that a file leaves out. Emitters of the same file share one
// recipe and only read it.
struct Particles::Recipe {
    struct Range {
        float lowest = 0;
        float highest = 0;
        float pick() const { return random::real(lowest, highest); }
    };

    std::string picture;
    float rate = 0, burst = 0, ring = 0, growth = 1, additive = 0, trail = 0;
    float duration = std::numeric_limits<float>::infinity();
    Range life{1, 1}, speed, angle{0, 360}, size{16, 16}, spin;
    Vec2 spread, gravity;
    // The same white with no alpha, so particles fade out unless the file says otherwise.
    Color from = kWhite, to = Color::hex(0xFFFFFF, 0);
};

namespace {

using Recipe = Particles::Recipe;

// Reads word by word, so line ends mean nothing and unknown words are passed over. A number that
// can't be read stops the stream, and the settings after it keep their defaults.
Recipe parse(const std::string& text) {
    Recipe r;
    const std::map<std::string, std::vector<float*>> numbers{
        {"rate", {&r.rate}},
        {"burst", {&r.burst}},
        {"ring", {&r.ring}},
        {"growth", {&r.growth}},
        {"additive", {&r.additive}},
        {"trail", {&r.trail}},
        {"duration", {&r.duration}},
        {"life", {&r.life.lowest, &r.life.highest}},
        {"speed", {&r.speed.lowest, &r.speed.highest}},
        {"angle", {&r.angle.lowest, &r.angle.highest}},
        {"size", {&r.size.lowest, &r.size.highest}},
        {"spin", {&r.spin.lowest, &r.spin.highest}},
        {"spread", {&r.spread.x, &r.spread.y}},
        {"gravity", {&r.gravity.x, &r.gravity.y}},
    };
    std::istringstream words(text);
    for (std::string key; words >> key;) {
        if (key == "picture") {
            words >> r.picture;
        } else if (std::uint32_t rgba = 0; (key == "from" || key == "to") && words >> std::hex >> rgba) {
            (key == "from" ? r.from : r.to) = Color::hex(rgba >> 8, rgba & 0xFF);
        } else if (const auto targets = numbers.find(key); targets != numbers.end()) {
            for (float* number : targets->second) words >> *number;
        }
    }
    return r;
}

// Recipes are kept for good, and a map never moves its entries, so the pointers in emitters stay
// valid. A missing file is not remembered and is looked for again next time.
const Recipe* loadRecipe(const std::string& file) {
    static auto& byFile = *new std::map<std::string, Recipe>;
    if (const auto found = byFile.find(file); found != byFile.end()) return &found->second;
    const auto text = files::readResource(file);
    return text ? &(byFile[file] = parse(*text)) : nullptr;
}

Color mix(Color from, Color to, float t) {
    const auto channel = [t](float a, float b) { return static_cast<std::uint8_t>(std::lerp(a, b, t)); };
    return {channel(from.r, to.r), channel(from.g, to.g), channel(from.b, to.b), channel(from.a, to.a)};
}

}  // namespace

// Also null when the recipe's picture can't be found. recipe_ must be set before restart(), which
// reads it.
Ref<Particles> Particles::create(const std::string& file) {
    const Recipe* recipe = loadRecipe(file);
    const Picture picture = recipe ? Picture::named(recipe->picture) : Picture{};
    if (!picture) return nullptr;
    const auto emitter = make<Particles>();
    emitter->recipe_ = recipe;
    emitter->texture_ = picture.texture;
    emitter->area_ = picture.area;
    emitter->restart();
    return emitter;
}

void Particles::restart() {
    particles_.clear();
    time_ = 0;
    // The burst is only owed here; the next update() lets it out.
    owed_ = recipe_->burst;
    emitting_ = true;
}

void Particles::onEnter() {
    // Taken on entering, so that a move made before then doesn't drag the first particles along.
    lastToParent_ = toParent();
    scheduleEveryFrame("particles", [this](float seconds) { update(seconds); });
}

// Direction serves both the start and the flight: with a ring of 50 and an angle of 90 a particle
// starts at (0, 50), before scatter, and flies straight up.
void Particles::emit() {
    const float angle = toRadians(recipe_->angle.pick());
    const Vec2 direction{std::cos(angle), std::sin(angle)};
    const Vec2 scatter{recipe_->spread.x * random::real(-1, 1), recipe_->spread.y * random::real(-1, 1)};
    particles_.push_back({direction * recipe_->ring + scatter, direction * recipe_->speed.pick(),
                          recipe_->size.pick(), recipe_->spin.pick(), recipe_->life.pick()});
}

void Particles::update(float seconds) {
    // Leads from the node's former space through the parent's to its present one. When the node
    // moves 10 to the right, a trailing particle's x drops by 10, which leaves it in place for the
    // parent. Velocities are not turned with it.
    const Transform stayBehind = recipe_->trail != 0 ? toParent().inverse() * lastToParent_ : Transform{};
    lastToParent_ = toParent();
    for (Particle& particle : particles_) {
        particle.age += seconds;
        particle.velocity += recipe_->gravity * seconds;
        particle.position = stayBehind.apply(particle.position) + particle.velocity * seconds;
    }
    std::erase_if(particles_, [](const Particle& particle) { return particle.age >= particle.life; });

    // Comes after the ageing, so particles already out live on when emission has ended.
    if (!emitting_) return;
    // The fraction is carried over: at a rate of 30 and frames of 0.02 seconds, 0.6 is owed, then
    // 1.2, which emits one and keeps 0.2.
    for (owed_ += recipe_->rate * seconds; owed_ >= 1; --owed_) emit();
    // The time is tested after emitting, so even a duration of 0 lets the burst out.
    emitting_ = (time_ += seconds) < recipe_->duration;
}

void Particles::draw(Renderer& renderer, const DrawState& state) {
    constexpr float kFadeInShare = 0.1f;
    quads_.clear();
    for (const Particle& particle : particles_) {
        const float t = particle.age / particle.life;
        Color color = mix(recipe_->from, recipe_->to, t);
        // Alpha rises from nothing over the first tenth of the life: at t = 0.05 it is half of the
        // mixed value.
        if (t < kFadeInShare) color.a = static_cast<std::uint8_t>(color.a * t / kFadeInShare);
        // With a size of 16 and a growth of 3 the side is 32 at half the life.
        const float side = particle.size * std::lerp(1.0f, recipe_->growth, t);
        const float turn = toRadians(particle.spin * particle.age);
        const float along = side * std::cos(turn), across = side * std::sin(turn);
        const Transform place{along, across, -across, along, particle.position.x, particle.position.y};
        // A unit square around the origin, which place then scales to the side, turns and moves to
        // the particle.
        Quad& quad = quads_.emplace_back(makeQuad({-kAnchorCenter, {1, 1}}, area_, color));
        for (Vertex& vertex : quad) vertex.position = place.apply(vertex.position);
    }
    renderer.draw({texture_, recipe_->additive != 0 ? Blend::Additive : Blend::Normal}, quads_, state,
                  color());
}

}  // namespace platform
