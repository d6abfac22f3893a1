#pragma once
// The error carried by rejected promises and thrown by engine code: a type name and a message.
#include <array>
#include <exception>
#include <memory>
#include <string>

namespace engine {

class Error : public std::exception {
public:
    // An error of type "engine::Error".
    explicit Error(std::string message);
    ~Error() override = default;

    // The error's type name, e.g. "engine::Error" or "zem::core::assets::PoolExceededFixedSizeException".
    const std::string& TypeName() const noexcept { return _typeName; }
    const std::string& Message() const noexcept { return _message; }
    // Type name + ": " + message.
    std::string FullText() const;
    const char* what() const noexcept override { return _message.c_str(); }
    // The call stack where the error was made, one "\n  at <frame>" per frame (so that it can be
    // appended to a message as it stands); empty when no frames could be taken.
    std::string StackTrace() const;

protected:
    // Subclasses pass their own type name, usually engine::TypeName<Self>().
    Error(std::string typeName, std::string message);

private:
    friend std::shared_ptr<const Error> MakeNamedError(std::string typeName, std::string message);

    void CaptureStack() noexcept;

    std::string _typeName;
    std::string _message;
    // Raw return addresses; symbolised only when StackTrace() is asked for.
    std::array<void*, 24> _frames{};
    int _frameCount = 0;
};

using ErrorPtr = std::shared_ptr<const Error>;

// An engine::Error with the message.
ErrorPtr MakeError(std::string message);
// An error with an explicit type name (for wrapping foreign exceptions).
ErrorPtr MakeNamedError(std::string typeName, std::string message);
// Wraps any caught exception. An engine::Error (or subclass) is kept as the very object thrown,
// so dynamic_pointer_cast to the subclass works; a std::exception becomes an error named after
// its dynamic type with its what(); anything else becomes "Unknown exception". A null pointer
// gives an error saying so.
ErrorPtr MakeError(std::exception_ptr exception);

} // namespace engine
