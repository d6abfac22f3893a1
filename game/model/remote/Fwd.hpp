#pragma once
// Forward declarations of the classes of game/model/remote/ that other headers name by pointer or reference
// only; a header that needs no complete type includes this instead of the class's own header.

namespace zem::quellar::model::remote {

class RemoteDataModel;

} // namespace zem::quellar::model::remote
