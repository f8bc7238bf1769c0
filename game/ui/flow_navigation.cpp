/*
 * Forwards the interface's requests to the FlowNavigation found in the services, looked up anew on
 * each call.
 */
#include "game/ui/flow_navigation.h"

#include "engine/core/time.h"
#include "game/core/services.h"

void FlowNavigation::RequestHome() {
    if (auto* flow = Core::Services::Get<FlowNavigation>()) flow->GoToHome();
}
void FlowNavigation::RequestGame() {
    if (auto* flow = Core::Services::Get<FlowNavigation>()) flow->GoToGame();
}
void FlowNavigation::RequestIdle() {
    if (auto* flow = Core::Services::Get<FlowNavigation>()) flow->EnterIdle();
}
void FlowNavigation::RequestRetreat() {
    if (auto* flow = Core::Services::Get<FlowNavigation>()) flow->Retreat();
}
// Without a flow the scale is overwritten whatever it was, even a pause's 0; PauseDialog::Resume
// then leaves the new value alone.
void FlowNavigation::SetSpeed(bool isSpeedUp) {
    if (auto* flow = Core::Services::Get<FlowNavigation>())
        flow->ChangeTimeSpeed(isSpeedUp);
    else
        engine::Time::SetTimeScale(isSpeedUp ? 1.5f : 1.0f);
}
