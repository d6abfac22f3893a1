#pragma once
// The error carried by rejected promises and thrown by engine code: a type name and a message.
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

protected:
    // Subclasses pass their own type name, usually engine::TypeName<Self>().
    Error(std::string typeName, std::string message);

private:
    friend std::shared_ptr<const Error> MakeNamedError(std::string typeName, std::string message);

    std::string _typeName;
    std::string _message;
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
