#pragma once
#include "Corvel/Analytics/AnalyticsManager.h"

// The game's analytics manager: sends nothing, every report warns that it is not implemented.
class LidoroAnalyticsManager : public Ombrix::Corvel::Analytics::AnalyticsManager {};
