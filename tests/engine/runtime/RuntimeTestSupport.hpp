#pragma once
// Helpers shared by the runtime tests: a journal that components and hooks write to, and a
// component that records its lifecycle hooks.
#include "engine/runtime/GameObject.hpp"

#include <string>
#include <vector>

namespace engine::testing {

struct Journal {
    std::vector<std::string> Lines;
    void Add(std::string line) { Lines.push_back(std::move(line)); }
    void Clear() { Lines.clear(); }
    std::size_t CountOf(const std::string& line) const {
        std::size_t n = 0;
        for (const auto& l : Lines) n += l == line ? 1u : 0u;
        return n;
    }
};

// Records "<label>.<Hook>" for every lifecycle hook (Update and LateUpdate included).
class LifecycleRecorder : public Component {
public:
    LifecycleRecorder(Journal& journal, std::string label) : _journal(journal), _label(std::move(label)) {}
    void Awake() override { _journal.Add(_label + ".Awake"); }
    void OnEnable() override { _journal.Add(_label + ".OnEnable"); }
    void Start() override { _journal.Add(_label + ".Start"); }
    void Update() override { _journal.Add(_label + ".Update"); }
    void LateUpdate() override { _journal.Add(_label + ".LateUpdate"); }
    void OnDisable() override { _journal.Add(_label + ".OnDisable"); }
    void OnDestroy() override { _journal.Add(_label + ".OnDestroy"); }

private:
    Journal& _journal;
    std::string _label;
};

} // namespace engine::testing
