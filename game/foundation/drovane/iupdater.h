#pragma once

namespace Drovane {

// Something advanced once per frame until it says it is done.
class IUpdater {
public:
    virtual ~IUpdater() = default;
    virtual bool IsCompleted() const = 0;
    virtual void Update() = 0;
    // Stops now; with `callsCompletion` also reports completion.
    virtual void Complete(bool callsCompletion) = 0;
};

}  // namespace Drovane
