// The bundle report as one self-contained HTML page (docs/report.md, HTML):
// inline CSS and SVG, no script and no request to any network.
#pragma once

#include <string>
#include <vector>

#include "bundle.h"
#include "report_model.h"

namespace vzi::report {

// The page of a bundle's report: the summary first (verdict, counts, the
// ranked problems with their paths), then the pictures, then the tables of
// each family (left out with `problems_only`). Its size is linear in the
// bundle: every picture is bounded as docs/report.md says.
// The warnings given while the bundle was read are listed under the problems.
std::string html_page(const vzi::Bundle& b, const Report& r, const std::string& bundle, bool problems_only,
                      const std::vector<vzi::Output::Warning>& warnings);

// Writes `text` to `path` through a file beside it (`path` and ".tmp"),
// renamed onto `path` once whole, so `path` is never left half written. On
// failure nothing is left behind and `*why` says what went wrong.
bool write_whole_file(const std::string& path, const std::string& text, std::string* why);

}  // namespace vzi::report
