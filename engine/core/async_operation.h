#pragma once
// The result of an asynchronous engine operation (a scene load): a done flag that turns
// true once, and whether it succeeded. Copies share one state.

#include <memory>

namespace eng {

class AsyncOperation {
public:
    AsyncOperation() : state_(std::make_shared<State>()) {}

    bool isDone() const { return state_->done; }
    bool succeeded() const { return state_->succeeded; }
    float progress() const { return state_->done ? 1.0f : state_->progress; }

    void finish(bool succeeded) {
        state_->done = true;
        state_->succeeded = succeeded;
    }
    void setProgress(float p) { state_->progress = p; }

private:
    struct State {
        bool done = false;
        bool succeeded = false;
        float progress = 0;
    };
    std::shared_ptr<State> state_;
};

}  // namespace eng
