#pragma once
// Not used by the game yet: it has no skills. Kept as the record the planned skills are to use
// (ESkillType names them).
#include <string>

namespace zem::quellar::model::data {

// Description of one skill; part of the data model, not used by any operation yet.
struct SkillData {
    float Value = 0.0f;
    std::string ValueTitle;
    std::string Description;

    bool operator==(const SkillData&) const = default;
};

} // namespace zem::quellar::model::data
