// libFuzzer target over building a scene document from arbitrary bytes, over the book's
// own content folder (its component types, templates and assets). Besides crashes,
// sanitizer reports and leaks it checks that building fails only with a SceneError, the
// one failure the engine reports and survives, and that the engine's world stays empty,
// whether the document builds or fails: everything is built inert and a failure deletes
// what was built.
//
// Files are only read, and only inside the content folder: a document that names a path
// outside it (absolute, or with "..") is left out, since a template or asset path is read
// as it is written.

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <nlohmann/json.hpp>
#include <string>

#include "engine/core/engine.h"
#include "engine/core/log.h"
#include "engine/core/scene_builder.h"

namespace {

bool staysInContent(const eng::Json& value) {
    if (value.is_string()) {
        const std::string& text = value.get_ref<const std::string&>();
        return text.find("..") == std::string::npos && (text.empty() || text.front() != '/');
    }
    if (value.is_structured())
        for (const auto& [key, item] : value.items())
            if (!staysInContent(item)) return false;
    return true;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    eng::log::setPrintToStdout(false);
    // Text that is not JSON is refused before any building.
    const eng::Json doc = eng::Json::parse(data, data + size, nullptr, false);
    if (doc.is_discarded()) return 0;
    if (!staysInContent(doc)) return -1;

    eng::EngineOptions options;
    options.contentRoot = TAVRO_CONTENT_DIR;
    options.randomSeed = 1;
    eng::Engine engine(options);
    {
        eng::SceneBuilder builder(engine, "scenes/Fuzz.json");
        try {
            builder.buildScene(doc);
        } catch (const eng::SceneError&) {
        }
        if (!engine.rootObjects().empty()) std::abort();
    }
    if (!engine.rootObjects().empty()) std::abort();
    return 0;
}
