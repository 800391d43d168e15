// Making and removing objects: built in code and destroyed again, and copies of a small
// template whose fields are duplicated through the type registry.

#include <benchmark/benchmark.h>

#include <cstdint>
#include <string>
#include <vector>

#include "bench/alloc_count.h"
#include "engine/core/engine.h"
#include "engine/core/log.h"
#include "engine/core/registry.h"

namespace {

class Body : public eng::Component {};
class Sprite : public eng::Component {};
class Mover : public eng::Component {
protected:
    void update() override { transform().translate({0.01f, 0, 0}); }
};

// range(0) objects with three components each, made, destroyed, and gone after one frame.
void BM_CreateDestroyObjects(benchmark::State& state) {
    eng::log::setPrintToStdout(false);
    eng::Engine engine({.contentRoot = {}, .randomSeed = 1});
    const auto count = static_cast<std::size_t>(state.range(0));
    std::vector<eng::Object*> made;
    made.reserve(count);

    const std::uint64_t allocsBefore = bench::allocationCount();
    for (auto _ : state) {
        for (std::size_t i = 0; i < count; ++i) {
            eng::Object& o = engine.createObject("Thing");
            o.addComponent<Body>();
            o.addComponent<Sprite>();
            o.addComponent<Mover>();
            made.push_back(&o);
        }
        for (eng::Object* o : made) eng::destroy(*o);
        engine.step(0.02f);
        made.clear();
    }
    const std::uint64_t allocs = bench::allocationCount() - allocsBefore;

    if (!engine.rootObjects().empty()) state.SkipWithError("the objects were not destroyed");
    const auto objects = static_cast<double>(state.iterations()) * static_cast<double>(count);
    state.counters["allocs_per_object"] = static_cast<double>(allocs) / objects;
    state.SetItemsProcessed(static_cast<std::int64_t>(objects));
}
BENCHMARK(BM_CreateDestroyObjects)->Arg(10'000)->Unit(benchmark::kMillisecond);

// A part of the copied tree: plain fields, and references that a copy points at its own
// objects and components.
class BenchPart : public eng::Component {
public:
    int hp = 0;
    float speed = 0;
    std::string label;
    eng::Vec3 offset{};
    eng::Ref<eng::Object> root;
    eng::Ref<BenchPart> leader;

    static void describe(eng::Describe<BenchPart>& d) {
        d.field("hp", &BenchPart::hp)
            .field("speed", &BenchPart::speed)
            .field("label", &BenchPart::label)
            .field("offset", &BenchPart::offset)
            .field("root", &BenchPart::root)
            .field("leader", &BenchPart::leader);
    }
};
ENG_COMPONENT(BenchPart);

// A root with 7 children of 6 children each: 50 objects, each with a BenchPart.
eng::Object& buildTemplate(eng::Engine& engine) {
    eng::Object& root = engine.createObject("Enemy");
    BenchPart& leader = root.addComponent<BenchPart>();
    auto decorate = [&](BenchPart& p, int i) {
        p.hp = i;
        p.speed = 1.5f;
        p.label = "part";
        p.offset = {static_cast<float>(i), 0, 0};
        p.root = &root;
        p.leader = &leader;
        p.transform().setLocalPosition({static_cast<float>(i), 1, 0});
    };
    decorate(leader, 0);
    int n = 1;
    for (int a = 0; a < 7; ++a) {
        eng::Object& limb = engine.createObject("Limb", &root);
        decorate(limb.addComponent<BenchPart>(), n++);
        for (int b = 0; b < 6; ++b)
            decorate(engine.createObject("Tip", &limb).addComponent<BenchPart>(), n++);
    }
    return root;
}

int countObjects(const eng::Object& o) {
    int n = 1;
    for (const eng::Object* c : o.children()) n += countObjects(*c);
    return n;
}

// Copies of the 50-object tree. Only instantiate is timed: the copies are destroyed in
// batches with the timer paused, so pausing costs little per copy.
void BM_InstantiateTemplate50(benchmark::State& state) {
    constexpr std::size_t BATCH = 100;
    eng::log::setPrintToStdout(false);
    eng::Engine engine({.contentRoot = {}, .randomSeed = 1});
    eng::Object& original = buildTemplate(engine);
    std::vector<eng::Object*> copies;
    copies.reserve(BATCH);
    auto clear = [&] {
        for (eng::Object* c : copies) eng::destroy(*c);
        engine.step(0.02f);
        copies.clear();
    };

    float x = 0;
    for (auto _ : state) {
        copies.push_back(&engine.instantiate(original, {x, 0, 0}));
        x += 1;
        if (copies.size() == BATCH) {
            state.PauseTiming();
            clear();
            state.ResumeTiming();
        }
    }

    if (copies.empty()) copies.push_back(&engine.instantiate(original, {0, 0, 0}));
    const eng::Object& last = *copies.back();
    const auto* part = last.child(3)->child(4)->getComponent<BenchPart>();
    if (countObjects(last) != 50 || !part || part->root.get() != &last ||
        part->leader.get() != last.getComponent<BenchPart>() || part->hp != 1 + 3 * 7 + 1 + 4)
        state.SkipWithError("the copy is not a faithful copy of the template");
    clear();
    state.counters["objects"] = countObjects(original);
}
BENCHMARK(BM_InstantiateTemplate50)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
