// libFuzzer target for the saved-notifications reader. The check itself is shared with the
// GoogleTest that replays the corpus under g++ and the sanitizers.
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string>

#include "Tests/Kerno/LocalNotifications/NotificationsFileFuzzEntry.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    std::string problem;
    if (!NotificationsFuzz::RoundTrip(data, size, problem)) {
        std::fprintf(stderr, "NotificationsFileFuzz: %s\n", problem.c_str());
        std::abort();
    }
    return 0;
}
