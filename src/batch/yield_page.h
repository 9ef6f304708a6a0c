#pragma once
// The yield report as one self-contained HTML page: summary, tables and
// inline-SVG charts, nothing fetched, no script, laid out to print on A4.
#include <cstdint>
#include <string>

#include "batch/yield_figures.h"

namespace vk::batch {

struct YieldReportFacts {
  std::string source;     // the log file or server, as given
  std::string selection;  // "lot L, since ..., until ...", empty for all
  std::int64_t generated = 0;
};

std::string YieldPage(const YieldFigures& f, const YieldReportFacts& facts);

// "97.5 %", or "–" without chips.
std::string YieldText(const Tally& t);

// The spans of the jobs-over-time chart: an hour when the period is a week at
// most, a day up to 400 days, a week beyond; buckets without jobs included.
struct TimeBucket {
  std::int64_t start = 0;
  std::int64_t jobs = 0;
};
struct JobsOverTime {
  std::int64_t bucketSeconds = 3600;
  std::vector<TimeBucket> buckets;
};
JobsOverTime BucketJobs(const YieldFigures& f);

}  // namespace vk::batch
