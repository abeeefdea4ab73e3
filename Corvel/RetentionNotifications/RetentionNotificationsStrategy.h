#pragma once
#include <string>

#include "Engine/Content/Asset.h"

namespace Ombrix::Corvel::RetentionNotifications {

// Rewrites reminder texts before they are sent (personalised, translated).
class RetentionNotificationsStrategy : public Engine::Asset {
public:
    virtual std::string GetTitle(const std::string& title) = 0;
    virtual std::string GetBody(const std::string& body) = 0;
};

}  // namespace Ombrix::Corvel::RetentionNotifications
