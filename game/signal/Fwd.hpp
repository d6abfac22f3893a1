#pragma once
// Forward declarations of the classes of game/signal/ that other headers name by pointer or reference
// only; a header that needs no complete type includes this instead of the class's own header.

namespace zem::quellar::installer {

struct CreateUserDataSignal;
struct LoadStaticDataSignal;
struct LoadUserDataSignal;
struct SaveUserDataSignal;

} // namespace zem::quellar::installer
