/*
 * Keeps a scheduled and a displayed list in memory and mirrors both in one JSON file, read at
 * construction and rewritten whole after a change. In each input stage TakeDue pulls out the
 * records whose time has come; they go to OnDelivered when the program has focus, otherwise into
 * the displayed list. Channels and the launch id are not saved, so they have to be set again in
 * every run. The launch id is only a key, looked up among the displayed records on each request.
 */
#include "Engine/Device/DesktopNotificationCenter.h"

#include <algorithm>
#include <limits>
#include <stdexcept>

#include <nlohmann/json.hpp>

#include "Engine/Core/Log.h"
#include "Engine/Core/Runtime.h"
#include "Engine/Device/LocalClock.h"
#include "Engine/Files/BinaryFile.h"
#include "Engine/Input/Input.h"
#include "Engine/Storage/DataFolder.h"

namespace Engine {
namespace {

using nlohmann::json;

json ToJson(const DesktopNotificationRecord& r) {
    json j = {{"id", r.id},          {"channel", r.channel},     {"title", r.title},         {"body", r.body},
              {"data", r.data},      {"smallIcon", r.smallIcon}, {"largeIcon", r.largeIcon}, {"autoCancel", r.autoCancel},
              {"fireTicks", r.fireTicks}};
    // Written only when set; FromJson reads a missing key as no badge, while every other key is
    // required.
    if (r.badge) j["badge"] = *r.badge;
    return j;
}

// at() throws on a missing key and get() on a wrong type. Load catches both, so one bad record
// rejects the whole store.
DesktopNotificationRecord FromJson(const json& j) {
    DesktopNotificationRecord r;
    r.id = j.at("id").get<std::int32_t>();
    r.channel = j.at("channel").get<std::string>();
    r.title = j.at("title").get<std::string>();
    r.body = j.at("body").get<std::string>();
    r.data = j.at("data").get<std::string>();
    r.smallIcon = j.at("smallIcon").get<std::string>();
    r.largeIcon = j.at("largeIcon").get<std::string>();
    r.autoCancel = j.at("autoCancel").get<bool>();
    r.fireTicks = j.at("fireTicks").get<std::int64_t>();
    // The same range that DateTime::FromTicks accepts.
    if (r.fireTicks < 0 || r.fireTicks > DateTime::kMaxTicks) throw std::out_of_range("fireTicks outside the calendar");
    if (j.contains("badge")) r.badge = j.at("badge").get<std::int32_t>();
    return r;
}

}  // namespace

DesktopNotificationCenter::DesktopNotificationCenter(Runtime& runtime) : runtime_(runtime) {
    runtime_.AddSystem(FrameStage::Input, this);
    Load();
    // What came due while the program was closed was shown then.
    std::vector<DesktopNotificationRecord> due = TakeDue();
    for (DesktopNotificationRecord& r : due) Show(std::move(r));
    // Show took the records' contents, but due keeps its size, so empty() still tells whether the
    // lists changed.
    if (!due.empty()) Save();
}

std::vector<DesktopNotificationRecord> DesktopNotificationCenter::TakeDue() {
    const std::int64_t now = runtime_.GetService<LocalClock>().NowTicks();
    std::vector<DesktopNotificationRecord> due;
    // A record due exactly now is taken. Each one is copied out before erase_if removes it, so the
    // list is split in a single pass.
    std::erase_if(scheduled_, [&](const DesktopNotificationRecord& r) {
        if (r.fireTicks > now) return false;
        due.push_back(r);
        return true;
    });
    // Stable, so records with the same tick stay in the order they were collected.
    std::stable_sort(due.begin(), due.end(), [](const auto& a, const auto& b) { return a.fireTicks < b.fireTicks; });
    return due;
}

// The runtime was given this object's address in the constructor, so it must be withdrawn here,
// and the runtime has to outlive the centre.
DesktopNotificationCenter::~DesktopNotificationCenter() { runtime_.RemoveSystem(this); }

std::filesystem::path DesktopNotificationCenter::FilePath() const { return DataFolder::FilePath(kFileName); }

void DesktopNotificationCenter::Load() {
    std::optional<std::vector<std::uint8_t>> bytes;
    try {
        bytes = BinaryFile::ReadAll(FilePath());
    } catch (const std::exception& e) {
        Log::Error(std::string("Notification store cannot be read: ") + e.what());
        return;
    }
    // An empty result is not an error: both lists stay empty and nothing is logged.
    if (!bytes) return;
    try {
        const json j = json::parse(bytes->begin(), bytes->end());
        for (const json& r : j.at("scheduled")) scheduled_.push_back(FromJson(r));
        for (const json& r : j.at("displayed")) displayed_.push_back(FromJson(r));
    } catch (const std::exception& e) {
        // Parsing may have failed after some records were added; clearing both lists means a store
        // is taken whole or not at all.
        scheduled_.clear();
        displayed_.clear();
        Log::Error(FilePath().string() + ": not a notification store (" + e.what() + "); starting empty");
    }
}

void DesktopNotificationCenter::Save() const {
    json j = {{"scheduled", json::array()}, {"displayed", json::array()}};
    for (const auto& r : scheduled_) j["scheduled"].push_back(ToJson(r));
    for (const auto& r : displayed_) j["displayed"].push_back(ToJson(r));
    const std::string text = j.dump(1);
    // A failed write is logged and not thrown. The lists in memory stay in force, and the next
    // Save writes them in full again.
    try {
        DataFolder::Ensure();
        BinaryFile::WriteAll(FilePath(), {reinterpret_cast<const std::uint8_t*>(text.data()), text.size()});
    } catch (const std::exception& e) {
        Log::Error(std::string("Notification store cannot be written: ") + e.what());
    }
}

void DesktopNotificationCenter::RegisterChannel(const std::string& id, const std::string& name) {
    if (!HasChannel(id)) channelIds_.push_back(id);
    Log::Info("Notification channel registered: " + id + " (" + name + ")");
}

bool DesktopNotificationCenter::HasChannel(const std::string& id) const {
    return std::find(channelIds_.begin(), channelIds_.end(), id) != channelIds_.end();
}

std::int32_t DesktopNotificationCenter::Schedule(DesktopNotificationRecord record, std::optional<std::int32_t> id) {
    if (!id) {
        // The lowest id above every one in use; the lowest free one when that runs out.
        std::int32_t next = 1;
        // Starting from 1, scheduled id 3 and displayed id 7 give 8. The highest int32 is kept as
        // it is, because adding 1 to it would overflow.
        for (const auto& r : scheduled_) next = std::max(next, r.id == std::numeric_limits<std::int32_t>::max() ? r.id : r.id + 1);
        for (const auto& r : displayed_) next = std::max(next, r.id == std::numeric_limits<std::int32_t>::max() ? r.id : r.id + 1);
        auto used = [&](std::int32_t candidate) {
            return std::any_of(scheduled_.begin(), scheduled_.end(), [&](const auto& r) { return r.id == candidate; });
        };
        // Taken only when the highest int32 is itself scheduled. With 1, 2 and that maximum
        // scheduled, the search stops at 3.
        if (used(next))
            for (next = 1; used(next); ++next) {}
        id = next;
    }
    record.id = *id;
    // Removing the old record first keeps ids unique within scheduled_; the replacement goes to
    // the end of the list.
    std::erase_if(scheduled_, [&](const DesktopNotificationRecord& r) { return r.id == record.id; });
    scheduled_.push_back(std::move(record));
    Save();
    // Read from the parameter, since record has been moved from by now.
    return *id;
}

void DesktopNotificationCenter::Cancel(std::int32_t id) {
    const std::size_t before = scheduled_.size();
    std::erase_if(scheduled_, [&](const DesktopNotificationRecord& r) { return r.id == id; });
    // An unknown id changes nothing, so the file is not rewritten.
    if (scheduled_.size() != before) Save();
}

void DesktopNotificationCenter::CancelAll() {
    if (scheduled_.empty()) return;
    scheduled_.clear();
    Save();
}

void DesktopNotificationCenter::Dismiss(std::int32_t id) {
    const std::size_t before = displayed_.size();
    std::erase_if(displayed_, [&](const DesktopNotificationRecord& r) { return r.id == id; });
    if (displayed_.size() != before) Save();
}

void DesktopNotificationCenter::DismissAll() {
    if (displayed_.empty()) return;
    displayed_.clear();
    Save();
}

void DesktopNotificationCenter::SetLaunchNotificationId(std::optional<std::int32_t> id) {
    launchId_ = id;
    // LaunchNotification reads launchId_, so the assignment has to come first. The id is kept even
    // after the warning, and a record shown under it later will be found.
    if (id && !LaunchNotification()) Log::Warning("No notification " + std::to_string(*id) + " was shown; opening without one");
}

std::optional<DesktopNotificationRecord> DesktopNotificationCenter::LaunchNotification() const {
    if (!launchId_) return std::nullopt;
    // Searched from the newest, because an id can be scheduled again after it was shown and so
    // appear more than once.
    for (auto it = displayed_.rbegin(); it != displayed_.rend(); ++it) {
        if (it->id == *launchId_) return *it;
    }
    return std::nullopt;
}

void DesktopNotificationCenter::Show(DesktopNotificationRecord record) {
    Log::Info("Notification shown while away: " + record.title);
    displayed_.push_back(std::move(record));
    // Keeps the last 32: with 33 records the first one goes. Saving is left to the callers, which
    // do it once per batch.
    if (displayed_.size() > kMaxDisplayed) displayed_.erase(displayed_.begin(), displayed_.end() - kMaxDisplayed);
}

void DesktopNotificationCenter::RunStage(FrameStage stage) {
    if (stage != FrameStage::Input || scheduled_.empty()) return;
    // The due records leave scheduled_ before any handler runs, so a handler may call Schedule or
    // Cancel without disturbing the loop over due.
    std::vector<DesktopNotificationRecord> due = TakeDue();
    if (due.empty()) return;
    // Read once, so the whole batch is treated alike even if a handler takes time.
    const bool focused = runtime_.GetService<Input>().HasFocus();
    for (DesktopNotificationRecord& r : due) {
        if (focused) {
            OnDelivered.Invoke(r);
        } else {
            Show(std::move(r));
        }
    }
    // Needed for delivered records too: they are in neither list now, but the file still has them
    // scheduled and would bring them back as due at the next start.
    Save();
}

}  // namespace Engine
