#pragma once
// PageReport: the run report (the JSON object --report writes) offered to the page the game runs
// in, which asks for it whenever it likes: Module.quellarReport() in a browser, for its tests and
// tools. A native program has no page: there is nobody to offer it to.
#include <cstdint>

namespace engine {
class Runtime;
} // namespace engine

namespace zem::quellar::content {
class RunReport;
} // namespace zem::quellar::content

namespace app {

class PageReport {
public:
    // Whether a page may ask: the run then installs its report even without --report.
    static bool Wanted();
    // From now on the page's question is answered from `report` and `runtime`'s frame count,
    // until Withdraw (the run's end).
    static void Publish(engine::Runtime& runtime, const zem::quellar::content::RunReport& report);
    static void Withdraw();
};

} // namespace app
