#pragma once

// Builds every screen once and registers it under its id. Stops at the first that fails.
bool registerScreens();
