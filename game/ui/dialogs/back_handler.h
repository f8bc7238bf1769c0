#pragma once

namespace Dialogs {

// What the platform's back key does when no dialog is open to answer it: the game screen provides its
// pause or menu while it lives. Without it the key does nothing.
class BackHandler {
public:
    virtual ~BackHandler() = default;
    virtual void BackWithNothingOpen() = 0;
};

}  // namespace Dialogs
