#pragma once

#include <functional>

// Runs work on a thread of its own while the window goes on painting and counting time but
// takes no input, so nothing the work reads can change under it; a wait cursor shows. Returns
// when the work has ended and throws what the work threw.
void runKeepingWindowResponsive(const std::function<void()>& work);
