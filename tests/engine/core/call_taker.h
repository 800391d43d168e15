#pragma once
// A component with one method per kind of argument a call by name can carry. Each call is
// written to the shared journal as "Label.Method(value)"; an object comes as its path, or
// "none" when the handle is empty.

#include <gmock/gmock.h>

#include <sstream>
#include <string>

#include "engine/core/log.h"
#include "engine/core/object.h"
#include "engine/core/registry.h"
#include "recorder.h"

namespace engtest {

class CallTaker : public eng::Component {
public:
    std::string label = "T";
    eng::Ref<eng::Object> lastObject;

    void Ping() { note("Ping", ""); }
    void TakeString(std::string s) { note("TakeString", s); }
    void TakeInt(int n) { note("TakeInt", std::to_string(n)); }
    void TakeFloat(float f) {
        std::ostringstream text;
        text << f;
        note("TakeFloat", text.str());
    }
    void TakeBool(bool b) { note("TakeBool", b ? "true" : "false"); }
    void TakeObject(const eng::Ref<eng::Object>& o) {
        lastObject = o;
        note("TakeObject", o ? o->path() : "none");
    }

    static void describe(eng::Describe<CallTaker>& d) {
        d.field("label", &CallTaker::label)
            .method("Ping", &CallTaker::Ping)
            .method("TakeString", &CallTaker::TakeString)
            .method("TakeInt", &CallTaker::TakeInt)
            .method("TakeFloat", &CallTaker::TakeFloat)
            .method("TakeBool", &CallTaker::TakeBool)
            .method("TakeObject", &CallTaker::TakeObject);
    }

private:
    void note(const char* method, const std::string& value) {
        journal().push_back(label + "." + method + "(" + value + ")");
    }
};

// The journal's calls, without the lifecycle entries Recorders write.
inline std::vector<std::string> calls() {
    std::vector<std::string> out;
    for (const std::string& s : journal())
        if (s.find('(') != std::string::npos) out.push_back(s);
    return out;
}

// The one call that was made ("" for none) and the one warning logged ("" for none).
inline void expectCallAndWarning(const std::string& called, const std::string& warning,
                                 const eng::LogCapture& log) {
    using ::testing::ElementsAre;
    using ::testing::IsEmpty;
    if (called.empty()) {
        EXPECT_THAT(calls(), IsEmpty());
    } else {
        EXPECT_THAT(calls(), ElementsAre(called));
    }
    if (warning.empty()) {
        EXPECT_THAT(log.texts(eng::LogLevel::Warning), IsEmpty());
    } else {
        EXPECT_THAT(log.texts(eng::LogLevel::Warning), ElementsAre(warning));
    }
}

}  // namespace engtest
