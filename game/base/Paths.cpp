/*
 * Stops the build when the singleton folder lacks its closing slash.
 */
#include "game/base/Paths.h"

static_assert(Paths::SingletonFolder.back() == '/', "template paths are built by appending names");
