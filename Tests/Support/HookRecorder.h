#pragma once
#include <string>
#include <vector>

#include "Engine/Core/Component.h"

namespace TestSupport {

// A shared journal of lifecycle events: "name:Hook" entries in the order they happened.
struct HookJournal {
    std::vector<std::string> entries;
    void Add(const std::string& who, const char* hook) { entries.push_back(who + ":" + hook); }
    void Clear() { entries.clear(); }
};

// A component that records each of its hooks in a journal. Update hooks are recorded only when
// recordUpdates is set, to keep journals short.
class HookRecorder : public Engine::Component {
public:
    HookRecorder(HookJournal& j, std::string l, bool updates = false)
        : journal(&j), label(std::move(l)), recordUpdates(updates) {}

    HookJournal* journal;
    std::string label;
    bool recordUpdates;

protected:
    void OnCreate() override { Record("OnCreate"); }
    void OnEnable() override { Record("OnEnable"); }
    void OnStart() override { Record("OnStart"); }
    void OnUpdate() override {
        if (recordUpdates) Record("OnUpdate");
    }
    void OnAfterUpdates() override {
        if (recordUpdates) Record("OnAfterUpdates");
    }
    void OnDisable() override { Record("OnDisable"); }
    void OnDestroy() override { Record("OnDestroy"); }

private:
    void Record(const char* hook) {
        journal->Add(label, hook);
    }
};

}  // namespace TestSupport
