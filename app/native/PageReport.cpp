#include "app/PageReport.hpp"

namespace app {

bool PageReport::Wanted() {
    return false;
}

void PageReport::Publish(engine::Runtime&, const zem::quellar::content::RunReport&) {
    // No page around a native program: --report writes the report at the end instead.
}

void PageReport::Withdraw() {}

} // namespace app
