#pragma once
#include "engine/base/Error.hpp"

#include <string>

namespace zem::quellar::command {

// A piece of data the game expected is not there (no stored player record, no authored metadata).
class FileNotFoundError : public engine::Error {
public:
    explicit FileNotFoundError(std::string message);
};

} // namespace zem::quellar::command
