#pragma once
#include <string>

namespace zem::quellar::model::data {

// Base of the level records. An empty Id means "not set" (generated allies and hurdles have
// none); it is stored as JSON null.
struct ObjectData {
    std::string Id;

    bool operator==(const ObjectData&) const = default;
};

} // namespace zem::quellar::model::data
