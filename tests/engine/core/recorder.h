#pragma once
// A component that writes every lifecycle call it receives to a shared journal, so tests
// can read the exact order of calls across objects.

#include <string>
#include <vector>

#include "engine/core/engine.h"
#include "engine/core/log.h"

namespace engtest {

inline std::vector<std::string>& journal() {
    static std::vector<std::string> j;
    return j;
}

class Recorder : public eng::Component {
public:
    std::string label = "R";
    int updates = 0;
    int fixedUpdates = 0;

    static void describe(eng::Describe<Recorder>& d) {
        d.field("label", &Recorder::label).method("Ping", &Recorder::Ping);
    }
    void Ping() { journal().push_back(label + ".Ping@" + std::to_string(eng::frameCount())); }

protected:
    void awake() override { journal().push_back(label + ".awake"); }
    void onEnable() override { journal().push_back(label + ".onEnable"); }
    void start() override { journal().push_back(label + ".start"); }
    void update() override {
        ++updates;
        journal().push_back(label + ".update");
    }
    void lateUpdate() override { journal().push_back(label + ".lateUpdate"); }
    void fixedUpdate() override { ++fixedUpdates; }
    void onDisable() override { journal().push_back(label + ".onDisable"); }
    void onDestroy() override { journal().push_back(label + ".onDestroy"); }
};

// An engine over the test fixtures' content folder with the journal cleared.
inline eng::EngineOptions fixtureOptions() {
    eng::EngineOptions o;
    o.contentRoot = TAVRO_TEST_DIR "/engine/core/fixtures/content";
    o.randomSeed = 1;
    journal().clear();
    return o;
}

}  // namespace engtest
