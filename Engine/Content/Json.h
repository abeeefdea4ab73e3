#pragma once
#include <nlohmann/json.hpp>

#include "Engine/Content/JsonFwd.h"
