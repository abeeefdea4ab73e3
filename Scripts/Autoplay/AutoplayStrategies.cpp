/*
 * Keeps two process-wide lists of factories, one looked up by phase class and one kept in
 * registration order, and builds new strategy objects from them on request.
 */
#include "Scripts/Autoplay/AutoplayStrategies.h"

#include <algorithm>

// A local static is built on first use, so registrations made while other source files initialise
// their globals find a ready list, whatever order those files run in.
std::vector<AutoplayStrategies::Entry>& AutoplayStrategies::PhaseEntries() {
    static std::vector<Entry> entries;
    return entries;
}

std::vector<AutoplayStrategies::Factory>& AutoplayStrategies::OpeningEntries() {
    static std::vector<Factory> entries;
    return entries;
}

bool AutoplayStrategies::RegisterForPhase(const std::string& phaseClass, Factory factory) {
    auto& entries = PhaseEntries();
    if (std::any_of(entries.begin(), entries.end(), [&](const Entry& e) { return e.phaseClass == phaseClass; })) return false;
    entries.push_back({phaseClass, std::move(factory)});
    return true;
}

bool AutoplayStrategies::RegisterOpening(Factory factory) {
    OpeningEntries().push_back(std::move(factory));
    return true;
}

std::unique_ptr<AutoplayStrategy> AutoplayStrategies::ForPhase(const std::string& phaseClass) {
    for (const Entry& e : PhaseEntries()) {
        if (e.phaseClass == phaseClass) return e.factory();
    }
    return nullptr;
}

std::vector<std::unique_ptr<AutoplayStrategy>> AutoplayStrategies::Openings() {
    std::vector<std::unique_ptr<AutoplayStrategy>> out;
    for (const Factory& f : OpeningEntries()) out.push_back(f());
    return out;
}
