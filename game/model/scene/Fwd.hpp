#pragma once
// Forward declarations of the classes of game/model/scene/ that other headers name by pointer or reference
// only; a header that needs no complete type includes this instead of the class's own header.

namespace zem::quellar::model::scene {

class BootstrapModel;
class GamePlayModel;

} // namespace zem::quellar::model::scene
