/*
 * Pulls the gameplay model, the bubble and the remote model from the scene's container and feeds
 * chosen values into one running accumulator. Typed helpers reduce each value to bytes, and every
 * byte depends on the hash so far, so the order of the calls is part of the result. Adding,
 * dropping or reordering a call changes the number, and hashes from before and after such a change
 * can't be compared.
 */
#include "game/view/gameplay/GamePlayStateHash.hpp"

#include "engine/di/Context.hpp"
#include "engine/physics/Rigidbody.hpp"
#include "engine/runtime/GameObject.hpp"
#include "engine/runtime/Scene.hpp"
#include "engine/runtime/Transform.hpp"
#include "game/model/remote/RemoteDataModel.hpp"
#include "game/model/scene/GamePlayModel.hpp"
#include "game/view/gameplay/hud/GamePlayView.hpp"
#include "game/view/gameplay/world/BubbleFacade.hpp"

#include <fmt/format.h>

#include <cstring>
#include <string_view>

namespace zem::quellar::view {

namespace {

// FNV-1a, 64 bits: simple, stable across builds and machines.
class Fnv {
public:
    // The XOR comes before the multiply, which is what makes this the 1a variant; swapping them
    // gives different hashes. The unsigned product wraps modulo 2^64 by definition, and a size of
    // zero leaves the hash as it was.
    void Bytes(const void* data, std::size_t size) {
        const auto* bytes = static_cast<const unsigned char*>(data);
        for (std::size_t i = 0; i < size; ++i) {
            _hash ^= bytes[i];
            _hash *= 1099511628211ull;
        }
    }
    void Float(float value) {
        // -0 and 0 are the same state.
        if (value == 0.0f) value = 0.0f;
        std::uint32_t bits = 0;
        // Copying the bits keeps every difference, however small, where a cast to an integer would
        // turn 1.2 and 1.4 both into 1.
        std::memcpy(&bits, &value, sizeof bits);
        Bytes(&bits, sizeof bits);
    }
    void Int(std::int64_t value) { Bytes(&value, sizeof value); }
    // The length goes in first to mark where a text ends: without it, "ab" then "c" would hash
    // like "a" then "bc".
    void Text(std::string_view text) {
        Int(static_cast<std::int64_t>(text.size()));
        Bytes(text.data(), text.size());
    }
    std::uint64_t Value() const noexcept { return _hash; }

private:
    std::uint64_t _hash = 14695981039346656037ull;
};

} // namespace

std::uint64_t GamePlayStateHash::Compute(engine::Scene& gamePlayScene) {
    engine::di::DiContainer& container = gamePlayScene.Context().Container();
    auto* model = container.TryResolve<model::scene::GamePlayModel>();
    auto* bubble = container.TryResolve<BubbleFacade>();
    auto* remote = container.TryResolve<model::remote::RemoteDataModel>();
    if (model == nullptr || bubble == nullptr || remote == nullptr) return 0;

    Fnv hash;
    const model::data::LevelDataPtr level = remote->CurrentLevel.Value();
    hash.Text(level != nullptr ? std::string_view(level->Id) : std::string_view());
    hash.Int(static_cast<std::int64_t>(model->GamePlayState.Value()));
    hash.Float(model->CurrentHealth.Value());
    hash.Int(static_cast<std::int64_t>(model->CurrentBubbleElement.Value()));
    const glm::vec3 position = bubble->Transform().Position();
    hash.Float(position.x);
    hash.Float(position.y);
    // Without a body no velocity is hashed at all, so that state differs from a body at rest,
    // which adds two zeros.
    if (bubble->BubbleBody != nullptr) {
        const glm::vec3 velocity = bubble->BubbleBody->Velocity();
        hash.Float(velocity.x);
        hash.Float(velocity.y);
    }
    // The view is optional, unlike the three objects above: without it the hash simply ends here
    // and is still returned.
    if (auto* view = container.TryResolve<GamePlayView>()) {
        if (view->Dark != nullptr) hash.Float(view->Dark->Position().y);
        if (view->EnvironmentRoot != nullptr) {
            const engine::Transform& root = *view->EnvironmentRoot;
            for (std::size_t i = 0; i < root.ChildCount(); ++i) {
                const engine::Transform& child = root.GetChild(i);
                const engine::GameObject& object = child.GameObject();
                // A hidden child adds nothing, not even a marker, so hiding an object and removing
                // it give the same hash.
                if (!object.ActiveSelf()) continue;
                hash.Text(object.Name());
                hash.Float(child.Position().x);
                hash.Float(child.Position().y);
            }
        }
    }
    return hash.Value();
}

std::string GamePlayStateHash::Hex(std::uint64_t hash) {
    // Zero padding keeps the width fixed, so 255 becomes 00000000000000ff.
    return fmt::format("{:016x}", hash);
}

} // namespace zem::quellar::view
