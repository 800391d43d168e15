#pragma once
// The open video player: told to take the waiting movie configuration without a scene
// change.

namespace TavroUtils::Interface {

class IMovieConfigConsumer {
public:
    virtual ~IMovieConfigConsumer() = default;
    virtual void GetConfig() = 0;
};

}  // namespace TavroUtils::Interface
