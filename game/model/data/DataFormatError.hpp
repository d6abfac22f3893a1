#pragma once
#include "engine/base/Error.hpp"

#include <string>

namespace zem::quellar::model::data {

// A JSON text that cannot be read as a data record. Field() is the path of the offending member
// ("Levels[3].Allies[0].Position"), empty for the document itself; the message starts with it.
class DataFormatError : public engine::Error {
public:
    DataFormatError(std::string field, const std::string& problem);

    const std::string& Field() const noexcept { return _field; }
    // The problem without the field path.
    const std::string& Problem() const noexcept { return _problem; }

private:
    std::string _field;
    std::string _problem;
};

} // namespace zem::quellar::model::data
