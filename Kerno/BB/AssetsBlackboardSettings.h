#pragma once
#include <memory>
#include <vector>

#include "Kerno/SettingsAsset.h"

namespace Ombrix::Kerno::BB {

class Blackboard;

// Assets put on the blackboard at every level set-up, in list order.
class AssetsBlackboardSettings : public SettingsAsset<AssetsBlackboardSettings> {
public:
    std::vector<std::shared_ptr<Engine::Object>> assets;

    void CopyToBlackboard(Blackboard& bb);
};

}  // namespace Ombrix::Kerno::BB
