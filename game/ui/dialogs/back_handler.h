#pragma once

namespace Dialogs {

// What the platform's back key does when no dialog is open to answer it: the game screen provides its
// pause or menu while it lives. Without it the key does nothing.
class BackHandler {
public:
    virtual ~BackHandler() = default;
    virtual void BackWithNothingOpen() = 0;
    // Asked first while no dialog that takes keys is open (none, or only a guide or a tip): true when the
    // screen used the request itself (a stack carried by the board cursor put back).
    virtual bool CancelKeyOperation() { return false; }
};

}  // namespace Dialogs
