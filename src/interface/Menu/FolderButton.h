#pragma once
// Desktop buttons that open a folder of resources beside the book in the system's file
// browser on a click. FolderButton opens folderName next to the app's data folder, and
// hides itself when it starts (nothing shows it again); FolderButtonQuillet opens
// folderName in the current working folder. With a gate set, a grown-up passes it first.

#include <filesystem>
#include <string>

#include "engine/core/component.h"
#include "engine/core/registry.h"
#include "src/interface/UI/GrownUpGate.h"

namespace eng {
class Object;
}

namespace TavroUtils::Events {
enum class MouseEventType;
}

class FolderButtonBase : public eng::Component {
public:
    std::string folderName = "Resurse";
    eng::Ref<TavroUtils::Interface::UI::GrownUpGate> gate;

    static void describe(eng::Describe<FolderButtonBase>& d) {
        d.field("folderName", &FolderButtonBase::folderName).field("gate", &FolderButtonBase::gate);
    }

protected:
    void listen();
    virtual std::filesystem::path folder() const = 0;

private:
    void onMouse(eng::Object& target, ::TavroUtils::Events::MouseEventType type);

    TavroUtils::Interface::UI::GatedAction gated_;
};

class FolderButton : public FolderButtonBase {
public:
    static void describe(eng::Describe<FolderButton>& d) { d.base<FolderButtonBase>(); }

protected:
    void start() override;
    std::filesystem::path folder() const override;
};

class FolderButtonQuillet : public FolderButtonBase {
public:
    static void describe(eng::Describe<FolderButtonQuillet>& d) { d.base<FolderButtonBase>(); }

protected:
    void start() override { listen(); }
    std::filesystem::path folder() const override;
};
