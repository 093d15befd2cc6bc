// Load and save of a scheme file holding 50 schemes of 60 options each.

#include "gb/refer.h"
#include "gb/sane_config_schm.h"
#include "gb/scanner_cfg.h"

#include <benchmark/benchmark.h>

#include <cstdlib>
#include <memory>
#include <string>

namespace {

constexpr int scheme_count = 50;
constexpr int option_count = 60;

// Lets unique_ptr give the store back through release() instead of delete.
struct releaser
{
    void operator()(gb::refer* object) const { object->release(); }
};
using store_ptr = std::unique_ptr<gb::scanner_cfg, releaser>;

// Options as the settings dialog stores them: mostly 4-byte words, every
// tenth a choice text.
store_ptr full_store()
{
    store_ptr store(new gb::scanner_cfg());
    for (int s = 0; s < scheme_count; ++s) {
        auto* scheme = new gb::sane_config_schm();
        for (int o = 0; o < option_count; ++o) {
            const std::string name = "option-" + std::to_string(o);
            // Options 0, 10, …, 50 hold text and the rest 4 raw bytes; the length-taking
            // constructor keeps the embedded zero bytes, which a plain C string would cut off.
            const std::string value =
                o % 10 == 0 ? std::string("24bit color") : std::string("\x2c\x01\0\0", 4);
            scheme->set_value(name.c_str(), value.data(), value.size(), false);
        }
        store->add_scheme(scheme, ("scheme " + std::to_string(s)).c_str());
        // release() after add_scheme ends this function's own hold on the scheme.
        scheme->release();
    }
    store->select_scheme("scheme 7");
    return store;
}

// Both benchmarks write to this one path, in TMPDIR or else /tmp, and remove it when they finish.
std::string bench_file()
{
    const char* base = std::getenv("TMPDIR");
    return std::string(base != nullptr ? base : "/tmp") + "/scheme_file_bench.cfg";
}

void BM_SchemeFileSave(benchmark::State& state)
{
    const store_ptr store = full_store();
    const std::string path = bench_file();
    for (auto _ : state) {
        // Stops at the first failing save rather than timing further failures.
        if (store->save(path.c_str()) != 0) {
            state.SkipWithError("save failed");
            break;
        }
    }
    std::remove(path.c_str());
}
BENCHMARK(BM_SchemeFileSave)->Unit(benchmark::kMillisecond);

void BM_SchemeFileLoad(benchmark::State& state)
{
    const std::string path = bench_file();
    // The file is written once before the loop, so only loading is timed.
    if (full_store()->save(path.c_str()) != 0) {
        state.SkipWithError("save failed");
        return;
    }
    for (auto _ : state) {
        // Each iteration loads into a fresh store, so the store's creation and release are timed
        // with the load.
        store_ptr store(new gb::scanner_cfg());
        store->load_file(path.c_str());
        benchmark::DoNotOptimize(store.get());
    }
    std::remove(path.c_str());
}
BENCHMARK(BM_SchemeFileLoad)->Unit(benchmark::kMillisecond);

} // namespace
