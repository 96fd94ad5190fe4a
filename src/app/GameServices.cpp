#include "app/GameServices.h"

#include "app/GameSession.h"

namespace ws::app {

void InstallGameServices(GameSession& session) {
    (void)session;
}

}  // namespace ws::app
