#pragma once
// hunt --check: the build's data loaded as a run would load it, every fault reported.
#include <iosfwd>

#include "app/AppOptions.h"

namespace hunt::app {

// Loads every scene of the build list, every resource under resources/ (templates, catalogues,
// texts), the catalogues as the game reads them and the localisation document with each
// language's texts; each fault is its line on `err` (the file, the entry, the field). The closing
// line goes to `out`. 0 when there was none, else kExitFailed.
int CheckAssets(const AppOptions& options, std::ostream& out, std::ostream& err);

}  // namespace hunt::app
