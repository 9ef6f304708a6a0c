#pragma once
// The yield report's figures as one JSON object, for other tools.
#include <string>

#include "batch/yield_figures.h"
#include "batch/yield_page.h"

namespace vk::batch {

std::string YieldJson(const YieldFigures& f, const YieldReportFacts& facts);

}  // namespace vk::batch
