#pragma once
// Turns navigation requests into scene loads behind a loading screen, one at a time.

#include <functional>
#include <memory>
#include <string>

#include "engine/core/object.h"
#include "engine/core/template_ref.h"
#include "src/interface/Events/NavigationEventSystem.h"
#include "src/interface/ILoadingScreen.h"

namespace TavroUtils::Interface::Navigation {

class Navigator {
public:
    static std::unique_ptr<Navigator> instance;

    // The last start request handled; later turned into the complete notification.
    std::shared_ptr<Events::NavigationEventParams> currentNavParam;

    // Made on first use; registers on the current navigation event system when needed.
    static Navigator& getInstance();

    template <class T>
    void setLoadingScreenTemplate(eng::Template loadingScreen) {
        storeTemplate(std::move(loadingScreen),
                      [](eng::Object& copy) -> ILoadingScreen* { return copy.getComponent<T>(); });
    }

    // True when a load was started or done, false when it was refused.
    bool LoadLevel(const std::string& levelName);

    const std::string& sceneToLoad() const { return _sceneToLoad; }
    bool isLoading() const { return !_sceneToLoad.empty(); }
    const eng::Template& loadingScreenTemplate() const { return _loadingScreenTemplate; }

private:
    Navigator();
    void storeTemplate(eng::Template loadingScreen,
                       std::function<ILoadingScreen*(eng::Object&)> find);
    void HandleNavigationEvent(std::shared_ptr<Events::NavigationEventParams> param);
    void HandleFadeDone(ILoadingScreen& screen, int state);
    void loadWithoutScreen(const std::string& levelName, const std::string& why);

    std::string _sceneToLoad;
    std::weak_ptr<Events::NavigationEventSystem> navigationEventSystem;
    eng::Template _loadingScreenTemplate;
    std::function<ILoadingScreen*(eng::Object&)> componentType;
    ILoadingScreen* loadingScreen = nullptr;
};

}  // namespace TavroUtils::Interface::Navigation
