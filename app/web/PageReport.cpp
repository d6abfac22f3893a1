#include "app/PageReport.hpp"

#include "content/RunReport.hpp"
#include "engine/runtime/Runtime.hpp"

#include <emscripten.h>
#include <nlohmann/json.hpp>

#include <string>

namespace app {

namespace {
engine::Runtime* publishedRuntime = nullptr;
const zem::quellar::content::RunReport* publishedReport = nullptr;
} // namespace

bool PageReport::Wanted() {
    return true;
}

void PageReport::Publish(engine::Runtime& runtime, const zem::quellar::content::RunReport& report) {
    publishedRuntime = &runtime;
    publishedReport = &report;
}

void PageReport::Withdraw() {
    publishedRuntime = nullptr;
    publishedReport = nullptr;
}

} // namespace app

// The page's question (Module.quellarReport): the report as JSON text, valid until the next call;
// "null" when no run is going.
extern "C" EMSCRIPTEN_KEEPALIVE const char* quellar_report() {
    static std::string text;
    text = app::publishedReport == nullptr ? std::string("null")
                                           : app::publishedReport->Describe(app::publishedRuntime->FramesRun()).dump();
    return text.c_str();
}
