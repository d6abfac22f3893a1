#pragma once
#include "engine/base/Error.hpp"

#include <string>

namespace zem::quellar::content {

// An authored data file that is missing or malformed. The message reads
// "<file>: <field>: <problem>" (no field when the file as a whole is at fault).
class ContentError : public engine::Error {
public:
    ContentError(std::string file, std::string field, const std::string& problem);

    const std::string& File() const noexcept { return _file; }
    const std::string& Field() const noexcept { return _field; }

private:
    std::string _file;
    std::string _field;
};

} // namespace zem::quellar::content
