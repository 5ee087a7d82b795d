/*
 * Creates the store on the first call to Instance() and returns that same object from then on.
 */
#include "game/hunt/core/SceneTransaction.h"

namespace hunt {

SceneTransaction& SceneTransaction::Instance() {
    static SceneTransaction instance;
    return instance;
}

}  // namespace hunt
