#pragma once
// Forward declarations of the classes of game/model/ that other headers name by pointer or reference
// only; a header that needs no complete type includes this instead of the class's own header.

namespace zem::quellar::model {

class SaveStatusModel;
class StaticDataModel;

} // namespace zem::quellar::model

// The level generator sits with the models that use it; its namespace is the managers'.
namespace zem::quellar::manager {

class LevelCreator;

} // namespace zem::quellar::manager
