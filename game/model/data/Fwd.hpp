#pragma once
// Forward declarations of the classes of game/model/data/ that other headers name by pointer or reference
// only; a header that needs no complete type includes this instead of the class's own header.

namespace zem::quellar::model::data {

struct UserData;

} // namespace zem::quellar::model::data

namespace zem::quellar::manager {

struct LevelMeta;

} // namespace zem::quellar::manager
