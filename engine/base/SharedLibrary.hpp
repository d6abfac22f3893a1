#pragma once
// SharedLibrary: opening a system library at first use instead of linking it, so its load cost
// (and everything it pulls in) is paid only by the runs that need it. The handle stays open for the
// run: callers keep threads and buffers that live in the library.
#include <mutex>
#include <string>

namespace engine {

struct SharedLibrary {
    // Opens `fileName`; on failure returns null and sets `error` to "cannot load <displayName>: <why>".
    static void* Open(const char* fileName, const char* displayName, std::string& error);

    // Looks up `name` into `function`; when it is missing, `missing` names it and the result is false.
    template <typename F>
    static bool Bind(void* library, const char* name, F& function, std::string& missing) {
        function = reinterpret_cast<F>(Lookup(library, name));
        if (function == nullptr) missing = name;
        return function != nullptr;
    }

    // The table of functions of one library, loaded once for the run by `load` (bool(TTable&,
    // std::string& failure): opens the library and binds the table, or says why not). Every call
    // answers as the first did: the table, or null with `error` set to the failure. Safe from any
    // thread. One call site per table type.
    template <typename TTable, typename FLoad>
    static const TTable* LoadOnce(std::string& error, FLoad load) {
        static TTable table;
        static std::string failure;
        static bool loaded = false;
        static std::once_flag once;
        std::call_once(once, [&load] { loaded = load(table, failure); });
        if (!loaded) {
            error = failure;
            return nullptr;
        }
        return &table;
    }

private:
    static void* Lookup(void* library, const char* name);
};

} // namespace engine
