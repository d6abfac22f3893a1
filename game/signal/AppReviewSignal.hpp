#pragma once

namespace zem::quellar::installer {

// Asks for the rating dialog (declared in the project context; fired leniently by advertising).
struct AppReviewSignal {};

} // namespace zem::quellar::installer
