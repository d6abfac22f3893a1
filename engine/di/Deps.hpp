#pragma once
// Deps<...>: how a class names the dependencies of its constructor, once, for the container.
//
//     class GamePlayModel {
//     public:
//         using Inject = engine::di::Deps<RemoteDataModel, SignalBus, AudioManager*>;
//         GamePlayModel(RemoteDataModel&, SignalBus&, AudioManager*);
//     };
//
// Each entry is one constructor parameter, in order:
//   `A` or `A&`      a required dependency, passed as A& (resolution fails with an error naming A);
//   `const A&`       the same, passed as const A&;
//   `A*`             an optional dependency, passed as A*, nullptr when nothing is bound.
// The container checks at compile time that the constructor accepts exactly these parameters.
//
// Components built by scenes are default-constructed by the runtime and get their dependencies
// through a `Construct` method instead; its parameters follow the same rules and are read from
// its signature, so nothing is named twice:
//
//     class BubbleFacade : public engine::Component {
//     public:
//         void Construct(GamePlayModel& model, engine::di::SignalBus& signals);
//     };
//
// `Construct` must not be overloaded. A class may have both (`Inject` for the constructor and a
// `Construct` called right after construction).

namespace engine::di {

template <typename... Ts>
struct Deps {};

} // namespace engine::di
