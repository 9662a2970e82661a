#pragma once

// Resources compiled into a static library are dropped by the linker unless something
// references them: main() and every test call this before using ":/fonts" or ":/icons".
void InitCoreResources();
