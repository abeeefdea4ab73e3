// Reading the saved notifications: linear in the file, and a count the file cannot hold refused
// before anything is made. items/s is records read per second.
#include <benchmark/benchmark.h>

#include <memory>
#include <vector>

#include "Engine/Files/BinaryFormatError.h"
#include "Engine/Files/BinaryWriter.h"
#include "Kerno/LocalNotifications/Desktop/DesktopGameNotification.h"
#include "Kerno/LocalNotifications/PendingNotificationsFormat.h"

namespace {

using Ombrix::Kerno::LocalNotifications::IGameNotification;
using Ombrix::Kerno::LocalNotifications::PendingNotificationsFormat;
using Ombrix::Kerno::LocalNotifications::Desktop::DesktopGameNotification;

// The records share their texts and differ only in id and delivery time, so the two benchmark
// sizes compare the same kind of record at different counts.
std::vector<std::uint8_t> File(int records) {
    std::vector<std::shared_ptr<DesktopGameNotification>> list;
    for (int i = 0; i < records; ++i) {
        auto n = std::make_shared<DesktopGameNotification>();
        n->SetId(i);
        n->SetTitle("Your customers are waiting");
        n->SetBody("A new backyard needs a pool. Come back and dig in!");
        n->SetGroup("lidoro_default");
        // Each record gets its own delivery time: record 3 is due three ticks after record 0.
        n->SetDeliveryTime(Engine::DateTime::FromCivil(2026, 12, 25, 10).AddTicks(i));
        list.push_back(std::move(n));
    }
    // Write takes plain pointers, so `list` has to stay alive as the owner until it returns.
    std::vector<const IGameNotification*> raw;
    for (const auto& n : list) raw.push_back(n.get());
    return PendingNotificationsFormat::Write(raw);
}

void BM_NotificationsRead(benchmark::State& state) {
    const std::vector<std::uint8_t> bytes = File(static_cast<int>(state.range(0)));
    for (auto _ : state) {
        // Read makes its notifications through this factory. The vector it returns dies at the end
        // of the loop body, so freeing the records is part of the measured time.
        auto read = PendingNotificationsFormat::Read(bytes, [] { return std::make_shared<DesktopGameNotification>(); });
        benchmark::DoNotOptimize(read.data());
    }
    // Ten iterations at the 10000 size count as 100000 records read.
    state.SetItemsProcessed(static_cast<std::int64_t>(state.iterations()) * state.range(0));
    state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations() * bytes.size()));
}
BENCHMARK(BM_NotificationsRead)->Arg(10000)->Arg(100000)->Unit(benchmark::kMillisecond);

// Nine bytes claiming 2^31 - 1 records: refused at the count, no notification made.
void BM_NotificationsReadHugeCount(benchmark::State& state) {
    // One byte and two four-byte integers give the nine bytes; the first integer is the count, the
    // largest an int32 can hold.
    Engine::BinaryWriter w;
    w.WriteByte(1);
    w.WriteInt32(0x7FFFFFFF);
    w.WriteInt32(0);
    const std::vector<std::uint8_t> bytes = w.TakeBytes();
    std::int64_t made = 0;
    for (auto _ : state) {
        // The refusal arrives as an exception, so throwing and catching it is part of the time.
        // Another exception type would escape the loop.
        try {
            PendingNotificationsFormat::Read(bytes, [&made] {
                ++made;
                return std::make_shared<DesktopGameNotification>();
            });
            state.SkipWithError("a count the file cannot hold was accepted");
        } catch (const Engine::BinaryFormatError&) {
        }
    }
    // A total over the whole run, not an average, so a single notification made in one iteration
    // would show.
    state.counters["notifications_made"] = static_cast<double>(made);
}
BENCHMARK(BM_NotificationsReadHugeCount);

}  // namespace
