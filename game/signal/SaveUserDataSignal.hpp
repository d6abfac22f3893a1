#pragma once

namespace zem::quellar::installer {

// Asks for the live player record to be stored (declared in the project context, so saves work
// in every scene); bound to SaveUserDataCommand.
struct SaveUserDataSignal {};

} // namespace zem::quellar::installer
